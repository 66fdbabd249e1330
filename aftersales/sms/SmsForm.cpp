/*
 * Builds the SMS dialog with three tabs (compose and recipients, account settings, outbox) and
 * routes its buttons to an SmsGonderici that runs one gateway request at a time. Recipients live
 * only in the dxTel table, which is filled from party lists, a spreadsheet or a card. Sending
 * reads the stored account, writes an outbox row first and then hands that row's id to the sender.
 * The sender's bitti signal comes back through sonucGeldi, which shows the answer and refreshes
 * the outbox when its tab is open. The free functions check the SMS right, then open a new form or
 * reuse an open one that still shows its add-phone button.
 */
#include "aftersales/sms/SmsForm.h"
#include "controls/Siralama.h"
#include "export/SpreadsheetReader.h"
#include "util/Utf8.h"

#include "guard/FormGuard.h"
#include "guard/IslemReddi.h"
#include "messages/Messages.h"
#include "sql/SqlHelpers.h"
#include "workshop/workorders/forms/IEBr.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tornaly::aftersales {

namespace {

using text::S;

// Each button gets its object name from the Latin-1 name and has auto-default turned off, so Enter
// in a line edit of the dialog does not press it.
QPushButton* smsDugme(QWidget* p, const char* ad, const QString& baslik)
{
    auto* b = new QPushButton(baslik, p);
    b->setObjectName(QString::fromLatin1(ad));
    b->setAutoDefault(false);
    return b;
}

QLineEdit* smsSatir(QWidget* p, const char* ad)
{
    auto* e = new QLineEdit(p);
    e->setObjectName(QString::fromLatin1(ad));
    return e;
}

} // namespace

TFormSmsCek::TFormSmsCek(SessionContext& ctx, QWidget* parent) : QDialog(parent), m_ctx(ctx), m_db(ctx.Database1)
{
    setObjectName(S("FormSmsCek"));
    setWindowTitle(S("Kısa Mesaj Yollama"));
    resize(900, 600);
    m_ag = new QNetworkAccessManager(this);
    m_gonderici = new SmsGonderici(m_db, m_ag, this);
    // Every finished request of the sender arrives here, whatever its kind, with the outbox id;
    // that id is 0 for credit, report and title queries, which write no row.
    connect(m_gonderici, &SmsGonderici::bitti, this,
            Guarded([this](qint64 id, bool kabul, const QString& mesaj, bool hata) { sonucGeldi(id, kabul, mesaj, hata); }));
    Sayfalar = new QTabWidget(this);
    Sayfalar->setObjectName(S("cxPageControl1"));
    Sayfalar->addTab(kurGonder(), S("Sms Gönder"));
    Sayfalar->addTab(kurAyarlar(), S("Kullanıcı Bilgileri"));
    Sayfalar->addTab(kurGiden(), S("Giden Kutusu"));
    // The settings tab reloads from the database each time it is shown, which also empties the
    // password fields, and the outbox tab re-runs its query; showing tab 0 does nothing.
    connect(Sayfalar, &QTabWidget::currentChanged, this, Guarded([this](int i) {
                if (i == 1)
                    ayarlariGoster();
                else if (i == 2)
                    outboxYenile();
            }));
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(Sayfalar, 1);
    auto* alt = new QHBoxLayout;
    alt->addStretch();
    BtnKapat = smsDugme(this, "BitBtn3", S("&Kapat"));
    alt->addWidget(BtnKapat);
    lay->addLayout(alt);
    connect(BtnKapat, &QPushButton::clicked, this, &QDialog::close); // unguarded: ui only
    // These run last because they need cbOrig and lblNum: the originator list comes from the
    // stored settings, and the counter shows 0 for the empty table.
    setoriginator();
    numgoster();
}

QWidget* TFormSmsCek::kurGonder()
{
    auto* w = new QWidget(this);
    auto* g = new QHBoxLayout(w);
    auto* sol = new QVBoxLayout;
    // Column 0 holds the party's name and column 1 the number; numaralar and the duplicate checks
    // read column 1.
    dxTel = new QTableWidget(0, 2, w);
    dxTel->setObjectName(S("dxTel"));
    dxTel->setHorizontalHeaderLabels({S("Adı"), S("Telefonu")});
    dxTel->horizontalHeader()->setStretchLastSection(true);
    dxTel->verticalHeader()->hide();
    dxTel->setSelectionBehavior(QAbstractItemView::SelectRows);
    SiralanabilirYap(dxTel);
    sol->addWidget(dxTel, 1);
    lblNum = new QLabel(w);
    lblNum->setObjectName(S("lblNum"));
    sol->addWidget(lblNum);
    auto* tel = new QHBoxLayout;
    BtnExcel = smsDugme(w, "Button1", S("Excelden Aktar"));
    BtnTumunuSil = smsDugme(w, "BitBtn2", S("Tümünü sil"));
    BtnSeciliSil = smsDugme(w, "BitBtn5", S("Seçileni Sil"));
    BtnTelefonEkle = smsDugme(w, "BitBtn4", S("Telefon Ekle"));
    BtnTumunuSil->setToolTip(S("Tümünü sil"));
    BtnSeciliSil->setToolTip(S("Seçileni Sil"));
    for (QPushButton* b : {BtnExcel, BtnTumunuSil, BtnSeciliSil, BtnTelefonEkle})
        tel->addWidget(b);
    sol->addLayout(tel);
    g->addLayout(sol, 1);

    auto* sag = new QVBoxLayout;
    EditMesaj = smsSatir(w, "EditMesaj");
    // The same 160-character cap is applied again when sending and when a card proposes a text.
    EditMesaj->setMaxLength(160);
    lblSayi = new QLabel(S("0"), w);
    lblSayi->setObjectName(S("lblSayi"));
    auto* mesaj = new QHBoxLayout;
    mesaj->addWidget(EditMesaj, 1);
    mesaj->addWidget(lblSayi);
    sag->addWidget(new QLabel(S("Mesaj"), w));
    sag->addLayout(mesaj);
    auto* f = new QFormLayout;
    DateEdit1 = workshop::BosTarihEdit(w, "DateEdit1");
    DateEdit2 = workshop::BosTarihEdit(w, "DateEdit2");
    f->addRow(S("Başlangıç"), DateEdit1);
    f->addRow(S("Bitiş"), DateEdit2);
    cbOrig = new QComboBox(w);
    cbOrig->setObjectName(S("cbOrig"));
    f->addRow(S("Originator (Gönderen)"), cbOrig);
    sag->addLayout(f);
    auto* d = new QHBoxLayout;
    BtnSMSGonder = smsDugme(w, "BtnSMSGonder", S("&SMS GÖNDER"));
    BtnKontor = smsDugme(w, "BitBtn6", S("Kontör Sorgula"));
    BtnWebRapor = smsDugme(w, "Button2", S("Web Sms/Rapor"));
    BtnBaslik = smsDugme(w, "BitBtn8", S("Başlık Sorgula"));
    d->addWidget(BtnSMSGonder);
    d->addWidget(BtnKontor);
    d->addWidget(BtnWebRapor);
    d->addWidget(BtnBaslik);
    // The title query is not offered on the form.
    BtnBaslik->hide();
    sag->addLayout(d);
    sag->addWidget(new QLabel(S("Gönderim Sonucu (Gönderim ID si)"), w));
    Memo1 = new QPlainTextEdit(w);
    Memo1->setObjectName(S("Memo1"));
    Memo1->setReadOnly(true);
    sag->addWidget(Memo1, 1);
    for (const char* n : {"* Tarihler Boş Bırakılırsa Mesaj Hemen Yollanır.",
                          "* Excelden aktarımda müşteri adı ve telefon noları 1. ve 2. sütunda yer almalı.",
                          "* Sms gönderebilmek için internet bağlantınızın aktif olması gerekir.",
                          "* Sms servisine üye olmak için Dolmavik Yazılımı arayınız."})
        sag->addWidget(new QLabel(S(n), w));
    g->addLayout(sag, 1);

    connect(BtnSMSGonder, &QPushButton::clicked, this, Guarded(this, &TFormSmsCek::BtnSMSGonderClick));
    connect(BtnKontor, &QPushButton::clicked, this, Guarded(this, &TFormSmsCek::BtnKontorClick));
    connect(BtnWebRapor, &QPushButton::clicked, this, Guarded(this, &TFormSmsCek::Button2Click));
    connect(BtnBaslik, &QPushButton::clicked, this, Guarded(this, &TFormSmsCek::BitBtn8Click));
    connect(BtnTumunuSil, &QPushButton::clicked, this, Guarded(this, &TFormSmsCek::BtnTumunuSilClick));
    connect(BtnExcel, &QPushButton::clicked, this, Guarded(this, &TFormSmsCek::BtnExcelClick));
    connect(BtnSeciliSil, &QPushButton::clicked, this, Guarded(this, &TFormSmsCek::BtnSeciliSilClick));
    // Clicking this only minimizes the form. A list's SMS command later finds the form because
    // this button is visible, adds the parties and restores the window.
    connect(BtnTelefonEkle, &QPushButton::clicked, this, &QWidget::showMinimized); // unguarded: ui only
    connect(EditMesaj, &QLineEdit::textChanged, this, Guarded([this] { EditMesajChange(); }));
    return w;
}

QWidget* TFormSmsCek::kurAyarlar()
{
    auto* w = new QWidget(this);
    auto* f = new QFormLayout(w);
    editKullanici = smsSatir(w, "editKullanici");
    editKullanici->setMaxLength(65);
    editSifre = smsSatir(w, "editSifre");
    editSifre->setEchoMode(QLineEdit::Password);
    editSifreTekrar = smsSatir(w, "editSifreTekrar");
    editSifreTekrar->setEchoMode(QLineEdit::Password);
    Edit1 = smsSatir(w, "Edit1");
    Edit2 = smsSatir(w, "Edit2");
    Edit3 = smsSatir(w, "Edit3");
    for (QLineEdit* e : {Edit1, Edit2, Edit3})
        e->setMaxLength(15);
    editsmsiptal = smsSatir(w, "editsmsiptal");
    editsmsiptal->setMaxLength(100);
    RgVarsayilan = new QComboBox(w);
    RgVarsayilan->setObjectName(S("RadioGroup1"));
    // Items 1 to 3 stand for the default originator, so a stored value N shows at index N-1.
    // Starting at -1 (nothing picked) lets btnKullaniciClick keep the stored value when the user
    // picks nothing.
    RgVarsayilan->addItems({S("1"), S("2"), S("3")});
    RgVarsayilan->setCurrentIndex(-1);
    RadioGroup2 = new QComboBox(w);
    RadioGroup2->setObjectName(S("RadioGroup2"));
    // Index + 1 is the stored server kind. SmsGonderici posts kind 2 to the second gateway, kind 3
    // to the token API, kind 4 to the form gateway and every other kind to the first gateway.
    RadioGroup2->addItems({S("Mobildev"), S("JetSMS"), S("Artı Mesaj"), S("AHSU Sms")});
    f->addRow(S("Kullanıcı Adı"), editKullanici);
    f->addRow(S("Şifre"), editSifre);
    f->addRow(S("Şif.Tekrar"), editSifreTekrar);
    f->addRow(S("Origntor 1"), Edit1);
    f->addRow(S("Origntor 2"), Edit2);
    f->addRow(S("Origntor 3"), Edit3);
    f->addRow(S("Varsayılan Orginator"), RgVarsayilan);
    f->addRow(S("Sms İptal"), editsmsiptal);
    f->addRow(S("SMS Firma"), RadioGroup2);
    btnKullanici = smsDugme(w, "btnKullanici", S("Kaydet"));
    auto* iptal = smsDugme(w, "BitBtn1", S("İptal"));
    auto* h = new QHBoxLayout;
    h->addWidget(btnKullanici);
    h->addWidget(iptal);
    f->addRow(h);
    connect(btnKullanici, &QPushButton::clicked, this, Guarded(this, &TFormSmsCek::btnKullaniciClick));
    // Cancel only empties the password fields; other edits stay until the tab is shown again.
    connect(iptal, &QPushButton::clicked, this, Guarded([this] {
                editSifre->clear();
                editSifreTekrar->clear();
            }));
    return w;
}

QWidget* TFormSmsCek::kurGiden()
{
    auto* w = new QWidget(this);
    auto* l = new QVBoxLayout(w);
    GridGiden = new QTableView(w);
    GridGiden->setObjectName(S("GridGiden"));
    GridGiden->setSelectionBehavior(QAbstractItemView::SelectRows);
    GridGiden->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_giden = new BoundQueryModel(this);
    m_giden->setCaptions({S("No"), S("Durum"), S("Mesaj"), S("Numaralar"), S("Cevap"), S("Deneme"), S("Kayıt Tarihi")});
    GridGiden->setModel(m_giden);
    SiralanabilirYap(GridGiden);
    l->addWidget(GridGiden, 1);
    BtnTekrarGonder = smsDugme(w, "BtnTekrarGonder", S("Tekrar Gönder"));
    l->addWidget(BtnTekrarGonder, 0, Qt::AlignLeft);
    connect(BtnTekrarGonder, &QPushButton::clicked, this, Guarded(this, &TFormSmsCek::BtnTekrarGonderClick));
    return w;
}

void TFormSmsCek::outboxYenile()
{
    // Only ISLEM 'G' rows are listed, newest first. Sends, resends and results written meanwhile
    // appear only after the next refresh.
    m_giden->setStatement(m_db, S("SELECT SMS_ID, DURUM, METIN, NUMARALAR, CEVAP, DENEME, KAYIT_TRH FROM SMSGIDEN "
                                  "WHERE ISLEM = 'G' ORDER BY SMS_ID DESC"));
    m_giden->open();
    m_giden->fetchAll();
    GridGiden->resizeColumnsToContents();
}

void TFormSmsCek::numgoster()
{
    // While a batch fills the table the counter is left alone; the batch calls this once when it
    // ends.
    if (!m_sayimDurdu)
        lblNum->setText(QString::number(dxTel->rowCount()));
}

// Index 0 is a blank originator, and the stored non-empty originators follow in order. The stored
// default is used directly as a combo index: with three originators set, 2 selects the second one.
// A value of 0 or one past the list leaves the blank entry selected.
void TFormSmsCek::setoriginator()
{
    cbOrig->clear();
    cbOrig->addItem(QString());
    const SmsAyar a = SmsAyarOku(m_db);
    for (const QString& o : a.orig)
        if (!o.isEmpty())
            cbOrig->addItem(o);
    if (a.varsayilanOrig > 0 && a.varsayilanOrig < cbOrig->count())
        cbOrig->setCurrentIndex(a.varsayilanOrig);
}

void TFormSmsCek::SmsNumaraYukle(const QList<SmsKisi>& kisiler)
{
    m_sayimDurdu = true;
    for (const SmsKisi& k : kisiler)
        for (const QString& t : k.telefonlar) {
            const auto n = SmsListeNumarasi(t);
            if (!n || !dxTel->findItems(*n, Qt::MatchExactly).isEmpty())
                continue;
            const int r = dxTel->rowCount();
            dxTel->insertRow(r);
            dxTel->setItem(r, 0, new QTableWidgetItem(k.ad.trimmed().isEmpty() ? S("?????") : k.ad.left(50)));
            dxTel->setItem(r, 1, new QTableWidgetItem(*n));
        }
    // The numbers stand in their own order again.
    dxTel->sortItems(1);
    SiralamayiBirak(dxTel);

    m_sayimDurdu = false;
    numgoster();
}

// A spreadsheet error becomes a refusal carrying its text, and nothing is added. Rows whose second
// cell is blank or already listed are skipped, and names are cut to 50 characters. Unlike
// SmsNumaraYukle, this does not re-sort the table.
void TFormSmsCek::BtnExcelClick()
{
    const QString dosya = Messages().askOpenFile(S("Excelden Aktar"), S("Excel (*.xls *.xlsx)"));
    if (dosya.isEmpty())
        return;
    SheetTable t;
    try {
        t = ReadSpreadsheet(dosya);
    } catch (const SpreadsheetError& e) {
        throw IslemReddi(S("Hata:") + e.text());
    }
    // Every row, the first too: the name in the first column, the phone in the
    // second, taken as written (the gateway's number rule applies at sending).
    m_sayimDurdu = true;
    for (const QStringList& satir : std::as_const(t.grid)) {
        const QString tel = satir.value(1).trimmed();
        if (tel.isEmpty() || !dxTel->findItems(tel, Qt::MatchExactly).isEmpty())
            continue;
        const int r = dxTel->rowCount();
        dxTel->insertRow(r);
        dxTel->setItem(r, 0, new QTableWidgetItem(satir.value(0).trimmed().left(50)));
        dxTel->setItem(r, 1, new QTableWidgetItem(tel));
    }
    m_sayimDurdu = false;
    numgoster();
    ShowInfo(S("Aktarım tamamlandı"));
}

// Returns the column-1 text of every row in the order shown. BtnSMSGonderClick converts each one
// for the chosen gateway.
QStringList TFormSmsCek::numaralar() const
{
    QStringList l;
    for (int r = 0; r < dxTel->rowCount(); ++r)
        l << dxTel->item(r, 1)->text();
    return l;
}

// The counter shows the length as typed. SmsDuzMetin then rewrites the text; if that changes
// anything, the new text is set with signals blocked so this handler does not run again, and the
// cursor goes back to its old position.
void TFormSmsCek::EditMesajChange()
{
    const int imlec = EditMesaj->cursorPosition();
    lblSayi->setText(QString::number(EditMesaj->text().size()));
    const QString duz = SmsDuzMetin(EditMesaj->text());
    if (duz != EditMesaj->text()) {
        const QSignalBlocker b(EditMesaj);
        EditMesaj->setText(duz);
        EditMesaj->setCursorPosition(imlec);
    }
}

void TFormSmsCek::BtnSMSGonderClick()
{
    // While a request is still running, the click does nothing and shows no message.
    if (m_gonderici->mesgul())
        return;
    if (AskYesNoCancel(S("Göndermek istediğinizden emin misiniz?")) != MsgYes)
        return;
    const SmsAyar a = SmsAyarOku(m_db);
    // An empty text gets the same words as missing settings.
    if (a.kullanici.isEmpty() || a.sifre.isEmpty() || EditMesaj->text().trimmed().isEmpty())
        throw IslemReddi(kSmsAyarEksik, MsgIcon::Warning);
    SmsIstek i;
    i.tur = a.server;
    i.kullanici = a.kullanici;
    i.sifre = a.sifre;
    // The dealer code comes from local settings under Sms/BayiKodu, with a built-in default.
    i.bayiKodu = QSettings().value(S("Sms/BayiKodu"), S("kt3827")).toString();
    i.iptal = a.iptal;
    // Numbers that SmsGonderimNumarasi rejects for this kind are dropped silently; the send stops
    // only when none remains.
    for (const QString& t : numaralar()) {
        const QString n = SmsGonderimNumarasi(t, i.tur);
        if (!n.isEmpty())
            i.numaralar << n;
    }
    if (i.numaralar.isEmpty())
        throw IslemReddi(kSmsNumaraYok, MsgIcon::Information);
    i.basTarih = SmsTarihYazisi(workshop::BosTarih(DateEdit1));
    i.bitTarih = SmsTarihYazisi(workshop::BosTarih(DateEdit2));
    // The length check runs on the untrimmed text together with the cancel text. The text actually
    // sent is then trimmed and cut to 160 characters.
    if (!SmsUzunlukUygun(EditMesaj->text(), a.iptal))
        throw IslemReddi(kSmsUzun);
    i.metin = EditMesaj->text().trimmed().left(160);
    i.originator = cbOrig->currentText();
    // The message is in the outbox before the request leaves, so nothing is lost.
    const qint64 id = SmsGidenYaz(m_db, m_ctx, i, m_aramaId);
    Memo1->setPlainText(S("Gönderiliyor..."));
    // From here the sender works alone. Its busy flag makes further send, query and resend clicks
    // do nothing until sonucGeldi runs.
    m_gonderici->gonder(id, i);
}

// Builds the credentials and originator for queries that write no outbox row; numbers, text and
// dates stay empty.
SmsIstek TFormSmsCek::ayarIstegi() const
{
    const SmsAyar a = SmsAyarOku(m_db);
    if (a.kullanici.isEmpty() || a.sifre.isEmpty())
        throw IslemReddi(kSmsAyarEksik, MsgIcon::Warning);
    SmsIstek i;
    i.tur = a.server;
    i.kullanici = a.kullanici;
    i.sifre = a.sifre;
    i.bayiKodu = QSettings().value(S("Sms/BayiKodu"), S("kt3827")).toString();
    i.originator = cbOrig->currentText();
    return i;
}

void TFormSmsCek::BtnKontorClick()
{
    if (m_gonderici->mesgul())
        return;
    m_gonderici->kontor(ayarIstegi());
}

// Kinds 1 and 2 only open their web panel; every other kind asks the gateway for a report.
void TFormSmsCek::Button2Click()
{
    if (m_gonderici->mesgul())
        return;
    const SmsIstek i = ayarIstegi();
    if (i.tur == 1 || i.tur == 2) {
        SmsWebPaneliAc(i.tur);
        return;
    }
    // The report is of the user's own newest send the gateway took, also after a restart.
    const QString no =
        SmsRaporNo(SmsSonGonderimCevabi(m_db, i.tur, m_ctx.AktifKullanici.login), i.tur).trimmed();
    if (no.isEmpty())
        throw IslemReddi(kSmsRaporNoYok, MsgIcon::Warning);
    Memo1->setPlainText(S("Rapor isteniyor..."));
    m_gonderici->rapor(i, no);
}

void TFormSmsCek::BitBtn8Click()
{
    if (m_gonderici->mesgul())
        return;
    const SmsIstek i = ayarIstegi();
    // Only kind 4 answers a title query; any other kind is refused with a warning before any
    // request goes out.
    if (i.tur != 4)
        throw IslemReddi(kSmsBaslikTuru, MsgIcon::Warning);
    Memo1->setPlainText(S("Başlıklar isteniyor..."));
    m_gonderici->basliklar(i);
}

// A row already marked sent is skipped silently. A resend reuses the row's id, text, numbers and
// dates with the account as stored now, so a changed password applies. SmsGidenSonuc then counts
// one more attempt on that same row instead of writing a new one.
void TFormSmsCek::BtnTekrarGonderClick()
{
    const QModelIndex idx = GridGiden->currentIndex();
    if (!idx.isValid() || m_gonderici->mesgul())
        return;
    const QSqlRecord r = m_giden->record(idx.row());
    if (r.value(S("DURUM")).toString() == kSmsGonderildi)
        return;
    const qint64 id = r.value(S("SMS_ID")).toLongLong();
    const SmsIstek i = SmsGidenIstek(m_db, id);
    if (i.kullanici.isEmpty() || i.sifre.isEmpty())
        throw IslemReddi(kSmsAyarEksik, MsgIcon::Warning);
    m_gonderici->gonder(id, i);
}

void TFormSmsCek::sonucGeldi(qint64 smsId, bool kabul, const QString& mesaj, bool hata)
{
    Q_UNUSED(smsId);
    Q_UNUSED(kabul);
    // Memo1 always takes the message; an empty one clears it.
    Memo1->setPlainText(mesaj);
    if (Sayfalar->currentIndex() == 2)
        outboxYenile();
    if (mesaj.isEmpty())
        return;
    // A request that did not get through is a warning; its reason stays in the outbox.
    if (hata)
        ShowError(mesaj);
    else if (mesaj == kSmsBaglanti || SmsUyariMetni(mesaj))
        ShowWarning(mesaj);
    else if (!m_gonderici->hamCevap()) // a kind 3/4 gateway's own answer stands in "Memo1" alone
        ShowInfo(mesaj);
}

void TFormSmsCek::BtnTumunuSilClick()
{
    // Deleting needs an explicit OK, and Cancel is the default button.
    if (Messages().show(MsgIcon::Warning, S("Tüm telefonları silmek istiyor musunuz?"), MsgOk | MsgCancel, MsgCancel, {}) !=
        MsgOk)
        return;
    dxTel->setRowCount(0);
    numgoster();
}

// Only the current row is removed; with no current row, only the counter is refreshed.
void TFormSmsCek::BtnSeciliSilClick()
{
    if (dxTel->currentRow() >= 0)
        dxTel->removeRow(dxTel->currentRow());
    numgoster();
}

// The stored password is never shown; both password fields are emptied, so saving requires typing
// it twice again. The server kind is clamped into the combo's range, so a stored 7 becomes index
// qBound(0, 6, 3) = 3. A default originator of 0 leaves RgVarsayilan as it was.
void TFormSmsCek::ayarlariGoster()
{
    const SmsAyar a = SmsAyarOku(m_db);
    editKullanici->setText(a.kullanici);
    if (a.varsayilanOrig > 0)
        RgVarsayilan->setCurrentIndex(a.varsayilanOrig - 1);
    Edit1->setText(a.orig[0]);
    Edit2->setText(a.orig[1]);
    Edit3->setText(a.orig[2]);
    editsmsiptal->setText(a.iptal);
    RadioGroup2->setCurrentIndex(qBound(0, a.server - 1, 3));
    editSifre->clear();
    editSifreTekrar->clear();
}

// SmsAyarYaz checks the user, password and repeat, then encrypts the password before storing. If
// it refuses, the exception skips the lines below and the fields stay filled. After a save the
// password fields are emptied and the originator combo is rebuilt.
void TFormSmsCek::btnKullaniciClick()
{
    SmsAyar a;
    a.kullanici = editKullanici->text();
    a.sifre = editSifre->text();
    a.orig[0] = Edit1->text().trimmed();
    a.orig[1] = Edit2->text().trimmed();
    a.orig[2] = Edit3->text().trimmed();
    a.varsayilanOrig = RgVarsayilan->currentIndex() >= 0 ? RgVarsayilan->currentIndex() + 1
                                                          : SmsAyarOku(m_db).varsayilanOrig;
    a.server = RadioGroup2->currentIndex() + 1;
    a.iptal = editsmsiptal->text();
    SmsAyarYaz(m_db, a, editSifreTekrar->text());
    editSifre->clear();
    editSifreTekrar->clear();
    setoriginator();
}

bool SmsYetkisi(const SessionContext& ctx)
{
    if (ctx.AktifKullanici.diger12 == QLatin1String("E"))
        return true;
    ShowError(kSmsYetkiYok);
    return false;
}

TFormSmsCek* SmsFormAc(SessionContext& ctx, const QString& ad, const QString& tel1, const QString& tel2,
                       const QString& tel3, const QString& tel4, const QString& mesaj, QWidget* parent,
                       const QVariant& aramaId)
{
    if (!SmsYetkisi(ctx))
        return nullptr;
    // Each call makes a new form. Its add-phone button is hidden, so a list's SMS command never
    // reuses it. The call row id is kept so that an accepted send marks that row.
    auto* f = new TFormSmsCek(ctx, parent);
    f->setAttribute(Qt::WA_DeleteOnClose);
    f->setWindowFlag(Qt::Window);
    f->EditMesaj->setText(mesaj.left(160));
    f->BtnTelefonEkle->hide();
    f->setAramaId(aramaId);
    f->SmsNumaraYukle({{ad, {tel1, tel2, tel3, tel4}}});
    f->show();
    return f;
}

TFormSmsCek* SmsNumaraYukle(SessionContext& ctx, const QList<SmsKisi>& kisiler, QWidget* parent)
{
    if (!SmsYetkisi(ctx))
        return nullptr;
    TFormSmsCek* f = nullptr;
    // Of the open forms whose add-phone button is visible, the last one in topLevelWidgets order
    // is reused. A minimized one is restored once the numbers are in.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* s = qobject_cast<TFormSmsCek*>(w); s && s->BtnTelefonEkle->isVisibleTo(s))
            f = s;
    if (!f) {
        f = new TFormSmsCek(ctx, parent);
        f->setAttribute(Qt::WA_DeleteOnClose);
        f->setWindowFlag(Qt::Window);
    }
    f->SmsNumaraYukle(kisiler);
    f->show();
    f->setWindowState(f->windowState() & ~Qt::WindowMinimized);
    return f;
}

} // namespace tornaly::aftersales
