/*
 * Edits and lists cash movements. TFormKasaHrkYaz shows one KasaHareketi and runs KasaTutarHesapla
 * again whenever an amount, rate, currency, base or date changes. On save it checks the transfer
 * box and KasaHareketKontrol, calls KasaHareketKaydet with a retry, and then offers transfers to
 * accounting. TFormKasaHrkBr lists KASAHRKT rows through KasaHrkListeSorgusu with its filter,
 * starts new movements from a menu of kinds, and edits only own rows (REF_TIP w) through
 * KasaHrkGir. KasaHrkSec returns the picked movement number, or -1.
 */
#include "accounts/ui/AramaKutulari.h"
#include "util/GunSiniri.h"
#include "accounts/ui/ListeModeli.h"
#include "controls/FormKomutlari.h"
#include "controls/KayitliKod.h"
#include "controls/KolonUzunlugu.h"
#include "controls/KodAlani.h"
#include "controls/Siralama.h"
#include "controls/TarihEdit.h"
#include "guard/FormGuard.h"
#include "accounts/cash/KasaHrkBr.h"

#include "accounts/cash/KasaBr.h"
#include "accounts/ledger/CariHrkTurleri.h"
#include "accounts/ui/KurSecimi.h"
#include "context/User.h"
#include "counters/Counters.h"
#include "currency/DovizKodlari.h"
#include "db/DbError.h"
#include "messages/Messages.h"
#include "controls/SayiAlani.h"
#include "money/Money.h"
#include "money/MoneyFormat.h"
#include "sql/SqlHelpers.h"
#include "controls/Arayuz.h"
#include "sql/TutarAlanlari.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace tornaly::accounts {

namespace {

// Two decimals use the user's money display format; any other count uses a fixed four-decimal
// pattern, which is what the rate fields use.
QString yaz(double v, int ondalik = 2)
{
    return FormatMoney(v, ondalik == 2 ? MoneyDisplayFormat() : QStringLiteral(",0.0000"));
}

QString kasaYokMetni(const QString& kod) { return QStringLiteral("Kasa Kodu Bulunamadı: ") + kod; }

} // namespace

TFormKasaHrkYaz::TFormKasaHrkYaz(SessionContext& ctx, const KasaHareketi& h, QWidget* parent)
    : BelgeFormu("FormKasaHrkYaz", QStringLiteral("Kasa İşlemleri"), parent), m_ctx(ctx), m_db(ctx.Database1), m_h(h)
{
    // Typed work is asked about on every way out, as in the other money
    // editors; "&Vazgeç" is the explicit discard.
    kapanisKurali(Kapanis::Sorar, QStringLiteral("Değişikliği iptal etmek istiyor musunuz?"));
    // The bold caption names the movement kind; the true flag asks for the entry-form wording.
    LblTur = new QLabel(KasaHrkTuruBasligi(h.HRK_TURU, true), this);
    QFont f = LblTur->font();
    f.setBold(true);
    LblTur->setFont(f);
    auto* form = new QFormLayout;
    form->addRow(LblTur);
    form->addRow(QStringLiteral("Muh Fiş Ref.No"), new QLabel(h.FIS_NO.toString(), this));
    // A new movement (HRKNO 0) shows an empty number instead of 0.
    form->addRow(QStringLiteral("Hrk.No"), new QLabel(h.HRKNO > 0 ? QString::number(qint64(h.HRKNO)) : QString(), this));
    form->addRow(QStringLiteral("Kasa Kodu"), new QLabel(h.KASAKOD, this));
    TARIH = new TTarihEdit(h.TARIH, this);
    TARIH->setObjectName(QStringLiteral("TARIH"));
    TARIH->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    TARIH->setCalendarPopup(true);
    form->addRow(QStringLiteral("Tarih"), TARIH);
    auto alan = [&](QLineEdit*& e, const char* ad, const QString& baslik, const QString& deger) {
        e = new QLineEdit(deger, this);
        e->setObjectName(QLatin1String(ad));
        form->addRow(baslik, e);
    };
    // A figure is shown rounded and kept whole until the user types over it.
    const auto sayiAlani = [&](QLineEdit*& e, const char* ad, const QString& baslik, double deger, int ondalik) {
        alan(e, ad, baslik, QString());
        SayiOkur(e);
        // Zero or negative values leave the field blank instead of showing 0,00.
        if (deger > 0)
            SayiGoster(e, deger, yaz(deger, ondalik));
    };
    alan(BELGE_NO, "BELGE_NO", QStringLiteral("Belge No"), h.BELGE_NO);
    sayiAlani(TUTAR, "TUTAR", QStringLiteral("Tutar"), h.TUTAR, 2);
    sayiAlani(TUTAR_USD, "TUTAR_USD", QStringLiteral("Tutar USD"), h.TUTAR_USD, 2);
    sayiAlani(TUTAR_DVZ, "TUTAR_DVZ", QStringLiteral("Tutar Döviz "), h.TUTAR_DVZ, 2);
    DOVIZ_KOD = new QComboBox(this);
    DOVIZ_KOD->setObjectName(QStringLiteral("DOVIZ_KOD"));
    DOVIZ_KOD->addItems(DovizKodlari(m_db, ctx.YerelPara));
    // The stored currency is selected, or the local currency when none is stored.
    KayitliMetniGoster(DOVIZ_KOD, h.DOVIZ_KOD.isEmpty() ? ctx.YerelPara : h.DOVIZ_KOD);
    form->addRow(QStringLiteral("Döviz"), DOVIZ_KOD);
    sayiAlani(TL_KURDEGER, "TL_KURDEGER", QStringLiteral("Döviz Kuru"), h.TL_KURDEGER, 4);
    sayiAlani(TL_USDEGER, "TL_USDEGER", QStringLiteral("USD Kuru"), h.TL_USDEGER, 4);
    // The dollar rate is not typed: it changes only through its picker button or through
    // recomputation.
    TL_USDEGER->setReadOnly(true);
    // The small button beside a rate picks it in the rates window (the
    // dollar's for "USD Kuru", the row's currency's for "Döviz Kuru").
    const auto kurSecici = [&](QLineEdit* kur, const char* ad, bool usd) {
        // Finds the rate edit's row, takes it out of the form, and puts it back in the same row's
        // field cell inside a horizontal layout together with the "..." button. Without
        // removeWidget the edit would be held by two layouts.
        int satir = -1;
        QFormLayout::ItemRole rol{};
        form->getWidgetPosition(kur, &satir, &rol);
        form->removeWidget(kur);
        auto* h = new QHBoxLayout;
        h->addWidget(kur, 1);
        auto* b = KomutDugmesi(this, ad, QStringLiteral("..."));
        b->setToolTip(usd ? QStringLiteral("USD Kuru Seç") : QStringLiteral("Döviz Kuru Seç"));
        h->addWidget(b);
        form->setLayout(satir, QFormLayout::FieldRole, h);
        connect(b, &QPushButton::clicked, this, Guarded([this, kur, usd] {
            // The currency at the time of the click decides which rate the rates window offers;
            // closing it without a choice changes nothing.
            const std::optional<double> k = SatirKuruSec(m_ctx, DOVIZ_KOD->currentText(), usd);
            if (!k)
                return;
            SayiGoster(kur, *k, yaz(*k, 4));
            kur->setFocus();
            // SayiGoster does not raise textEdited, so the form is marked changed here, and the
            // amounts are derived again from the new rate.
            setDegisti();
            tutarlariHesapla();
        }));
    };
    kurSecici(TL_KURDEGER, "BtnDovizKuruSec", false);
    kurSecici(TL_USDEGER, "BtnUsdKuruSec", true);
    PARA_BAZ = new QComboBox(this);
    PARA_BAZ->setObjectName(QStringLiteral("PARA_BAZ"));
    // Each item's data is the stored PARA_BAZ letter (T, U, D); the text shows the local currency
    // code, USD or DÖVİZ.
    PARA_BAZ->addItem(ctx.YerelPara, QStringLiteral("T"));
    PARA_BAZ->addItem(QStringLiteral("USD"), QStringLiteral("U"));
    PARA_BAZ->addItem(QStringLiteral("DÖVİZ"), QStringLiteral("D"));
    KayitliKoduGoster(PARA_BAZ, QString(h.PARA_BAZ));
    form->addRow(QStringLiteral("Tutar Kur Hesap Baz Değeri"), PARA_BAZ);
    alan(ACIKLAMA, "ACIKLAMA", QStringLiteral("Açıklama"), h.ACIKLAMA);

    PanelVirman = new QWidget(this);
    PanelVirman->setObjectName(QStringLiteral("PanelVirman"));
    auto* vl = new QHBoxLayout(PanelVirman);
    vl->setContentsMargins(0, 0, 0, 0);
    KARSIKOD = new QLineEdit(h.KARSIKOD, PanelVirman);
    KARSIKOD->setObjectName(QStringLiteral("KARSIKOD"));
    KolonaSigdir(m_db, QStringLiteral("KASAHRKT"), {{BELGE_NO, "BELGE_NO"}, {ACIKLAMA, "ACIKLAMA"}, {KARSIKOD, "KARSIKOD"}});
    // The other box is typed as well as picked: a code left with Tab or Enter is looked up.
    KodAramasiBagla(KARSIKOD, [this](const QString& kod) {
        // An empty return accepts the code; otherwise the message is shown.
        return KasaVar(m_db, kod) ? QString() : kasaYokMetni(kod);
    });
    BtnKasaSec = KomutDugmesi(PanelVirman, "BtnKasaSec", QStringLiteral("Kasa Seç"));
    vl->addWidget(new QLabel(QStringLiteral("Virman Yapılacak Kasa"), PanelVirman));
    vl->addWidget(KARSIKOD);
    vl->addWidget(BtnKasaSec);
    // Only the transfer kinds B and V show the other-box panel, but hareket() reads KARSIKOD for
    // every kind.
    PanelVirman->setVisible(KasaVirmanMi(h.HRK_TURU));
    form->addRow(PanelVirman);
    connect(BtnKasaSec, &QPushButton::clicked, this, Guarded([this] {
        const QString k = KasaSec(m_ctx, 1, this);
        if (!k.isEmpty())
            KARSIKOD->setText(k);
    }));

    using F = TFormKasaHrkYaz;
    const FormKomutu<F> komutlar[] = {
        {&F::BtnSakla, "BtnSakla", "&Sakla", {}, {}, &F::BtnSaklaClick},
        {&F::BtnVazgec, "BtnVazgec", "&Vazgeç", {}, {}, [](F* f) {
             // The changed flag is cleared first so that the close rule does not ask again about
             // discarding.
             f->setDegisti(false);
             f->reject();
         }},
    };
    komutSatiri()->addStretch();
    KomutlariKur(this, m_ctx.AktifKullanici, komutlar, komutSatiri());
    tusBagla(BelgeKomutu::Kaydet, BtnSakla);
    // Typed work is what a way out asks about.
    const auto yazildi = [this] { setDegisti(); };
    // textEdited fires only on the user's typing, so values written back by tutarlariHesapla do
    // not mark the form changed.
    for (QLineEdit* e : {BELGE_NO, TUTAR, TUTAR_USD, TUTAR_DVZ, TL_KURDEGER, ACIKLAMA, KARSIKOD})
        connect(e, &QLineEdit::textEdited, this, yazildi); // unguarded: ui only
    connect(TARIH, &QDateEdit::dateChanged, this, yazildi); // unguarded: ui only
    connect(DOVIZ_KOD, &QComboBox::activated, this, yazildi); // unguarded: ui only
    connect(PARA_BAZ, &QComboBox::activated, this, yazildi); // unguarded: ui only
    // Leaving an amount field or the currency rate field derives the other figures again.
    for (QLineEdit* e : {TUTAR, TUTAR_USD, TUTAR_DVZ, TL_KURDEGER})
        connect(e, &QLineEdit::editingFinished, this, Guarded(this, &TFormKasaHrkYaz::tutarlariHesapla));
    // A new currency drops the old rate so that the day's rate for it is looked up. Any currency
    // other than the local one switches the base to DÖVİZ (index 2); choosing the local currency
    // leaves the base as it is.
    connect(DOVIZ_KOD, &QComboBox::activated, this, Guarded([this] {
        TL_KURDEGER->clear();
        if (DOVIZ_KOD->currentText() != m_ctx.YerelPara)
            PARA_BAZ->setCurrentIndex(2);
        tutarlariHesapla();
    }));
    connect(PARA_BAZ, &QComboBox::activated, this, Guarded(this, &TFormKasaHrkYaz::tutarlariHesapla));
    // Another day takes that day's rates, so that the stored figures do not
    // depend on whether the date or the amount was typed first.
    connect(TARIH, &QDateEdit::dateChanged, this, Guarded([this] {
        TL_KURDEGER->clear();
        TL_USDEGER->clear();
        tutarlariHesapla();
    }));
    ust()->addLayout(form);
    resize(480, 520);
}

KasaHareketi TFormKasaHrkYaz::hareket() const
{
    // Starts from the copy as read, so HRKNO, HRK_TURU, KASAKOD, FIS_NO and KAYIT_SURUM are
    // carried over untouched.
    KasaHareketi h = m_h;
    h.TARIH = TARIH->date();
    h.BELGE_NO = BELGE_NO->text();
    h.TUTAR = SayiDegeri(TUTAR);
    h.TUTAR_USD = SayiDegeri(TUTAR_USD);
    h.TUTAR_DVZ = SayiDegeri(TUTAR_DVZ);
    h.DOVIZ_KOD = DOVIZ_KOD->currentText();
    h.TL_KURDEGER = SayiDegeri(TL_KURDEGER);
    h.TL_USDEGER = SayiDegeri(TL_USDEGER);
    // The base combo's item data is a one-letter string, so its first character is the stored
    // base.
    h.PARA_BAZ = PARA_BAZ->currentData().toString().at(0);
    h.ACIKLAMA = ACIKLAMA->text();
    // Trimmed so that a code with stray spaces is looked up and saved as the box's own code.
    h.KARSIKOD = KARSIKOD->text().trimmed();
    return h;
}

void TFormKasaHrkYaz::tutarlariHesapla()
{
    // Every non-empty field must parse; the first bad one stops the recomputation with a warning
    // and takes the focus. Empty fields count as 0. The read-only dollar rate is not checked here.
    for (QLineEdit* e : {TUTAR, TUTAR_USD, TUTAR_DVZ, TL_KURDEGER}) {
        double v = 0;
        if (!e->text().trimmed().isEmpty() && !ParseMoney(e->text(), &v)) {
            ShowWarning(QStringLiteral("Geçersiz tutar: ") + e->text());
            e->setFocus();
            return;
        }
    }
    KasaHareketi h = hareket();
    // A foreign amount without a rate leaves the fields as typed; the same refusal is shown when
    // the movement is saved.
    try {
        KasaTutarHesapla(m_ctx, m_db, h);
    } catch (const KasaHatasi&) {
        return; // the save reports the missing rate
    }
    // All five fields are written back, both the typed figures and the derived ones, with rates at
    // four decimals.
    SayiGoster(TUTAR, h.TUTAR, yaz(h.TUTAR));
    SayiGoster(TUTAR_USD, h.TUTAR_USD, yaz(h.TUTAR_USD));
    SayiGoster(TUTAR_DVZ, h.TUTAR_DVZ, yaz(h.TUTAR_DVZ));
    SayiGoster(TL_KURDEGER, h.TL_KURDEGER, yaz(h.TL_KURDEGER, 4));
    SayiGoster(TL_USDEGER, h.TL_USDEGER, yaz(h.TL_USDEGER, 4));
}

void TFormKasaHrkYaz::BtnSaklaClick()
{
    // The five number fields must all parse before the movement is built from them.
    if (!SayiAlanlariGecerli({TUTAR, TUTAR_USD, TUTAR_DVZ, TL_KURDEGER, TL_USDEGER}))
        return;
    KasaHareketi h = hareket();
    // An unknown transfer box gets this form's own message. An empty code is left to
    // KasaHareketKontrol, which checks the transfer box last.
    if (KasaVirmanMi(h.HRK_TURU) && !h.KARSIKOD.trimmed().isEmpty() && !KasaVar(m_db, h.KARSIKOD.trimmed())) {
        ShowWarning(kasaYokMetni(h.KARSIKOD.trimmed()));
        KARSIKOD->setFocus();
        return;
    }
    // The focus goes by the exact message text: the amount message to TUTAR, the date message to
    // TARIH, and anything else is taken as the transfer-box message, which focuses the Kasa Seç
    // button.
    if (const auto m = KasaHareketKontrol(h)) {
        ShowWarning(*m);
        (*m == QLatin1String("Tutar Yazın.") ? static_cast<QWidget*>(TUTAR)
         : *m == QLatin1String("Tarihi Belirleyin.") ? static_cast<QWidget*>(TARIH)
                                                     : static_cast<QWidget*>(BtnKasaSec))
            ->setFocus();
        return;
    }
    // A counter or row another workstation holds: asked after the rollback, then saved again.
    RetryAfterAsking(m_db, [&] { sonuc = KasaHareketKaydet(m_ctx, m_db, h); });
    // Reached only when the save succeeded; h now holds the saved number and KAYIT_SURUM, so m_h
    // matches the stored rows.
    m_h = h;
    // The hand-over runs after the commit; a refusal there leaves the saved transfer as it is.
    if (KasaVirmanMi(h.HRK_TURU))
        Guard([&] { KasaVirmanMuhasebeyeAktar(m_ctx, m_db, sonuc); });
    accept();
}

TFormKasaHrkBr::TFormKasaHrkBr(SessionContext& ctx, int mode, QWidget* parent)
    : QDialog(parent), m_ctx(ctx), m_db(ctx.Database1)
{
    setObjectName(QStringLiteral("FormKasaHrkBr"));
    setWindowTitle(QStringLiteral("KASA İŞLEMLERİ"));
    // The mode is kept as the Tag property; mode 1 is the picking mode, which shows Seç.
    setProperty("Tag", mode);
    TableBr = new ListeModeli(this);
    TableBr->setCaptions({QStringLiteral("Tarih"), QStringLiteral("Hrk.No"), QStringLiteral("Belge No"),
                          QStringLiteral("Kasa Kodu"), QStringLiteral("Karşı H.Kod"), QStringLiteral("Hrk.Türü"),
                          QStringLiteral("Tutar"), QStringLiteral(" "), QStringLiteral("Tutar $"), QStringLiteral("Tutar Dvz"),
                          QStringLiteral("H.Baz"), QStringLiteral("Döviz"), QStringLiteral("Muh Fiş Ref.No"),
                          QStringLiteral("H.Ref.Tipi"), QStringLiteral("H.Ref.S.No"), QStringLiteral("Ref.Ayr.Tip"),
                          QStringLiteral("Açıklama"), QStringLiteral("Açıklama"),
                          QStringLiteral("YTL/$ Değeri"), QStringLiteral("YTL/Dvz Değeri")});
    // A row's address in the ledger: the number of its source document, the
    // source, the line and the day. The number alone repeats (a transfer's
    // two rows, documents of different sources), and a page must not end
    // inside such a run.
    TableBr->setOrderKeys({QStringLiteral("HRKNO"), QStringLiteral("REF_TIP"), QStringLiteral("SIRANO"),
                           QStringLiteral("TARIH")});
    TableBr->tarihBicimi({QStringLiteral("TARIH")});
    TableBr->paraBicimi({QStringLiteral("TUTAR"), QStringLiteral("TUTAR_USD"), QStringLiteral("TUTAR_DVZ")});
    // Movement numbers are shown grouped and without decimals.
    TableBr->paraBicimi({QStringLiteral("HRKNO")}, QStringLiteral("#,#"));
    SetSayiAlanlari(*TableBr, {QStringLiteral("FIS_NO"), QStringLiteral("SIRANO"), QStringLiteral("TL_KURDEGER"),
                               QStringLiteral("TL_USDEGER")});
    // The kind caption is built from three columns: for a mirror row (kind w), TIP and REF_TIP
    // tell the direction and the source document. An empty kind shows blank.
    TableBr->setKodBasligi(QStringLiteral("HRK_TURU"),
                           {QStringLiteral("HRK_TURU"), QStringLiteral("TIP"), QStringLiteral("REF_TIP")},
                           [](const QVariantList& v) {
                               const QString t = v.value(0).toString();
                               return t.isEmpty() ? QString()
                                                  : KasaHrkTuruBasligi(t.at(0), false, v.value(1).toString(),
                                                                       v.value(2).toString());
                           });
    TableBr->setKodBasligi(QStringLiteral("REF_TIP"), [](const QVariant& v) { return KasaRefTipBasligi(v.toString()); });
    TableBr->setKodBasligi(QStringLiteral("PARA_BAZ"), [](const QVariant& v) { return ParaBazBasligi(v.toString()); });
    dbgridbr = new QTableView(this);
    dbgridbr->setObjectName(QStringLiteral("dbgridbr"));
    dbgridbr->setModel(TableBr);
    SiralanabilirYap(dbgridbr);
    dbgridbr->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbgridbr->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgridbr->verticalHeader()->hide();

    btnNew = KomutDugmesi(this, "btnNew", QStringLiteral("&Yeni"));
    btnEdit = KomutDugmesi(this, "btnEdit", QStringLiteral("&Düzenle"));
    btnDelete = KomutDugmesi(this, "btnDelete", QStringLiteral("Si&l"));
    btnSelect = KomutDugmesi(this, "btnSelect", QStringLiteral("&Seç"));
    btnClose = KomutDugmesi(this, "btnClose", QStringLiteral("&Kapat"));
    LblSayi = new QLabel(this);
    PopupYeni = new QMenu(this);
    const QList<QPair<QString, QChar>> turler = {{QStringLiteral("İlk Açılış (Borç)"), QLatin1Char('I')},
                                                 {QStringLiteral("İlk Açılış (Alacak)"), QLatin1Char('A')},
                                                 {QStringLiteral("Kasa Virman (Borç)"), QLatin1Char('B')},
                                                 {QStringLiteral("Kasa Virman (Alacak)"), QLatin1Char('V')}};
    // The transfers between boxes are offered too: nothing else makes them.
    for (const auto& [baslik, tur] : turler) {
        QAction* a = PopupYeni->addAction(baslik);
        // The lambda copies tur because a structured binding cannot be captured directly before
        // C++20.
        connect(a, &QAction::triggered, this, Guarded([this, tur = tur] { yeniHareket(tur); }));
    }
    connect(btnNew, &QPushButton::clicked, this,
            Guarded([this] { PopupYeni->popup(btnNew->mapToGlobal(QPoint(btnNew->width(), 0))); }));
    connect(btnEdit, &QPushButton::clicked, this, Guarded(this, &TFormKasaHrkBr::btnEditClick));
    connect(btnDelete, &QPushButton::clicked, this, Guarded(this, &TFormKasaHrkBr::btnDeleteClick));
    connect(btnSelect, &QPushButton::clicked, this, Guarded([this] {
        // The picked value is the current row's HRKNO; KasaHrkSec returns it after accept().
        SEC = TableBr->deger(dbgridbr->currentIndex().row(), QStringLiteral("HRKNO")).toDouble();
        accept();
    }));
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject); // unguarded: ui only
    // In picking mode a double click picks the row; otherwise it edits, if the user has the change
    // right.
    connect(dbgridbr, &QTableView::doubleClicked, this, Guarded([this] {
        if (btnSelect->isVisible())
            btnSelect->click();
        else if (btnEdit->isEnabled())
            btnEditClick();
    }));
    EnterIleCiftTikla(dbgridbr);
    // Insert offers the new movements; Delete anywhere deletes the current row.
    ListeTuslari(this, btnNew, PopupYeni, btnDelete, QKeySequence(Qt::Key_Delete), Qt::WindowShortcut);
    auto* alt = new QHBoxLayout;
    for (QPushButton* b : {btnSelect, btnNew, btnEdit, btnDelete}) {
        b->setAutoDefault(false);
        alt->addWidget(b);
    }
    alt->addStretch();
    alt->addWidget(new QLabel(QStringLiteral("Listedeki Kayıt Sayısı"), this));
    alt->addWidget(LblSayi);
    alt->addWidget(btnClose);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(kurFiltre());
    lay->addWidget(dbgridbr, 1);
    lay->addLayout(alt);

    const QString& hak = ctx.AktifKullanici.diger21;
    // The rights in diger21 enable adding, changing and deleting; Seç appears only in picking
    // mode.
    btnSelect->setVisible(mode == 1);
    btnNew->setEnabled(RightAdds(hak));
    btnEdit->setEnabled(RightChanges(hak));
    btnDelete->setEnabled(RightDeletes(hak));
    listeyiAc();
    resize(1200, 560);
}

void TFormKasaHrkBr::listeyiAc(double konum)
{
    // The query is rebuilt from the current filter each time, so a reload always reflects the last
    // Filtrele or Filtre Kaldır.
    const SqlText sql = KasaHrkListeSorgusu(filtre);
    TableBr->setStatement(m_db, sql.text(), sql.binds);
    TableBr->open();
    KolonlariAyarla(dbgridbr);
    // The first row is current by default. A positive konum selects the last loaded row whose
    // HRKNO matches, so for a transfer's two rows the later one in TARIH, HRKNO order is chosen.
    // Only rows already fetched are searched.
    int satir = TableBr->rowCount() > 0 ? 0 : -1;
    for (int r = 0; konum > 0 && r < TableBr->rowCount(); ++r)
        if (TableBr->deger(r, QStringLiteral("HRKNO")).toDouble() == konum)
            satir = r;
    if (satir >= 0)
        dbgridbr->setCurrentIndex(TableBr->index(satir, 0));
    // The label shows the total row count from the model's totals, not only the fetched rows.
    LblSayi->setText(FormatMoney(double(TableBr->totals({}).count), QStringLiteral("#,#")));
}

namespace {

// "Tipi" items and their conditions, in the list's order.
const QList<QPair<const char*, const char*>>& kasaTipKosullari()
{
    // Own kinds are matched by HRK_TURU alone. Mirror rows (kind w) are split by TIP (B brings
    // money in, A takes it out) and by REF_TIP, the source: C cash voucher, E cheque/note, B bank.
    static const QList<QPair<const char*, const char*>> k{
        {"Kasa Açılış (Borç)", "(HRK_TURU='I')"},
        {"Kasa Açılış (Alacak)", "(HRK_TURU='A')"},
        {"Kasa Virman (Borç)", "(HRK_TURU='B')"},
        {"Kasa Virman (Alacak)", "(HRK_TURU='V')"},
        {"Nakit Tahsilat", "(HRK_TURU='w') AND (TIP='B')  AND (REF_TIP='C')"},
        {"Çek/Senet Hrk.Tahsil", "(HRK_TURU='w') AND (TIP='B')  AND (REF_TIP='E')"},
        {"Bankadan Çekilen", "(HRK_TURU='w') AND (TIP='B')  AND (REF_TIP='B')"},
        {"Nakit Ödeme", "(HRK_TURU='w') AND (TIP='A')  AND (REF_TIP='C')"},
        {"Çek/Senet Hrk.Ödeme", "(HRK_TURU='w') AND (TIP='A')  AND (REF_TIP='E')"},
        {"Bankaya Yatırılan", "(HRK_TURU='w') AND (TIP='A')  AND (REF_TIP='B')"},
    };
    return k;
}

} // namespace

// Item 0 "Tümü" means no kind condition, so combo index i ≥ 1 matches kasaTipKosullari()[i-1];
// KasaHrkListeSorgusu and BtnFiltreleClick rely on this offset.
QStringList KasaHrkTipleri()
{
    QStringList t{QStringLiteral("Tümü")};
    for (const auto& [baslik, kosul] : kasaTipKosullari())
        t << QString::fromUtf8(baslik);
    return t;
}

SqlText KasaHrkListeSorgusu(const KasaHrkFiltresi& f)
{
    SqlText t;
    t.lines << QStringLiteral("SELECT TARIH, HRKNO, BELGE_NO, KASAKOD, KARSIKOD, HRK_TURU, TUTAR, TIP, TUTAR_USD, "
                              "TUTAR_DVZ, PARA_BAZ, DOVIZ_KOD, FIS_NO, REF_TIP, SIRANO, REFAYRTIP, ACIKLAMA, "
                              "ACIKLAMA1, TL_USDEGER, TL_KURDEGER")
            << QStringLiteral("FROM KASAHRKT WHERE 1=1");
    // The kind conditions are fixed texts; only typed values are bound.
    if (f.tip > 0 && f.tip <= kasaTipKosullari().size())
        t.lines << QStringLiteral("AND ") + QString::fromLatin1(kasaTipKosullari()[f.tip - 1].second);
    // The box codes are compared exactly after trimming; a blank field adds no condition.
    if (!f.karsiKod.trimmed().isEmpty()) {
        t.lines << QStringLiteral("AND (KARSIKOD=:KARSI)");
        t.binds.insert(QStringLiteral("KARSI"), f.karsiKod.trimmed());
    }
    if (!f.kasaKod.trimmed().isEmpty()) {
        t.lines << QStringLiteral("AND (KASAKOD=:KASA)");
        t.binds.insert(QStringLiteral("KASA"), f.kasaKod.trimmed());
    }
    if (f.ilk.isValid()) {
        t.lines << QStringLiteral("AND (TARIH>=:ILK)");
        // The range starts at midnight of the first day, so rows stored with a time of day still
        // count.
        t.binds.insert(QStringLiteral("ILK"), QDateTime(f.ilk, QTime(0, 0)));
    }
    if (f.son.isValid()) {
        // Half-open: the whole last day counts.
        t.lines << QStringLiteral("AND (TARIH<:SON)");
        t.binds.insert(QStringLiteral("SON"), GunSonuSiniri(f.son));
    }
    // Date then number: a transfer's two rows, which share a number, sort next to each other
    // within a day.
    t.lines << QStringLiteral("ORDER BY TARIH, HRKNO");
    return t;
}

QWidget* TFormKasaHrkBr::kurFiltre()
{
    auto* ust = new QWidget(this);
    auto* h = new QHBoxLayout(ust);
    h->setContentsMargins(0, 0, 0, 0);
    EditAraHrkNo = new QLineEdit(ust);
    EditAraHrkNo->setObjectName(QStringLiteral("EditAraHrkNo"));
    EditAraTarih = new TTarihEdit(ust);
    EditAraTarih->setObjectName(QStringLiteral("EditAraTarih"));
    EditAraTarih->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    // The date search starts on today's date; Enter in that field jumps to the first row of that
    // day.
    EditAraTarih->setDate(QDate::currentDate());
    EnterIle(EditAraTarih, [this] { AraTarihEnter(); });
    OklarListeyiGezer(EditAraHrkNo, dbgridbr);
    auto* ara = new QFormLayout;
    ara->addRow(QStringLiteral("Aranan Hrk.No"), EditAraHrkNo);
    ara->addRow(QStringLiteral("Aranan Tarih"), EditAraTarih);
    h->addLayout(ara);

    auto* kutu = new QGroupBox(QStringLiteral("Filtre"), ust);
    auto* g = new QGridLayout(kutu);
    CbTipi = new QComboBox(kutu);
    CbTipi->setObjectName(QStringLiteral("CbTipi"));
    CbTipi->addItems(KasaHrkTipleri());
    EditKarsiKod = new QLineEdit(kutu);
    EditKarsiKod->setObjectName(QStringLiteral("EditKarsiKod"));
    EditKasaKod = new QLineEdit(kutu);
    EditKasaKod->setObjectName(QStringLiteral("EditKasaKod"));
    // The range's days start blank: no day, no bound.
    auto* ilk = new TTarihEdit(kutu);
    auto* son = new TTarihEdit(kutu);
    // Both range days start blank. BtnFiltreleClick treats a day equal to the edit's minimum date
    // as blank.
    for (TTarihEdit* d : {ilk, son}) {
        d->setBosOlabilir(true);
        d->temizle();
    }
    EditIlk = ilk;
    EditSon = son;
    EditIlk->setObjectName(QStringLiteral("EditIlk"));
    EditSon->setObjectName(QStringLiteral("EditSon"));
    BtnFiltrele = KomutDugmesi(kutu, "BtnFiltrele", QStringLiteral("Filtrele"));
    BtnFiltreKaldir = KomutDugmesi(kutu, "BtnFiltreKaldir", QStringLiteral("&Filtre Kaldır"));
    g->addWidget(new QLabel(QStringLiteral("Tipi"), kutu), 0, 0);
    g->addWidget(CbTipi, 1, 0);
    g->addWidget(new QLabel(QStringLiteral("Karşı Hrk.Kodu"), kutu), 0, 1);
    g->addWidget(EditKarsiKod, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Kasa Kodu"), kutu), 0, 2);
    g->addWidget(EditKasaKod, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Hareket Tarihleri"), kutu), 0, 3, 1, 2);
    g->addWidget(EditIlk, 1, 3);
    g->addWidget(EditSon, 1, 4);
    g->addWidget(BtnFiltrele, 1, 5);
    g->addWidget(BtnFiltreKaldir, 1, 6);
    h->addWidget(kutu, 1);

    connect(EditAraHrkNo, &QLineEdit::returnPressed, this, Guarded(this, &TFormKasaHrkBr::AraHrkNoEnter));
    connect(BtnFiltrele, &QPushButton::clicked, this, Guarded(this, &TFormKasaHrkBr::BtnFiltreleClick));
    connect(BtnFiltreKaldir, &QPushButton::clicked, this, Guarded(this, &TFormKasaHrkBr::BtnFiltreKaldirClick));
    return ust;
}

void TFormKasaHrkBr::BtnFiltreleClick()
{
    // The combo index is stored as is, with 0 meaning all kinds, as KasaHrkListeSorgusu expects.
    filtre.tip = CbTipi->currentIndex();
    filtre.karsiKod = EditKarsiKod->text();
    filtre.kasaKod = EditKasaKod->text();
    // A day left at its minimum becomes an invalid QDate, so no bound is added for it.
    filtre.ilk = EditIlk->date() == EditIlk->minimumDate() ? QDate() : EditIlk->date();
    filtre.son = EditSon->date() == EditSon->minimumDate() ? QDate() : EditSon->date();
    // The reload keeps the current movement selected when it is still in the filtered list.
    listeyiAc(currentNo());
}

void TFormKasaHrkBr::BtnFiltreKaldirClick()
{
    CbTipi->setCurrentIndex(0);
    EditKarsiKod->clear();
    EditKasaKod->clear();
    // Setting the minimum date is how a range day is made blank again.
    EditIlk->setDate(EditIlk->minimumDate());
    EditSon->setDate(EditSon->minimumDate());
    filtre = {};
    listeyiAc(currentNo());
}

double TFormKasaHrkBr::currentNo() const
{
    const int r = dbgridbr->currentIndex().row();
    // -1 when no row is current; listeyiAc does not search for a konum ≤ 0 and falls back to the
    // first row.
    return r < 0 ? -1 : TableBr->deger(r, QStringLiteral("HRKNO")).toDouble();
}

bool TFormKasaHrkBr::konumlan(const QString& kolon, const std::function<bool(const QVariant&)>& uyar)
{
    // Scans from the top and fetches the next page whenever the scan passes the loaded rows, so a
    // match beyond the first page is still found. Selects the first match; returns false after the
    // last row.
    for (int r = 0;; ++r) {
        if (r >= TableBr->rowCount() && TableBr->canFetchMore())
            TableBr->fetchMore();
        if (r >= TableBr->rowCount())
            return false;
        if (uyar(TableBr->deger(r, kolon))) {
            dbgridbr->setCurrentIndex(TableBr->index(r, 0));
            return true;
        }
    }
}

void TFormKasaHrkBr::AraHrkNoEnter()
{
    bool ok = false;
    // The whole trimmed text must be a number; for example "12a" is refused with a warning and no
    // search is made.
    const double no = EditAraHrkNo->text().trimmed().toDouble(&ok);
    if (!ok) {
        ShowWarning(QStringLiteral("\"%1\" geçerli bir sayı değil.").arg(EditAraHrkNo->text()));
        return;
    }
    // A number that is not found leaves the selection where it was, with no message.
    konumlan(QStringLiteral("HRKNO"), [no](const QVariant& v) { return v.toDouble() == no; });
}

void TFormKasaHrkBr::AraTarihEnter()
{
    const QDate gun = EditAraTarih->date();
    // The list is ordered by date, so this selects the first movement of that day.
    konumlan(QStringLiteral("TARIH"), [gun](const QVariant& v) { return Query::toDate(v) == gun; });
}

void TFormKasaHrkBr::yeniHareket(QChar tur)
{
    // A new movement first asks for its box; cancelling the picker abandons it.
    const QString kasa = KasaSec(m_ctx, 1, this);
    if (kasa.isEmpty())
        return;
    // hrkNo -1 opens an empty movement of the chosen kind dated on the server's today; a positive
    // return is the saved number, which the list is reopened on.
    const double no = KasaHrkGir(m_ctx, QChar(), tur, kasa, -1, ServerToday(m_db), this);
    if (no > 0)
        listeyiAc(no);
}

void TFormKasaHrkBr::btnEditClick()
{
    const int r = dbgridbr->currentIndex().row();
    // Only own movements (REF_TIP w) are opened here; mirror rows belong to the documents that
    // wrote them.
    if (r < 0 || TableBr->deger(r, QStringLiteral("REF_TIP")).toString() != QLatin1String("w"))
        return;
    const QString tur = TableBr->deger(r, QStringLiteral("HRK_TURU")).toString();
    const double no = TableBr->deger(r, QStringLiteral("HRKNO")).toDouble();
    // The kind is passed with the number because a number alone can repeat between rows.
    KasaHrkGir(m_ctx, QChar(), tur.isEmpty() ? QChar() : tur.at(0), TableBr->deger(r, QStringLiteral("KASAKOD")).toString(),
               no, Query::toDate(TableBr->deger(r, QStringLiteral("TARIH"))), this);
    // The list is reloaded even after a cancel, and stays on the same number.
    listeyiAc(no);
}

void TFormKasaHrkBr::btnDeleteClick()
{
    const int r = dbgridbr->currentIndex().row();
    if (r < 0)
        return;
    // First check from the row's own values (voucher mark, source); KasaHareketSil locks the rows
    // and checks again.
    if (const auto m = KasaHareketSilKontrol(TableBr->deger(r, QStringLiteral("FIS_NO")),
                                             TableBr->deger(r, QStringLiteral("REF_TIP")).toString())) {
        ShowWarning(*m);
        return;
    }
    if (AskYesNoCancel(QStringLiteral("Kayıt Silinsin mi?")) != MsgYes)
        return;
    KasaHareketSil(m_ctx, m_db, TableBr->deger(r, QStringLiteral("HRKNO")).toDouble());
    listeyiAc();
    // The previous row becomes current, if the reloaded list still reaches that far.
    if (r > 0 && r - 1 < TableBr->rowCount())
        dbgridbr->setCurrentIndex(TableBr->index(r - 1, 0));
}

// A positive hrkNo opens the stored movement of that number and kind and needs the change right;
// otherwise a new movement is prepared and needs the add right. Returns the saved HRKNO, or 0 when
// refused, not found or cancelled.
double KasaHrkGir(SessionContext& ctx, QChar tip, QChar hrkTuru, const QString& kasaKod, double hrkNo,
                  const QDate& tarih, QWidget* parent)
{
    const QString& hak = ctx.AktifKullanici.diger21;
    KasaHareketi h;
    if (hrkNo > 0) {
        if (!RightChanges(hak))
            return 0;
        const auto okunan = KasaHareketOku(ctx.Database1, hrkNo, hrkTuru);
        if (!okunan)
            return 0;
        h = *okunan;
    } else {
        if (!RightAdds(hak))
            return 0;
        h.TARIH = tarih.isValid() ? tarih : ServerToday(ctx.Database1);
        h.HRK_TURU = hrkTuru;
        h.KASAKOD = kasaKod;
        h.DOVIZ_KOD = ctx.YerelPara;
        // A new movement starts in the local currency with rate 1, which KasaTutarHesapla treats
        // as no rate given.
        h.TL_KURDEGER = 1;
    }
    Q_UNUSED(tip);
    TFormKasaHrkYaz f(ctx, h, parent);
    return f.exec() == QDialog::Accepted ? f.sonuc : 0;
}

double KasaHrkSec(SessionContext& ctx, int mode, QWidget* parent)
{
    TFormKasaHrkBr f(ctx, mode, parent);
    // -1 on cancel, so 0 is never mistaken for a pick.
    return f.exec() == QDialog::Accepted ? f.SEC : -1;
}

} // namespace tornaly::accounts
