/*
 * Drives a card import from a dBase or Paradox file in numbered steps. Step 1 opens the file with
 * KaynakTabloAc into m_kaynak, shows its first rows and builds one editable target drop-down per
 * source field. Step 3 hands the file and that map to DosyayiSorgula, and step 4 hands the map to
 * KartlariGuncelle; each runs under a progress window on its own Db connection, and each returns
 * at once while no file is open. The Stok/Cari choice sets the captions, the offered targets and
 * which staging table (FYTTMP or TMPCARI) the lower grid lists. FiyatDisketiAktar separately
 * writes a folder's Stokfyt price list onto the stock cards.
 */
#include "stock/import/FytXferForm.h"
#include "controls/Siralama.h"

#include "connection/DialogRunner.h"
#include "guard/FormGuard.h"
#include "controls/FormKomutlari.h"
#include "guard/IslemReddi.h"
#include "guard/WaitCursor.h"
#include "messages/Messages.h"
#include "progress/UzunIs.h"
#include "stock/maintenance/StokOnarim.h"
#include "util/Utf8.h"
#include "sql/TutarAlanlari.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tornaly::stock {

using text::S;

namespace {

// The source grid shows the file's first rows; the staging reads them all.
constexpr int GosterilenSatir = 500;

QString iptalMetni() { return IptalEdildiMetni(); }


} // namespace

TFormFytXfer::TFormFytXfer(const SessionContext& ctx, QWidget* parent) : QDialog(parent), m_ctx(ctx)
{
    setObjectName(S("FormFytXfer"));
    setWindowTitle(S("Stok veya Cari Bilgileri Transferi"));
    auto* ana = new QVBoxLayout(this);
    ana->addWidget(kurUst());
    ana->addWidget(kurListeler(), 1);
    auto* alt = new QHBoxLayout;
    BtnSonListe = KomutDugmesi(this, alt, "BtnSonListe", S("Son Listeyi Göster"));
    alt->addStretch(1);
    BtnKapat = KomutDugmesi(this, alt, "BtnKapat", S("&Kapat"));
    ana->addLayout(alt);
    connect(Btn1, &QPushButton::clicked, this, Guarded(this, &TFormFytXfer::Btn1Click));
    connect(Btn3, &QPushButton::clicked, this, Guarded(this, &TFormFytXfer::Btn3Click));
    connect(Btn4, &QPushButton::clicked, this, Guarded(this, &TFormFytXfer::Btn4Click));
    connect(BtnSonListe, &QPushButton::clicked, this, Guarded(this, &TFormFytXfer::BtnSonListeClick));
    connect(BtnKapat, &QPushButton::clicked, this, &QDialog::accept); // unguarded: ui only
    // toggled fires on RbStok both when it is checked and when it is unchecked, so this one
    // connection also covers switching to Cari. m_secildi records that the user has chosen a type,
    // after which dosyaAc stops rewriting the captions itself.
    connect(RbStok, &QRadioButton::toggled, this, Guarded([this](bool) {
                m_secildi = true;
                basliklar();
                listeyiAc();
            }));
    // textEdited fires only on the user's typing, not on programmatic changes, so the search never
    // runs while the text is being set by code.
    connect(EditAranan, &QLineEdit::textEdited, this, Guarded([this](const QString&) { konumla(); }));
    resize(1240, 700);
}

QWidget* TFormFytXfer::kurUst()
{
    auto* w = new QWidget(this);
    auto* h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    auto* islem = new QGroupBox(S("İşlem Seçiniz"), w);
    auto* il = new QHBoxLayout(islem);
    RbStok = new QRadioButton(S("Stok"), islem);
    RbStok->setObjectName(S("RbStok"));
    RbCari = new QRadioButton(S("Cari"), islem);
    RbCari->setObjectName(S("RbCari"));
    // The default is checked before the toggled handler is connected in the constructor, so
    // construction neither rewrites captions nor opens the staged list.
    RbStok->setChecked(true);
    il->addWidget(RbStok);
    il->addWidget(RbCari);
    h->addWidget(islem);
    Btn1 = KomutDugmesi(w, h, "Btn1", S("1 - Dosyayı Seç Stok"));
    Btn3 = KomutDugmesi(w, h, "Btn3", S("3 - Dosyayı Sorgula STOK"));
    Btn4 = KomutDugmesi(w, h, "Btn4", S("4 - Stok Kartları Güncelle"));
    ChkEkle = new QCheckBox(S("Mevcut Olmayanları da Ekle"), w);
    ChkEkle->setObjectName(S("ChkEkle"));
    h->addWidget(ChkEkle);
    h->addStretch(1);
    LblDosyada = new QLabel(S("Dosyadaki Kayıt Sayısı :"), w);
    LblDosyada->setObjectName(S("LblDosyada"));
    h->addWidget(LblDosyada);
    LblListede = new QLabel(S("Listedeki Kayıt Sayısı :"), w);
    LblListede->setObjectName(S("LblListede"));
    h->addWidget(LblListede);
    return w;
}

QWidget* TFormFytXfer::kurListeler()
{
    auto* w = new QWidget(this);
    auto* g = new QGridLayout(w);
    g->setContentsMargins(0, 0, 0, 0);
    GridKaynak = new QTableWidget(w);
    GridKaynak->setObjectName(S("GridKaynak"));
    GridKaynak->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridKaynak->setWordWrap(false);
    SiralanabilirYap(GridKaynak);
    g->addWidget(GridKaynak, 0, 0, 1, 2);
    auto* harita = new QGroupBox(S("( 2 - Hedef Alanları Belirle )"), w);
    harita->setMinimumWidth(340); // room for the longest target name in its drop-down
    auto* hl = new QVBoxLayout(harita);
    GridHarita = new QTableWidget(0, 2, harita);
    GridHarita->setObjectName(S("GridHarita"));
    GridHarita->setHorizontalHeaderLabels({S("Kaynak Alan Adı"), S("Hedef Alan Adı")});
    GridHarita->horizontalHeader()->setStretchLastSection(true);
    GridHarita->setColumnWidth(0, 130);
    GridHarita->verticalHeader()->hide();
    // Map rows are read back by index together with their cell-widget combo boxes (hedefVer,
    // eslesmeler), so the row order must not change.
    SiralamaYok(GridHarita, S("a key/value grid: each source field with its target"));
    hl->addWidget(GridHarita);
    g->addWidget(harita, 0, 2);

    auto* aramaSatiri = new QHBoxLayout;
    LblAranan = new QLabel(S("Aranan Stok Kodu"), w);
    EditAranan = new QLineEdit(w);
    EditAranan->setObjectName(S("EditAranan"));
    aramaSatiri->addWidget(LblAranan);
    aramaSatiri->addWidget(EditAranan);
    aramaSatiri->addStretch(1);
    g->addLayout(aramaSatiri, 1, 0, 1, 3);
    GridListe = new QTableView(w);
    GridListe->setObjectName(S("GridListe"));
    GridListe->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridListe->setWordWrap(false);
    Liste = new BoundQueryModel(this);
    SetTutarAlanlari(*Liste, {S("ALIS_FYT_TL"), S("ALIS_FYT_USD"), S("ALIS_FYT_DOVIZ"), S("SAT_FYT_TL"),
                              S("SAT_FYT_USD"), S("SAT_FYT_DOVIZ"), S("MALIYET_FYT_TL"), S("MALIYET_FYT_USD"),
                              S("MALIYET_FYT_DOVIZ")});
    SetSayiAlanlari(*Liste, {S("GER_NO"), S("KDV"), S("KRITIK_SEV"), S("SIPARIS_SEV"), S("SIPARIS_SURESI")});
    GridListe->setModel(Liste);
    SiralanabilirYap(GridListe);
    g->addWidget(GridListe, 2, 0);
    // Builds one titled box holding a list and a count label below it, placed in grid row 2 at
    // `kolon`. The list and label are handed back through the reference parameters so the member
    // pointers get set.
    auto liste = [&](QListWidget*& l, QLabel*& sayac, const char* ad, const char* baslik, int kolon) {
        auto* kutu = new QGroupBox(S(baslik), w);
        auto* kl = new QVBoxLayout(kutu);
        l = new QListWidget(kutu);
        l->setObjectName(S(ad));
        sayac = new QLabel(S("0"), kutu);
        kl->addWidget(l);
        kl->addWidget(sayac);
        g->addWidget(kutu, 2, kolon);
    };
    liste(ListOlmayan, LblOlmayan, "ListOlmayan", "Stok Kartı Olmayanlar", 1);
    liste(ListTekrar, LblTekrar, "ListTekrar", "Listede Tekrarlananlar", 2);
    MemoHata = new QPlainTextEdit(w);
    MemoHata->setObjectName(S("MemoHata"));
    MemoHata->setReadOnly(true);
    MemoHata->setMaximumHeight(140); // the lists above keep their room
    MemoHata->hide();
    g->addWidget(MemoHata, 3, 0, 1, 3);
    g->setRowStretch(0, 2);
    g->setRowStretch(2, 3);
    g->setColumnStretch(0, 3);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(2, 1);
    return w;
}

// Cari only when RbCari is checked; any other state counts as Stok.
AktarimTuru TFormFytXfer::tur() const { return RbCari->isChecked() ? AktarimTuru::Cari : AktarimTuru::Stok; }

void TFormFytXfer::basliklar()
{
    const bool stok = tur() == AktarimTuru::Stok;
    Btn1->setText(stok ? S("1-Dosya Seç Stok") : S("1-Dosya Seç Cari"));
    Btn3->setText(stok ? S("3-Dosyayı Sorgula Stok") : S("3-Dosyayı Sorgula Cari"));
    Btn4->setText(stok ? S("4-Stok Kartlarını Güncelle") : S("4-Cari Kartlarını Güncelle"));
    LblAranan->setText(stok ? S("Aranan Stok Kodu") : S("Aranan Cari Kodu"));
}

void TFormFytXfer::Btn1Click()
{
    // An empty answer (a cancelled dialog) leaves the currently open file and grids untouched.
    const QString yol = Messages().askOpenFile(S("Dosya Seç"), S("DBase Files (*.dbf);;Paradox Files (*.db);;Tümü (*.dbf *.db)"));
    if (!yol.isEmpty())
        dosyaAc(yol);
}

void TFormFytXfer::dosyaAc(const QString& yol)
{
    // The file shown before goes with the new choice, so that a refused file
    // never leaves the steps reading the previous one.
    m_kaynak.reset();
    SiralamayiBirak(GridKaynak);
    GridKaynak->clear();
    GridKaynak->setRowCount(0);
    GridKaynak->setColumnCount(0);
    GridHarita->setRowCount(0);
    LblDosyada->setText(S("Dosyadaki Kayıt Sayısı :"));
    // KaynakTabloAc throws IslemReddi for an unreadable or unrecognised file; by then m_kaynak is
    // empty and the grids are cleared, so steps 3 and 4 return without doing anything.
    m_kaynak = KaynakTabloAc(yol);
    if (!m_secildi)
        basliklar();
    const QStringList alanlar = m_kaynak->alanlar();
    LblDosyada->setText(S("Dosyadaki Kayıt Sayısı : %1").arg(m_kaynak->satirSayisi()));
    GridKaynak->clear();
    GridKaynak->setColumnCount(int(alanlar.size()));
    GridKaynak->setHorizontalHeaderLabels(alanlar);
    // Only the display is capped. For a 1200-row file, 500 rows are shown while the label above
    // reads 1200.
    const int n = qMin(GosterilenSatir, m_kaynak->satirSayisi());
    GridKaynak->setRowCount(n);
    for (int r = 0; r < n; ++r) {
        const QVector<QVariant> v = m_kaynak->satir(r);
        for (int c = 0; c < alanlar.size(); ++c) {
            // An invalid variant (a null field in the reader) shows as an empty cell; numeric
            // values are right-aligned.
            auto* it = new QTableWidgetItem(v[c].isValid() ? DisplayText(v[c]) : QString());
            if (v[c].typeId() == QMetaType::Double || v[c].typeId() == QMetaType::Int || v[c].typeId() == QMetaType::LongLong)
                it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            GridKaynak->setItem(r, c, it);
        }
    }
    GridKaynak->resizeColumnsToContents();
    GridHarita->setRowCount(int(alanlar.size()));
    // The leading empty entry is the combo's initial current item, so every source field starts as
    // "not transferred" until a target is picked.
    const QStringList hedefler = QStringList{QString()} + HedefAlanlari(tur());
    for (int r = 0; r < alanlar.size(); ++r) {
        GridHarita->setItem(r, 0, new QTableWidgetItem(alanlar[r]));
        GridHarita->item(r, 0)->setFlags(Qt::ItemIsEnabled);
        auto* c = new QComboBox(GridHarita);
        // Editable, so any text can be typed; DosyayiSorgula refuses a target that is not a
        // staging column, and the whole step then stages nothing.
        c->setEditable(true);
        c->addItems(hedefler);
        GridHarita->setCellWidget(r, 1, c);
    }
}

void TFormFytXfer::hedefVer(const QString& kaynak, const QString& hedef)
{
    // Grid labels are the reader's upper-cased field names, so the given source name is
    // upper-cased to match. Every matching row is set; an unknown name changes nothing.
    for (int r = 0; r < GridHarita->rowCount(); ++r)
        if (GridHarita->item(r, 0)->text() == kaynak.toUpper())
            static_cast<QComboBox*>(GridHarita->cellWidget(r, 1))->setCurrentText(hedef);
}

QList<AlanEslesmesi> TFormFytXfer::eslesmeler() const
{
    QList<AlanEslesmesi> out;
    for (int r = 0; r < GridHarita->rowCount(); ++r)
        out << AlanEslesmesi{GridHarita->item(r, 0)->text(),
                             static_cast<QComboBox*>(GridHarita->cellWidget(r, 1))->currentText().trimmed()};
    return out;
}

void TFormFytXfer::Btn3Click()
{
    // Hidden first so a previous run's error report does not stay on screen when this run reports
    // none.
    MemoHata->hide();
    if (!m_kaynak)
        return;
    SorguSonucu s;
    const AktarimTuru t = tur();
    // The map and type are read from the widgets here, before the work starts, so the work itself
    // never touches the dialog's widgets.
    const QList<AlanEslesmesi> harita = eslesmeler();
    const KaynakTablo& kaynak = *m_kaynak;
    if (!IlerlemeyleCalistir(this, S("Dosya sorgulanıyor..."), m_ctx.Database1.profile(),
                             [&](const Db& own, IsIzleyici& iz) { s = DosyayiSorgula(own, t, kaynak, harita, &iz); })) {
        ShowInfo(iptalMetni());
        return;
    }
    ListOlmayan->clear();
    ListOlmayan->addItems(s.olmayanlar);
    ListTekrar->clear();
    // A row without a code counts as repeated; it is named so that it shows in the list.
    for (const QString& kod : s.tekrarlananlar)
        ListTekrar->addItem(kod.isEmpty() ? S("(Kodsuz Satır)") : kod);
    LblOlmayan->setText(QString::number(s.olmayanlar.size()));
    LblTekrar->setText(QString::number(s.tekrarlananlar.size()));
    LblListede->setText(S("Listedeki Kayıt Sayısı : %1").arg(s.listede));
    if (!s.hatalar.isEmpty()) {
        MemoHata->setPlainText(S("Hata Raporu :\n") + s.hatalar.join(QLatin1Char('\n')));
        MemoHata->show();
    }
    // Reloads the staged table so the lower grid shows what this run just staged.
    listeyiAc();
    ShowInfo((tur() == AktarimTuru::Stok ? S("Stok Kartı Olmayan Adet : ") : S("Cari Kartı Olmayan Adet : ")) +
             QString::number(s.olmayanlar.size()));
}

void TFormFytXfer::Btn4Click()
{
    if (!m_kaynak)
        return;
    // The report starts with its heading before the run, so a cancelled or empty run still shows a
    // heading followed by its outcome line.
    MemoHata->setPlainText(S("Hata Raporu :"));
    MemoHata->show();
    GuncellemeSonucu s;
    const AktarimTuru t = tur();
    const QList<AlanEslesmesi> harita = eslesmeler();
    const bool ekle = ChkEkle->isChecked();
    if (!IlerlemeyleCalistir(this, S("Kartlar güncelleniyor..."), m_ctx.Database1.profile(),
                             [&](const Db& own, IsIzleyici& iz) { s = KartlariGuncelle(own, t, harita, ekle, &iz); })) {
        MemoHata->appendPlainText(iptalMetni());
        ShowInfo(iptalMetni());
        return;
    }
    for (const QString& h : s.hatalar)
        MemoHata->appendPlainText(h);
    // The counts always follow the error lines, so the last line of the memo is the summary.
    MemoHata->appendPlainText(S("Güncellenen : %1   Eklenen : %2").arg(s.guncellenen).arg(s.eklenen));
    listeyiAc();
    ShowInfo(S("Güncelleme işlemi tamamlandı."));
}

void TFormFytXfer::BtnSonListeClick() { listeyiAc(); }

void TFormFytXfer::listeyiAc()
{
    const bool stok = tur() == AktarimTuru::Stok;
    // Chosen from the current radio button, so switching type after step 3 lists the other staging
    // table rather than the one just filled.
    const QString tablo = stok ? S("FYTTMP") : S("TMPCARI");
    const QString kod = stok ? S("STOK_KOD_NO") : S("CARI_KOD");
    // Both table and ordering column come from fixed strings, never from user text.
    Liste->setStatement(m_ctx.Database1, S("SELECT * FROM %1 ORDER BY %2").arg(tablo, kod));
    Liste->setOrderKeys({kod});
    Liste->open();
    GridListe->resizeColumnsToContents();
    konumla();
}

void TFormFytXfer::konumla()
{
    // The whole staged list stays shown; the row of the smallest code not
    // below the text becomes current (the last code when all are below it).
    const QString aranan = EditAranan->text().trimmed();
    // columnOf yields a negative value when the column is not in the result; the search then does
    // nothing.
    const int c = Liste->columnOf(tur() == AktarimTuru::Stok ? S("STOK_KOD_NO") : S("CARI_KOD"));
    if (aranan.isEmpty() || c < 0)
        return;
    // All rows are fetched before the loop so rowCount covers the whole staged list. Comparison is
    // by string, case-sensitive and not numeric. With codes A10, A20, B05 and text "A15", A20
    // becomes current; with text "C" no code is at least "C", so the largest, B05, is chosen. Note
    // "A100" sorts before "A15".
    Liste->fetchAll();
    int enYakin = -1, enBuyuk = -1;
    QString yakinKod, buyukKod;
    for (int r = 0; r < Liste->rowCount(); ++r) {
        const QString k = Liste->index(r, c).data(Qt::EditRole).toString().trimmed();
        if (k >= aranan && (enYakin < 0 || k < yakinKod)) {
            enYakin = r;
            yakinKod = k;
        }
        if (enBuyuk < 0 || k > buyukKod) {
            enBuyuk = r;
            buyukKod = k;
        }
    }
    const int satir = enYakin >= 0 ? enYakin : enBuyuk;
    if (satir >= 0) {
        GridListe->setCurrentIndex(Liste->index(satir, c));
        GridListe->scrollTo(Liste->index(satir, c));
    }
}

void FytXferAc(const SessionContext& ctx, QWidget* parent)
{
    // The dialog lives on the stack and is destroyed when RunModal returns.
    TFormFytXfer f(ctx, parent);
    RunModal(f);
}

void FiyatDisketiAktar(const SessionContext& ctx, const QString& klasor)
{
    // No is the default button, so pressing Enter cancels the price update.
    if (Messages().show(MsgIcon::Information,
                        S("Stok Fiyatları güncellenecek, yedekleme yapmanız önerilir. Devam etmek istiyormusunuz?"),
                        MsgYes | MsgNo, MsgNo, {}) != MsgYes)
        return;
    const QString yol = FiyatTablosuYolu(klasor);
    std::unique_ptr<KaynakTablo> liste;
    try {
        // The wait cursor lives only inside the try block, so it is gone before any error message
        // appears.
        WaitCursor bekle;
        if (yol.isEmpty())
            throw IslemReddi(S("%1 klasöründe Stokfyt dosyası yok").arg(klasor));
        liste = KaynakTabloAc(yol);
    } catch (const IslemReddi& e) {
        ShowError(S("Yeni Fiyat Tablosuna Ulaşılamadı! Hata(") + e.text() + S(")"));
        return;
    }
    // The list is written off the window's thread under the progress window;
    // "İptal" writes nothing.
    FiyatListesiSonucu s;
    // The server's date is read once on the window's own connection before the work starts, and is
    // passed into the work.
    const QDate bugun = ServerToday(ctx.Database1);
    // No parent window is given, since this runs without a dialog of its own.
    if (!IlerlemeyleCalistir(nullptr, S("Stok fiyatları güncelleniyor..."), ctx.Database1.profile(),
                             [&](const Db& own, IsIzleyici& iz) {
                                 s = FiyatListesiniAktar(own, *liste, bugun, &iz);
                                 // Runs after the price list on the same worker connection `own`,
                                 // inside the same progress run; cancelling skips the summary
                                 // below.
                                 StokYeniKodlariniGuncelle(own);
                             })) {
        ShowInfo(iptalMetni());
        return;
    }
    // Rejected rows are counted apart from added and updated ones; any error lines are appended
    // after the counts.
    QString mesaj = S("Eklenen Stok Kartı : %1\nGüncellenen Stok Kartı : %2\nAktarılamayan Satır : %3")
                        .arg(s.eklenen)
                        .arg(s.guncellenen)
                        .arg(s.reddedilen);
    if (!s.hatalar.isEmpty())
        mesaj += S("\n") + s.hatalar.join(QLatin1Char('\n'));
    ShowInfo(mesaj);
}

} // namespace tornaly::stock
