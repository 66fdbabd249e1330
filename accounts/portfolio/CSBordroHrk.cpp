/*
 * Enters the lines of a cheque and promissory-note slip (CSBordro). The slip form shows m_bordro's
 * lines in a grid, each line carrying its paper's card. Lines are added three ways: a new paper
 * through the card dialog TFormCekSenet, papers already in the portfolio through the bulk dialog
 * TFormCSAktar, and a series copied from one line through TFormSiraCS. Edits change m_bordro and
 * mark the form changed; saving writes a copy of the slip and then passes the committed slip to
 * accounting. BordroAc, BordroHrkGir and CSFaturaOdeme open the form and return its A_KODU when it
 * is accepted, else 0.
 */
#include "accounts/portfolio/CSBordroHrk.h"
#include "db/Dialect.h"
#include "company/Kilit.h"
#include "accounts/portfolio/CSFormAlanlari.h"
#include "accounts/portfolio/CSKart.h"
#include "accounts/portfolio/CSBordroYaz.h"
#include "controls/FormKomutlari.h"
#include "controls/KayitliKod.h"
#include "controls/KolonUzunlugu.h"
#include "controls/Siralama.h"
#include "report/RaporCikti.h"
#include "report/ReportDesigner.h"
#include "services/KurBul.h"
#include "currency/dovizk.h"

#include "accounts/bank/BankaTablo.h"
#include "accounts/bank/BrBanka.h"
#include "accounts/cards/BrCari.h"
#include "accounts/cash/KasaBr.h"
#include "services/MuhasebeHesapSec.h"
#include "accounts/ui/ListeModeli.h"
#include "context/User.h"
#include "controls/TarihEdit.h"
#include "guard/FormGuard.h"
#include "controls/KodAlani.h"
#include "services/CentralServices.h"
#include "guard/IslemReddi.h"
#include "controls/SayiAlani.h"
#include "messages/Messages.h"
#include "money/Money.h"
#include "sql/SqlHelpers.h"
#include "util/Utf8.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelection>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>
#include <memory>

namespace tornaly::accounts {

using text::S;

// Helpers of this file; named, so that sources compiled together keep them apart.
namespace csFormIc {

// Captions the add button for slip kinds 0, 1, 6 and 7. Other kinds get an empty caption, which
// hides that button on the slip form.
QString ekleBasligi(QChar bTur)
{
    switch (bTur.unicode()) {
    case '0': return S("Müşteri Çeki Ekle");
    case '1': return S("Kendi Çekimizi Ekle");
    case '6': return S("Müşteri Senedi Ekle");
    case '7': return S("Kendi Senedimizi Ekle");
    default: return {};
    }
}

// Title of the card dialog for the slip kind; kinds without their own title use the general card
// title.
QString kartBasligi(QChar bTur)
{
    switch (bTur.unicode()) {
    case '0': return S("Müşteri Çeki Girişi");
    case '1': return S("Firmamızın Çek Çıkışı");
    case '6': return S("Senet Girişi");
    case '7': return S("Cari Hesaba Senedimizin Çıkışı");
    default: return S("Çek Senet Kartı");
    }
}

} // namespace csFormIc
using namespace csFormIc;

// Builds the fields both card screens share. The account code is always read-only, and the
// due-date widget comes from the caller's factory so the caller keeps hold of it. `salt` makes the
// amounts and the currency read-only. The local amount is shown only when the card has one, so a
// card without it stays blank instead of showing 0; the dollar and currency amounts are always
// shown.
void csFormIc::KurCSKartAlanlari(CSKartAlanlari& a, QWidget* parent, QFormLayout* f, const std::function<QWidget*()>& vade,
                                 const CSKartBilgisi& k, bool salt)
{
    const auto kutu = [&](QLineEdit*& e, const char* ad, const QString& baslik, const QString& deger, bool saltMi) {
        e = alan(parent, ad, saltMi);
        e->setText(deger);
        f->addRow(baslik, e);
    };
    kutu(a.EditCariKod, "EditCariKod", S("Cari Kodu"), k.CARIKOD, true);
    kutu(a.EditBorclusu, "EditBorclusu", S("Borçlusu"), k.BORCLUSU, false);
    kutu(a.EditSeriNo, "EditSeriNo", S("Seri No"), k.SERI_NO, false);
    f->addRow(S("Vade"), vade());
    kutu(a.EditTutar, "EditTutar", S("Tutar"), QString(), salt);
    SayiOkur(a.EditTutar);
    if (k.tutarVar)
        paraGoster(a.EditTutar, k.TUTAR);
    kutu(a.EditTutarUsd, "EditTutarUsd", S("$ Tutar"), QString(), salt);
    SayiOkur(a.EditTutarUsd);
    paraGoster(a.EditTutarUsd, k.TUTAR_USD);
    kutu(a.EditTutarDvz, "EditTutarDvz", S("Dvz Tutar"), QString(), salt);
    SayiOkur(a.EditTutarDvz);
    paraGoster(a.EditTutarDvz, k.TUTAR_DOVIZ);
    kutu(a.EditDoviz, "EditDoviz", S("Döviz"), k.DOVIZ_KOD, salt);
}

// Builds the cheque and note panels, of which only one is visible: the note panel when CS_TIP is
// E, the cheque panel otherwise. The bank code is filled only through its picker button.
void csFormIc::KurCSKartPanelleri(CSKartAlanlari& a, QWidget* parent, const CSKartBilgisi& k, const Db& db)
{
    a.PanelCek = new QGroupBox(S("Çek Bilgileri"), parent);
    a.PanelCek->setObjectName(S("PanelCek"));
    auto* cf = new QFormLayout(a.PanelCek);
    a.EditBankaKod = alan(a.PanelCek, "EditBankaKod", true);
    a.EditBankaKod->setText(k.BANKA_KOD);
    a.BtnBankaSec = KomutDugmesi(a.PanelCek, "BtnBankaSec", S("Seç"));
    auto* bs = new QHBoxLayout;
    bs->addWidget(a.EditBankaKod);
    bs->addWidget(a.BtnBankaSec);
    cf->addRow(S("Banka Kodu"), bs);
    // Adds a row to the group's form layout, so each group needs its QFormLayout before its first
    // row is added.
    const auto satir = [](QGroupBox* g, const char* ad, const QString& baslik, const QString& deger) {
        QLineEdit* e = alan(g, ad);
        e->setText(deger);
        static_cast<QFormLayout*>(g->layout())->addRow(baslik, e);
        return e;
    };
    a.EditBankaAdi = satir(a.PanelCek, "EditBankaAdi", S("Banka Adı"), k.BANKA_ADI);
    a.EditHesapNo = satir(a.PanelCek, "EditHesapNo", S("Hesap No"), k.HESAP_NO);
    a.EditMuhabir = satir(a.PanelCek, "EditMuhabir", S("Muhabir Şube"), k.MUHABIR);
    a.EditKesideYer = satir(a.PanelCek, "EditKesideYer", S("Keşide Yeri"), k.KESIDEYER);
    a.PanelSenet = new QGroupBox(S("Senet Bilgileri"), parent);
    a.PanelSenet->setObjectName(S("PanelSenet"));
    // The note panel's layout is made here so that the row helper finds it.
    new QFormLayout(a.PanelSenet);
    a.EditPul = satir(a.PanelSenet, "EditPul", S("Pul"), QString());
    paraGoster(a.EditPul, k.PUL);
    a.EditKefil1 = satir(a.PanelSenet, "EditKefil1", S("Kefil 1"), k.KEFIL_1);
    a.EditKefil2 = satir(a.PanelSenet, "EditKefil2", S("Kefil 2"), k.KEFIL_2);
    const bool senet = k.CS_TIP == QLatin1String("E");
    a.PanelCek->setVisible(!senet);
    a.PanelSenet->setVisible(senet);
    // Limits each text field to the length of its CSKART column.
    KolonaSigdir(db, S("CSKART"),
                 {{a.EditCariKod, "CARIKOD"}, {a.EditBorclusu, "BORCLUSU"}, {a.EditSeriNo, "SERI_NO"},
                  {a.EditDoviz, "DOVIZ_KOD"}, {a.EditBankaKod, "BANKA_KOD"}, {a.EditBankaAdi, "BANKA_ADI"},
                  {a.EditHesapNo, "HESAP_NO"}, {a.EditMuhabir, "MUHABIR"}, {a.EditKesideYer, "KESIDEYER"},
                  {a.EditKefil1, "KEFIL_1"}, {a.EditKefil2, "KEFIL_2"}});
}

// ---- card dialog --------------------------------------------------------------------

TFormCekSenet::TFormCekSenet(SessionContext& ctx, const CSSatir& satir, const QDate& bordroTarihi, QChar bTur,
                             const QString& baslik, QWidget* parent)
    : KartDiyalogu(parent), m_ctx(ctx), m_db(ctx.Database1), m_satir(satir), m_bordroTarihi(bordroTarihi), m_bTur(bTur)
{
    // The card dialog works on its own copy of the line, m_satir. The caller reads the edited line
    // back only after acceptance, so a cancelled dialog changes nothing.
    setObjectName(S("FormCekSenet"));
    setWindowTitle(S("Çek Senet Kartı"));
    const CSKartBilgisi& k = satir.kart;
    auto* lay = new QVBoxLayout(this);
    auto* ust = new QLabel(baslik, this);
    ust->setObjectName(S("LblBaslik"));
    lay->addWidget(ust);
    auto* f = new QFormLayout;
    // A new paper has no portfolio number yet and shows an empty label.
    auto* no = new QLabel(k.PORTFOYNO > 0 ? QString::number(qRound64(k.PORTFOYNO)) : QString(), this);
    no->setObjectName(S("LblPortfoyNo"));
    f->addRow(S("Portföy No"), no);
    // The factory also stores the due-date widget in EditVade, which alanlariOku reads later.
    KurCSKartAlanlari(*this, this, f, [&] { return EditVade = tarihAlani(this, "EditVade", k.VADETARIH); }, k, false);
    // The rates the amounts are converted with; "Ara" picks one in the rates window.
    const auto kurSatiri = [&](QLineEdit*& e, QPushButton*& ara, const char* ad, const char* araAd, const QString& baslik,
                               double deger) {
        e = alan(this, ad);
        SayiOkur(e);
        e->setText(kurMetni(deger));
        ara = KomutDugmesi(this, araAd, S("Ara"));
        auto* h = new QHBoxLayout;
        h->addWidget(e, 1);
        h->addWidget(ara);
        f->addRow(baslik, h);
    };
    // The currency rate and the dollar rate each get a field and an "Ara" button that picks from
    // the rates window.
    kurSatiri(EditKurDeger, BtnKurAra, "EditKurDeger", "BtnKurAra", S("Döviz Kuru"), k.TL_KURDEGER);
    kurSatiri(EditUsdKur, BtnUsdKurAra, "EditUsdKur", "BtnUsdKurAra", S("USD Kuru"), k.TL_USDEGER);
    ComboParaBaz = new QComboBox(this);
    ComboParaBaz->setObjectName(S("ComboParaBaz"));
    // The items show the base caption and keep the base letter as data; the first letter of that
    // data is what the conversion runs on.
    for (const auto& [baslik, harf] : paraBazlari(m_ctx))
        ComboParaBaz->addItem(baslik, harf);
    KayitliKoduGoster(ComboParaBaz, k.PARA_BAZ);
    // Remembers the base the card is in, so that a refused conversion can put the combo back.
    m_baz = ComboParaBaz->currentData().toString();
    f->addRow(S("H.Baz"), ComboParaBaz);
    LblGerekliPul = new QLabel(this);
    LblGerekliPul->setObjectName(S("LblGerekliPul"));
    f->addRow(S("Gerekli Pul"), LblGerekliPul);
    lay->addLayout(f);

    KurCSKartPanelleri(*this, this, k, m_db);
    lay->addWidget(PanelCek);
    lay->addWidget(PanelSenet);
    // Only the firm's own papers are drawn on one of its bank accounts.
    BtnBankaSec->setEnabled(k.SAHIP != QLatin1String("M"));

    auto* d = new QHBoxLayout;
    BtnSakla = KomutDugmesi(this, "BtnSakla", S("&Sakla"));
    BtnVazgec = KomutDugmesi(this, "BtnVazgec", S("&Vazgeç"));
    d->addStretch();
    d->addWidget(BtnSakla);
    d->addWidget(BtnVazgec);
    lay->addLayout(d);
    connect(BtnSakla, &QPushButton::clicked, this, Guarded(this, &TFormCekSenet::BtnSaklaClick));
    connect(BtnBankaSec, &QPushButton::clicked, this, Guarded(this, &TFormCekSenet::BtnBankaSecClick));
    connect(BtnVazgec, &QPushButton::clicked, this, &QDialog::reject); // unguarded: ui only
    // Leaving an amount the clerk typed makes it the base the other two
    // follow. A field only passed through (Tab, Enter), or filled by the
    // card itself, changes nothing: the base never moves by itself.
    const auto yazildiysa = [this](QLineEdit* e, auto islem) {
        connect(e, &QLineEdit::editingFinished, this, Guarded([e, islem] {
                    if (e->isModified())
                        islem();
                }));
    };
    yazildiysa(EditTutar, [this] { tutarlariHesapla(QLatin1Char('T')); });
    yazildiysa(EditTutarUsd, [this] { tutarlariHesapla(QLatin1Char('U')); });
    yazildiysa(EditTutarDvz, [this] { tutarlariHesapla(QLatin1Char('D')); });
    yazildiysa(EditDoviz, [this] { dovizDegisti(); });
    setMinimumWidth(440);
    // A rate or the base changed: the amounts follow with the base chosen.
    const auto bazaGore = [this] { tutarlariHesapla(ComboParaBaz->currentData().toString().at(0)); };
    // A typed rate converts again from the base currently chosen, so the combo's data must not be
    // empty when this runs.
    yazildiysa(EditKurDeger, bazaGore);
    yazildiysa(EditUsdKur, bazaGore);
    connect(ComboParaBaz, &QComboBox::activated, this, Guarded(bazaGore));
    // The currency-rate search is skipped for an empty or local currency, whose rate is 1.
    connect(BtnKurAra, &QPushButton::clicked, this, Guarded([this] {
                const QString d = EditDoviz->text().trimmed();
                if (!d.isEmpty() && !YerelParaMi(m_ctx, d))
                    kurSecildi(false, DovizKuruSec(m_ctx, d));
            }));
    connect(BtnUsdKurAra, &QPushButton::clicked, this,
            Guarded([this] { kurSecildi(true, DovizKuruSec(m_ctx, S("USD"))); }));
}

QDate TFormCekSenet::kurTarihi() const
{
    // An opening card (no slip kind) converts at today's rates.
    return m_bTur.isNull() ? ServerToday(m_db) : m_bordroTarihi;
}

// Settles a typed currency. The flag is cleared first, so that bekleyenleriHesapla does not run
// this twice.
void TFormCekSenet::dovizDegisti()
{
    EditDoviz->setModified(false);
    const QString d = EditDoviz->text().trimmed();
    const bool dovizli = !d.isEmpty() && !YerelParaMi(m_ctx, d);
    // The new currency's own rate of the day; none found leaves the field empty to be typed.
    const double kur = dovizli ? KurBul(m_ctx, m_db, d, 2, kurTarihi()).value_or(0.0) : 1.0;
    // For a foreign currency without a rate for the day, 0 is shown and the conversion below is
    // left to refuse it.
    EditKurDeger->setText(kurMetni(kur));
    const QChar baz = dovizli ? QLatin1Char('D') : QLatin1Char('T');
    // A foreign currency switches the base to D and a local one to T. findData's -1 for an absent
    // letter falls back to the first item.
    ComboParaBaz->setCurrentIndex(qMax(0, ComboParaBaz->findData(QString(baz))));
    tutarlariHesapla(baz);
}

void TFormCekSenet::kurSecildi(bool usd, double kur)
{
    if (kur < 0)
        return; // the rates window was closed without a choice
    (usd ? EditUsdKur : EditKurDeger)->setText(kurMetni(kur));
    // The conversion runs from the base chosen in the combo, with the new rate in place.
    tutarlariHesapla(ComboParaBaz->currentData().toString().at(0));
}

// Converts the card's amounts from base `baz`. The fields are read into the card first, so the
// conversion sees everything typed so far.
void TFormCekSenet::tutarlariHesapla(QChar baz)
{
    alanlariOku();
    // Worked on a copy: a conversion refused for a missing rate leaves the
    // card, its amounts and its base as they were.
    CSKartBilgisi k = m_satir.kart;
    // With base T and no local amount, there is nothing to convert from.
    if (baz == QLatin1Char('T') && !k.tutarVar)
        return;
    k.PARA_BAZ = QString(baz);
    double pul = 0;
    try {
        // Gives the stamp duty the amount needs, shown under "Gerekli Pul".
        pul = CSTutarHesapla(m_ctx, m_db, k, kurTarihi());
    } catch (...) {
        // The combo is put back with its signals blocked. The card's base is restored as well,
        // because alanlariOku has just copied the combo's new base into it.
        const QSignalBlocker b(ComboParaBaz);
        ComboParaBaz->setCurrentIndex(qMax(0, ComboParaBaz->findData(m_baz)));
        m_satir.kart.PARA_BAZ = m_baz;
        throw;
    }
    k.tutarVar = true;
    m_satir.kart = k;
    m_baz = k.PARA_BAZ;
    // Signals are blocked while the results are written back, so that redisplaying fires none of
    // the handlers above.
    const QSignalBlocker b1(EditTutar), b2(EditTutarUsd), b3(EditTutarDvz), b4(EditKurDeger), b5(EditUsdKur),
        b6(ComboParaBaz);
    paraGoster(EditTutar, k.TUTAR);
    paraGoster(EditTutarUsd, k.TUTAR_USD);
    paraGoster(EditTutarDvz, k.TUTAR_DOVIZ);
    // Setting the text also clears the rate field's modified flag, so a rate already converted is
    // not converted again on save.
    EditKurDeger->setText(kurMetni(k.TL_KURDEGER));
    EditUsdKur->setText(kurMetni(k.TL_USDEGER));
    KayitliKoduGoster(ComboParaBaz, k.PARA_BAZ);
    LblGerekliPul->setText(para(pul));
}

void TFormCekSenet::alanlariOku()
{
    CSKartBilgisi& k = m_satir.kart;
    k.BORCLUSU = EditBorclusu->text().trimmed();
    k.SERI_NO = EditSeriNo->text().trimmed();
    k.VADETARIH = static_cast<TTarihEdit*>(EditVade)->tarih();
    // The local amount reads as present only when its field holds a number, which tutarlariHesapla
    // checks before converting from T.
    k.TUTAR = sayi(EditTutar, &k.tutarVar);
    k.TUTAR_USD = sayi(EditTutarUsd);
    k.TUTAR_DOVIZ = sayi(EditTutarDvz);
    k.DOVIZ_KOD = EditDoviz->text().trimmed();
    // With no currency, or the local one, the currency amount is the local amount.
    if (k.DOVIZ_KOD.isEmpty() || k.DOVIZ_KOD == m_ctx.YerelPara)
        k.TUTAR_DOVIZ = k.TUTAR;
    k.TL_KURDEGER = sayi(EditKurDeger);
    k.TL_USDEGER = sayi(EditUsdKur);
    k.PARA_BAZ = ComboParaBaz->currentData().toString();
    k.BANKA_KOD = EditBankaKod->text().trimmed();
    k.BANKA_ADI = EditBankaAdi->text().trimmed();
    k.HESAP_NO = EditHesapNo->text().trimmed();
    k.MUHABIR = EditMuhabir->text().trimmed();
    k.KESIDEYER = EditKesideYer->text().trimmed();
    k.PUL = sayi(EditPul);
    k.KEFIL_1 = EditKefil1->text().trimmed();
    k.KEFIL_2 = EditKefil2->text().trimmed();
}

// Applies edits whose editingFinished handler has not run yet. The currency goes first so its rate
// and base are in place, then each typed amount, then the rates.
void TFormCekSenet::bekleyenleriHesapla()
{
    if (EditDoviz->isModified())
        dovizDegisti();
    for (const auto& [e, baz] : {std::pair{EditTutar, 'T'}, std::pair{EditTutarUsd, 'U'}, std::pair{EditTutarDvz, 'D'}})
        if (e->isModified())
            tutarlariHesapla(QLatin1Char(baz));
    if (EditKurDeger->isModified() || EditUsdKur->isModified())
        tutarlariHesapla(ComboParaBaz->currentData().toString().at(0));
}

void TFormCekSenet::BtnSaklaClick()
{
    bekleyenleriHesapla();
    alanlariOku();
    const CSKartBilgisi& k = m_satir.kart;
    // An empty or invalid due date, or one before 1900, is refused.
    if (!k.VADETARIH.isValid() || k.VADETARIH < QDate(1900, 1, 1))
        throw IslemReddi(S("Vade yazılmalıdır!"));
    // A due date before the slip date asks whether to go on; the default answer is No, which keeps
    // the dialog open.
    if (k.VADETARIH < m_bordroTarihi &&
        Messages().show(MsgIcon::Warning, S("Bordro Tarihi Vade Tarihinden Daha Büyük İşleme Devam Edilsin mi?"),
                        MsgYes | MsgNo, MsgNo, {}) != MsgYes)
        return;
    // Card and rate checks run last; a refused check keeps the dialog open with the card as typed.
    CSKartKontrol(k);
    CSKurKontrol(m_ctx, k, kurTarihi());
    // An own cheque's movement stands in its bank account's issued-cheques code.
    if (!k.BANKA_KOD.isEmpty() && !k.HESAP_NO.isEmpty()) {
        // Only when both the bank code and the account number are filled. A bank account with an
        // issued-cheques code puts that code on the line; an empty lookup keeps the line's code.
        const QString kod = SqlLookup(m_db, S("SELECT MUH_KESCEK FROM BANKAYR WHERE (BANKA_KOD=:BKod) AND (HESAP_NO=:HNo)"),
                                      QVariantList{k.BANKA_KOD, k.HESAP_NO})
                                .toString();
        if (!kod.isEmpty())
            m_satir.MUH_KOD = kod;
        // For slip kind 1 with a PARAFAT table, PARAFAT's code replaces the one above, even when
        // it is empty.
        if (m_bTur == QLatin1Char('1') && m_db.dialect().tableExists(m_db, S("PARAFAT")))
            m_satir.MUH_KOD = SqlLookup(m_db, S("SELECT MUH_KESCEK FROM PARAFAT")).toString();
    }
    accept();
}

void TFormCekSenet::BtnBankaSecClick()
{
    // The bank picker is filtered by the paper's currency, or by the local currency when none is
    // typed.
    const QString doviz = EditDoviz->text().trimmed().isEmpty() ? m_ctx.YerelPara : EditDoviz->text().trimmed();
    const TBankParam p = BankaSec(m_ctx, 1, S("1"), doviz, this);
    if (p.BanKodu.isEmpty())
        return;
    EditBankaKod->setText(p.BanKodu);
    EditBankaAdi->setText(p.BankAd);
    EditHesapNo->setText(p.BankHspNo);
    EditMuhabir->setText(p.BSubesi);
}

// ---- bulk dialog ------------------------------------------------------------------------

TFormCSAktar::TFormCSAktar(SessionContext& ctx, QChar bTur, QChar isTur, QWidget* parent) : QDialog(parent)
{
    // Lists the papers that can move to this slip kind and business kind, and lets several be
    // picked.
    setObjectName(S("FormCSAktar"));
    setWindowTitle(S("Toplu Aktarma"));
    // The papers are read once; filtering and sorting work on this list in memory.
    m_kartlar = CSAktarilabilirKartlar(ctx.Database1, bTur, isTur);
    auto* lay = new QVBoxLayout(this);
    auto* fl = new QHBoxLayout;
    EditCariKod = alan(this, "EditCariKod");
    EditBorclusu = alan(this, "EditBorclusu");
    EditBankaAdi = alan(this, "EditBankaAdi");
    EditTutar1 = alan(this, "EditTutar1");
    EditTutar2 = alan(this, "EditTutar2");
    for (QLineEdit* e : {EditTutar1, EditTutar2})
        e->setAlignment(Qt::AlignRight);
    // The due-date bounds may stay empty, meaning no bound, and start cleared.
    const auto vade = [this](const char* ad) {
        auto* t = new TTarihEdit(this);
        t->setObjectName(S(ad));
        t->setBosOlabilir(true);
        t->temizle();
        return t;
    };
    EditVade1 = vade("EditVade1");
    EditVade2 = vade("EditVade2");
    BtnFiltrele = KomutDugmesi(this, "BtnFiltrele", S("Filtrele"));
    BtnFiltreKaldir = KomutDugmesi(this, "BtnFiltreKaldir", S("Filtre Kaldır"));
    fl->addWidget(new QLabel(S("Cari Kodu"), this));
    fl->addWidget(EditCariKod);
    fl->addWidget(new QLabel(S("Borçlusu"), this));
    fl->addWidget(EditBorclusu);
    fl->addWidget(new QLabel(S("Banka Adı"), this));
    fl->addWidget(EditBankaAdi);
    lay->addLayout(fl);
    auto* fl2 = new QHBoxLayout;
    fl2->addWidget(new QLabel(S("Tutar Aralığı"), this));
    fl2->addWidget(EditTutar1);
    fl2->addWidget(EditTutar2);
    fl2->addWidget(new QLabel(S("VadeTrh.leri"), this));
    fl2->addWidget(EditVade1);
    fl2->addWidget(EditVade2);
    fl2->addWidget(BtnFiltrele);
    fl2->addWidget(BtnFiltreKaldir);
    lay->addLayout(fl2);
    Grid = BankaTablosu(this, "Grid",
                        {S("Portföy No"), S("Seri No"), S("Cari Kodu"), S("Vade"), S("Tutarı"), S("Tutar $"),
                         S("Tutar Dvz"), S("Döviz"), S("Borçlusu/Alacaklısı"), S("K.Bordro No"), S("Keşide Yeri"),
                         S("H.Baz"), S("Son Durumu")});
    Grid->setSelectionMode(QAbstractItemView::MultiSelection);
    // The papers and the ones picked among them move with their rows: the
    // picked ones are noted as the header is pressed, before the rows move.
    const auto secililer = std::make_shared<QSet<double>>();
    connect(Grid->horizontalHeader(), &QHeaderView::sectionPressed, this, Guarded([this, secililer] {
                secililer->clear();
                for (const CSKartBilgisi& k : secilenler())
                    *secililer << k.PORTFOYNO;
            }));
    // After the grid is sorted, the shown papers are put in the new row order and the picked ones
    // are selected again by portfolio number.
    SiralanabilirYap(Grid, [this, secililer](const QList<int>& eskiSira) {
        SirayaKoy(m_gorunen, eskiSira);
        QItemSelection yeni;
        for (int r = 0; r < m_gorunen.size(); ++r)
            if (secililer->contains(m_gorunen.at(r).PORTFOYNO))
                yeni.select(Grid->model()->index(r, 0), Grid->model()->index(r, Grid->columnCount() - 1));
        Grid->selectionModel()->select(yeni, QItemSelectionModel::ClearAndSelect);
    });
    lay->addWidget(Grid, 1);
    LblSayi = new QLabel(this);
    LblSayi->setObjectName(S("LblSayi"));
    lay->addWidget(LblSayi);
    auto* d = new QHBoxLayout;
    BtnAktar = KomutDugmesi(this, "BtnAktar", S("&Aktar"));
    BtnVazgec = KomutDugmesi(this, "BtnVazgec", S("&Vazgeç"));
    d->addStretch();
    d->addWidget(BtnAktar);
    d->addWidget(BtnVazgec);
    lay->addLayout(d);
    connect(BtnFiltrele, &QPushButton::clicked, this, Guarded(this, &TFormCSAktar::filtrele));
    connect(BtnFiltreKaldir, &QPushButton::clicked, this, Guarded([this] {
                // Clearing every condition shows all papers again.
                for (QLineEdit* e : {EditCariKod, EditBorclusu, EditBankaAdi, EditTutar1, EditTutar2})
                    e->clear();
                EditVade1->temizle();
                EditVade2->temizle();
                filtrele();
            }));
    connect(BtnAktar, &QPushButton::clicked, this, &QDialog::accept);   // unguarded: ui only
    connect(BtnVazgec, &QPushButton::clicked, this, &QDialog::reject); // unguarded: ui only
    filtrele();
    resize(1000, 500);
}

void TFormCSAktar::filtrele()
{
    // Prefix matches as the list's filter takes them, in Turkish case; every filled condition holds at once.
    const auto basliyor = [](const QString& deger, const QString& aranan) {
        // Both sides are uppercased in Turkish case first, so a typed "i" matches "İ".
        return Dialect::turkishUpper(deger).startsWith(Dialect::turkishUpper(aranan));
    };
    const QString cari = EditCariKod->text().trimmed(), borclu = EditBorclusu->text().trimmed();
    const QString banka = EditBankaAdi->text().trimmed();
    // An empty amount field means no bound. Text that is not an amount is refused, and the field
    // gets the focus.
    const auto tutar = [](QLineEdit* e) {
        double v = 0;
        const QString t = e->text().trimmed();
        if (!t.isEmpty() && !ParseMoney(t, &v)) {
            e->setFocus();
            throw IslemReddi(SayiDegilMesaji(t), MsgIcon::Warning);
        }
        return v;
    };
    // A bound of 0 or less is ignored. With 100 and 0, for example, every paper of 100 or more is
    // shown.
    const double enAz = tutar(EditTutar1), enCok = tutar(EditTutar2);
    const QDate vade1 = EditVade1->tarih(), vade2 = EditVade2->tarih();
    m_gorunen.clear();
    // A paper is shown only when every filled condition holds.
    for (const CSKartBilgisi& k : m_kartlar)
        if ((cari.isEmpty() || basliyor(k.CARIKOD, cari)) && (borclu.isEmpty() || basliyor(k.BORCLUSU, borclu)) &&
            (banka.isEmpty() || basliyor(k.BANKA_ADI, banka)) &&
            (enAz <= 0 || k.TUTAR >= enAz) && (enCok <= 0 || k.TUTAR <= enCok) &&
            (!vade1.isValid() || k.VADETARIH >= vade1) && (!vade2.isValid() || k.VADETARIH <= vade2))
            m_gorunen << k;
    // Sorting is dropped before the rows are refilled, so that grid row r shows m_gorunen[r].
    SiralamayiBirak(Grid);
    Grid->setRowCount(0);
    for (const CSKartBilgisi& k : m_gorunen) {
        const int r = Grid->rowCount();
        Grid->insertRow(r);
        int c = 0;
        BankaHucre(Grid, r, c++, QString::number(qRound64(k.PORTFOYNO)), true);
        BankaHucre(Grid, r, c++, k.SERI_NO);
        BankaHucre(Grid, r, c++, k.CARIKOD);
        BankaHucre(Grid, r, c++, TarihYazi(k.VADETARIH));
        BankaHucre(Grid, r, c++, para(k.TUTAR), true);
        BankaHucre(Grid, r, c++, para(k.TUTAR_USD), true);
        BankaHucre(Grid, r, c++, para(k.TUTAR_DOVIZ), true);
        BankaHucre(Grid, r, c++, k.DOVIZ_KOD);
        BankaHucre(Grid, r, c++, k.BORCLUSU);
        BankaHucre(Grid, r, c++, QString::number(qRound64(k.BORDRONO)), true);
        BankaHucre(Grid, r, c++, k.KESIDEYER);
        BankaHucre(Grid, r, c++, k.PARA_BAZ);
        // An empty status, owner or type is passed as a null letter.
        BankaHucre(Grid, r, c++,
                   CSDurumBasligi(k.SON_DURUMU.isEmpty() ? QChar() : k.SON_DURUMU.at(0),
                                  k.SAHIP.isEmpty() ? QChar() : k.SAHIP.at(0),
                                  k.CS_TIP.isEmpty() ? QChar() : k.CS_TIP.at(0), CSDurumYeri::Aktarma));
    }
    KolonlariAyarla(Grid);
    // The count is formatted with thousands grouping.
    LblSayi->setText(S("Listedeki Kayıt Sayısı: ") + FormatMoney(double(m_gorunen.size()), S("#,#")));
}

QList<CSKartBilgisi> TFormCSAktar::secilenler() const
{
    QList<CSKartBilgisi> l;
    // Each selected row is mapped to its paper by index; the guard skips any row beyond the list.
    for (const QModelIndex& i : Grid->selectionModel()->selectedRows())
        if (i.row() < m_gorunen.size())
            l << m_gorunen.at(i.row());
    return l;
}

// ---- serial dialog ---------------------------------------------------------------------

TFormSiraCS::TFormSiraCS(QWidget* parent) : QDialog(parent)
{
    // Asks how many papers to copy and how their due dates step, either monthly on a day or every
    // so many days. The answer is kept in sonuc.
    setObjectName(S("FormSiraCS"));
    setWindowTitle(S("Sıra Çek Senet OluşturMA Sorgusu"));
    auto* lay = new QVBoxLayout(this);
    auto* f = new QFormLayout;
    EditAdet = new QSpinBox(this);
    EditAdet->setObjectName(S("EditAdet"));
    // From 0 to 1000 papers; 0 is treated on confirm as no series.
    EditAdet->setRange(0, 1000);
    EditAdet->setValue(1);
    f->addRow(S("Oluşturulacak Adet"), EditAdet);
    lay->addLayout(f);
    auto* g = new QGroupBox(S("Vade Seçenekleri"), this);
    auto* gl = new QGridLayout(g);
    RbAylik = new QRadioButton(S("Her Ayın"), g);
    RbAylik->setObjectName(S("RbAylik"));
    RbAylik->setChecked(true);
    EditGun = new QSpinBox(g);
    EditGun->setObjectName(S("EditGun"));
    EditGun->setRange(0, 31);
    EditGun->setValue(1);
    RbGunAra = new QRadioButton(S("Gün Ara ile"), g);
    RbGunAra->setObjectName(S("RbGunAra"));
    EditAra = new QSpinBox(g);
    EditAra->setObjectName(S("EditAra"));
    EditAra->setRange(0, 500);
    EditAra->setValue(30);
    gl->addWidget(RbAylik, 0, 0);
    gl->addWidget(EditGun, 0, 1);
    gl->addWidget(new QLabel(S(".Günü"), g), 0, 2);
    gl->addWidget(RbGunAra, 1, 0);
    gl->addWidget(EditAra, 1, 1);
    lay->addWidget(g);
    auto* d = new QHBoxLayout;
    BtnOnayla = KomutDugmesi(this, "BtnOnayla", S("&Onayla"));
    BtnVazgec = KomutDugmesi(this, "BtnVazgec", S("&Vazgeç"));
    d->addStretch();
    d->addWidget(BtnOnayla);
    d->addWidget(BtnVazgec);
    lay->addLayout(d);
    connect(BtnOnayla, &QPushButton::clicked, this, Guarded(this, &TFormSiraCS::BtnOnaylaClick));
    connect(BtnVazgec, &QPushButton::clicked, this, Guarded(this, &TFormSiraCS::BtnVazgecClick));
    // The answer starts as "Y" (none), so closing the window any other way leaves no series.
    sonuc.SorguSecStr = S("Y");
}

void TFormSiraCS::BtnOnaylaClick()
{
    // Monthly gives "H" with the day in SorguSecLInt, an interval gives "G" with the days in
    // SorguSecLIntC, and the count is always in SorguSecLInt1. For example, 3 papers on day 15
    // gives H, 15, 3.
    const bool aylik = RbAylik->isChecked();
    sonuc.SorguSecStr = aylik ? S("H") : S("G");
    sonuc.SorguSecLInt1 = EditAdet->value();
    if (aylik)
        sonuc.SorguSecLInt = EditGun->value();
    else
        sonuc.SorguSecLIntC = EditAra->value();
    // A zero count, day or interval turns the answer back to "Y".
    if (EditAdet->value() <= 0 || (aylik ? EditGun->value() : EditAra->value()) <= 0)
        sonuc.SorguSecStr = S("Y");
    accept();
}

void TFormSiraCS::BtnVazgecClick()
{
    sonuc.SorguSecStr = S("Y");
    sonuc.SorguSecLInt = sonuc.SorguSecLInt1 = sonuc.SorguSecLIntC = 0;
    reject();
}

// The dialog's result code is not used; the answer is read from sonuc, where "Y" means no series.
void SiraCekSenetSorgu(TSorgu& sorgu, QWidget* parent)
{
    TFormSiraCS f(parent);
    f.exec();
    sorgu.SorguSecStr = f.sonuc.SorguSecStr;
    sorgu.SorguSecLInt = f.sonuc.SorguSecLInt;
    sorgu.SorguSecLInt1 = f.sonuc.SorguSecLInt1;
    sorgu.SorguSecLIntC = f.sonuc.SorguSecLIntC;
}

// ---- slip form -----------------------------------------------------------------------------

namespace {

using B = TFormCSBordroHrk;

// The slip's columns. The paper's number, due date, amounts, currency and
// rate are its card's, drawn by the form; the line's expense and cash box are
// typed, its codes come from their pickers.
const SatirKolonu<CSSatir> kBordroKolonlari[] = {
    {B::K_PORTFOYNO, "Portföy No"},
    {B::K_VADE, "Vade"},
    {B::K_KESIDEYER, "Keşide Yeri"},
    {B::K_TUTAR, "Tutar"},
    {B::K_TUTAR_USD, "$ Tutar"},
    {B::K_TUTAR_DVZ, "Dvz Tutar"},
    {B::K_DVZ, "Dvz"},
    {B::K_KUR, "Kur.Hsp"},
    {B::K_MASRAF, "Masraf", &CSSatir::MASRAF, {.sifirGorunur = true}},
    {B::K_KASAKOD, "Kasa Kodu", &CSSatir::KASAKOD, {.kural = MetinKurali::Kirp}},
    {B::K_MUH_KOD, "Muh.Kodu", &CSSatir::MUH_KOD, {.salt = true}},
    {B::K_CARIKOD, "Cari Kodu", &CSSatir::CARIKOD, {.salt = true}},
    {B::K_BANK_KOD, "Banka Kodu", &CSSatir::BANK_KOD, {.salt = true}},
    {B::K_HESAP_NO, "Banka Hesap No", &CSSatir::HESAP_NO, {.salt = true}},
    {B::K_CIRO_CKOD, "Ciro C.Kodu", &CSSatir::CIRO_CKOD, {.salt = true}},
};

// Built once on first use and shared by every slip form.
const SatirKolonlari<CSSatir>& bordroKolonlari()
{
    static const SatirKolonlari<CSSatir> k(kBordroKolonlari);
    return k;
}

} // namespace

// The slip form edits its own copy of the slip, m_bordro. A slip without a valid date is dated
// today.
TFormCSBordroHrk::TFormCSBordroHrk(SessionContext& ctx, const CSBordro& bordro, QWidget* parent)
    : BelgeFormu("FormCSBordroHrk", S("Bordro Hareketleri Girişi"), parent), m_ctx(ctx), m_db(ctx.Database1),
      m_bordro(bordro)
{
    if (!m_bordro.BORDROTRH.isValid())
        m_bordro.BORDROTRH = ServerToday(m_db);
    kapanisKurali(Kapanis::Sorar, S("Değişikliği iptal etmek istiyor musunuz?"));
    ust()->addWidget(kurBaslik());
    ust()->addWidget(kurKodPaneli());
    Grid = satirGridiKur("Grid", bordroKolonlari().basliklar());
    Grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    const QChar it = m_bordro.IS_TUR;
    // Expenses are typed only for business kinds 0, 5 and 7.
    Grid->setColumnHidden(K_MASRAF, !(it == QLatin1Char('0') || it == QLatin1Char('5') || it == QLatin1Char('7')));
    // The cash-box column shows only when the slip kind is 4, L or R and the business kind is 1.
    Grid->setColumnHidden(K_KASAKOD, !(QStringLiteral("4LR").contains(m_bordro.B_TUR) && it == QLatin1Char('1')));
    KolonaSigdir(Grid, m_db, S("KASA"), {{K_KASAKOD, "KASAKOD"}});
    kurDugmeler();
    // Double-clicking a code column opens its picker; any other column opens the paper's card.
    connect(Grid, &QTableWidget::cellDoubleClicked, this, Guarded([this](int r, int c) {
                if (!satirKoduSec(r, Kolon(c)))
                    GridDoubleClick(r);
            }));
    // A stored slip dated in the locked period, or posted by a user who may not post it again, keeps its lines.
    if (BelgeKilitli(m_ctx, m_bordro.KAYIT_SURUM != YeniKayitSurumu, m_bordro.BORDROTRH,
                     m_bordro.FIS_NO.toDouble() > 0 && m_ctx.AktifKullanici.diger10 != QLatin1String("Y")))
        satirlariKilitle({BtnEkle, BtnToplu, BtnSira, BtnSatirSil});
    // A slip that already names its counterpart shows that counterpart's name.
    if (CSKodPaneli(m_bordro.B_TUR) && !m_bordro.B_CARIKOD.isEmpty())
        karsiTarafSecildi(m_bordro.B_CARIKOD, m_bordro.B_HSPNO);
    tumunuGoster();
    resize(1240, 600);
}

// Writes an edited cell into its line. A row outside the slip is ignored.
bool TFormCSBordroHrk::hucreDuzenlendi(int row, int kolon, const QString& text)
{
    if (row < 0 || row >= m_bordro.satirlar.size())
        return false;
    // A figure that does not read is refused with its text; the line keeps its value.
    try {
        // A figure that does not read throws; redisplaying the row first puts its old text back.
        if (!hucreyiYaz(bordroKolonlari(), m_bordro.satirlar[row], kolon, text))
            return false;
    } catch (...) {
        satirGoster(row);
        throw;
    }
    satirGoster(row);
    return true;
}

QWidget* TFormCSBordroHrk::kurBaslik()
{
    auto* w = new QGroupBox(this);
    auto* g = new QGridLayout(w);
    LblTur = new QLabel(CSBordroTuruBasligi(m_bordro.B_TUR), w);
    LblTur->setObjectName(S("LblTur"));
    LblIsTur = new QLabel(CSIslemTuruBasligi(m_bordro.B_TUR, m_bordro.IS_TUR), w);
    LblIsTur->setObjectName(S("LblIsTur"));
    auto* tarih = tarihAlani(w, "BordroTarihi", m_bordro.BORDROTRH);
    EditTarih = tarih;
    EditAciklama = alan(w, "EditAciklama");
    KolonaSigdir(EditAciklama, m_ctx.Database1, S("CSBORDRO"), S("ACIKLAMA"));
    EditAciklama->setText(m_bordro.ACIKLAMA);
    connect(EditAciklama, &QLineEdit::textEdited, this, Guarded([this] { setDegisti(); }));
    LblRefNo = new QLabel(m_bordro.BORDRONO > 0 ? QString::number(qRound64(m_bordro.BORDRONO)) : QString(), w);
    LblRefNo->setObjectName(S("LblRefNo"));
    LblFisNo = new QLabel(DisplayText(m_bordro.FIS_NO, true), w);
    LblFisNo->setObjectName(S("LblFisNo"));
    LblToplam = new QLabel(w);
    LblToplam->setObjectName(S("LblToplam"));
    LblOrtVade = new QLabel(w);
    LblOrtVade->setObjectName(S("LblOrtVade"));
    g->addWidget(LblTur, 0, 0, 1, 2);
    g->addWidget(LblIsTur, 0, 2, 1, 2);
    g->addWidget(new QLabel(S("BordroTarihi"), w), 1, 0);
    g->addWidget(tarih, 1, 1);
    g->addWidget(new QLabel(S("Hrk.Ref.No"), w), 1, 2);
    g->addWidget(LblRefNo, 1, 3);
    g->addWidget(new QLabel(S("Muh.Fiş.Ref.No"), w), 1, 4);
    g->addWidget(LblFisNo, 1, 5);
    auto* aciklama = new QLabel(S("Açıklama"), w);
    aciklama->setBuddy(EditAciklama);
    g->addWidget(aciklama, 2, 0);
    g->addWidget(EditAciklama, 2, 1, 1, 3);
    g->addWidget(new QLabel(S("Toplam Tutar"), w), 3, 0);
    g->addWidget(LblToplam, 3, 1);
    g->addWidget(new QLabel(S("Ort.Vade"), w), 3, 2);
    g->addWidget(LblOrtVade, 3, 3);
    // A new slip date is kept at once and the totals are shown again.
    connect(tarih, &QDateEdit::dateChanged, this, Guarded([this, tarih] {
                m_bordro.BORDROTRH = tarih->tarih();
                setDegisti();
                toplamlariGoster();
            }));
    return w;
}

QWidget* TFormCSBordroHrk::kurKodPaneli()
{
    PanelKod = new QGroupBox(this);
    PanelKod->setObjectName(S("PanelKod"));
    auto* l = new QHBoxLayout(PanelKod);
    EditKod = alan(PanelKod, "EditKod", true);
    const FormKomutu<B> kodKomutu[] = {{&B::BtnKodSec, "BtnKodSec", "...", {}, {}, &B::BtnKodSecClick}};
    KomutlariKur(this, m_ctx.AktifKullanici, kodKomutu);
    LblAdi = new QLabel(PanelKod);
    LblAdi->setObjectName(S("LblAdi"));
    EditHesapNo = alan(PanelKod, "EditHesapNo", true);
    // The label names the field a refused code is named by ("Cari Kodu").
    auto* kodu = new QLabel(S("Kodu"), PanelKod);
    kodu->setBuddy(EditKod);
    l->addWidget(kodu);
    l->addWidget(EditKod);
    l->addWidget(BtnKodSec);
    l->addWidget(new QLabel(S("Adı"), PanelKod));
    l->addWidget(LblAdi, 1);
    auto* hn = new QLabel(S("Hesap No"), PanelKod);
    l->addWidget(hn);
    l->addWidget(EditHesapNo);
    // The account number is shown only for bank kinds.
    hn->setVisible(CSBankaTuru(m_bordro.B_TUR));
    EditHesapNo->setVisible(CSBankaTuru(m_bordro.B_TUR));
    PanelKod->setVisible(CSKodPaneli(m_bordro.B_TUR));
    // An account code may be typed as well as picked (a bank account needs its number: picked only).
    if (!CSBankaTuru(m_bordro.B_TUR)) {
        // For a non-bank kind a typed code is checked against CARI. The check returns an error
        // text to refuse the code, or an empty text to accept it. Typing the code already chosen
        // does nothing.
        EditKod->setReadOnly(false);
        KolonaSigdir(EditKod, m_db, S("CSBORDRO"), S("B_CARIKOD"));
        KodAramasiBagla(EditKod, [this](const QString& kod) {
            if (kod != m_bordro.B_CARIKOD) {
                if (SqlLookup(m_db, S("SELECT CARI_KOD FROM CARI WHERE CARI_KOD=:K"), kod).isNull())
                    return S("Cari Kodu Bulunamadı: ") + kod;
                karsiTarafSecildi(kod, {});
                setDegisti();
                CariMesajKontrol(m_ctx, m_db, kod, LblAdi->text());
            }
            return QString();
        });
    }
    return PanelKod;
}

void TFormCSBordroHrk::kurDugmeler()
{
    const QChar b = m_bordro.B_TUR;
    // The caption is held as UTF-8 here, because the command table keeps only a pointer to it
    // until KomutlariKur reads it.
    const QByteArray ekle = ekleBasligi(b).toUtf8();
    const char* toplu = CSKagitTipi(b) == QLatin1Char('E') ? "Müşteri Senetleri Ekle" : "Müşteri Çekleri Ekle";
    // A stored slip is saved only by one who may change it.
    const RightRule kaydetHakki =
        m_bordro.BORDRONO > 0 ? RightRule::changes(&t_user::diger09) : RightRule::adds(&t_user::diger09);
    // Saving a stored slip takes the right to change it, and saving a new one takes the right to
    // add.
    const FormKomutu<B> komutlar[] = {
        {&B::BtnEkle, "BtnEkle", ekle.constData(), {}, {}, &B::BtnEkleClick},
        {&B::BtnToplu, "BtnToplu", toplu, {}, {}, &B::BtnTopluClick},
        {&B::BtnSira, "BtnSira", "Sıra/Çek Senet Oluştur", {}, {}, &B::BtnSiraClick},
        {&B::BtnSatirSil, "BtnSatirSil", "Satır Sil", {}, {}, &B::BtnSatirSilClick},
        {&B::BtnKaydet, "BtnKaydet", "&Kaydet", {}, kaydetHakki, &B::BtnKaydetClick},
        // "&İptal" is the explicit discard: it closes without asking.
        {&B::BtnIptal, "BtnIptal", "&İptal", {}, {},
         [](B* f) {
             f->setDegisti(false);
             f->reject();
         }},
        {&B::BtnYazdir, "BtnYazdir", "&Yazdır", {}, {}, [](B* f) { f->yazdir(S("Ön İzleme")); }},
        {&B::BtnDizaynli, "BtnDizaynli", "Dizaynlı Yaz", {}, {}, [](B* f) { f->dizaynliYazdir(S("Ön İzleme")); }},
        {&B::BtnMakbuzDizayn, "BtnMakbuzDizayn", "Makbuz Dizayn", {}, {},
         [](B* f) { report::RaporTasarla(f->m_db, SablonCSBordro, f); }},
    };
    KomutlariKur(this, m_ctx.AktifKullanici, komutlar);
    // A slip kind with no add caption hides the add button.
    BtnEkle->setVisible(!ekle.isEmpty());
    // Bulk transfer from the portfolio is offered for every kind except 0 and 6.
    BtnToplu->setVisible(b != QLatin1Char('0') && b != QLatin1Char('6'));
    // Series are offered only for kinds CSCariTuru accepts.
    BtnSira->setVisible(CSCariTuru(b));
    // Printing reads the stored slip, so a slip prints once it is saved.
    BtnYazdir->setEnabled(m_bordro.BORDRONO > 0);
    BtnDizaynli->setEnabled(m_bordro.BORDRONO > 0);
    QHBoxLayout* l = komutSatiri();
    for (QPushButton* x : {BtnEkle, BtnToplu, BtnSira, BtnSatirSil, BtnYazdir, BtnDizaynli, BtnMakbuzDizayn})
        l->addWidget(x);
    l->addStretch();
    l->addWidget(BtnKaydet);
    l->addWidget(BtnIptal);
    // Lines come only from the slip's own three commands: Insert adds none.
    tusBagla(BelgeKomutu::Kaydet, BtnKaydet);
    tusBagla(BelgeKomutu::Yazdir, BtnYazdir);
    tusBagla(BelgeKomutu::SatirSil, BtnSatirSil);
}

void TFormCSBordroHrk::satirGoster(int r)
{
    const CSSatir& s = m_bordro.satirlar.at(r);
    alanlariGoster(r, bordroKolonlari(), s);
    // The paper's card, never typed here; numbers and amounts stand to the right.
    const auto kart = [&](Kolon c, const QString& t, bool sag) { hucreKoy(r, c, t, true, sag); };
    // A paper not yet in the portfolio shows "(yeni)" instead of a number.
    kart(K_PORTFOYNO, s.kart.PORTFOYNO > 0 ? QString::number(qRound64(s.kart.PORTFOYNO)) : S("(yeni)"), true);
    kart(K_VADE, TarihYazi(s.kart.VADETARIH), false);
    kart(K_KESIDEYER, s.kart.KESIDEYER, false);
    kart(K_TUTAR, para(s.kart.TUTAR), true);
    kart(K_TUTAR_USD, para(s.kart.TUTAR_USD), true);
    kart(K_TUTAR_DVZ, para(s.kart.TUTAR_DOVIZ), true);
    kart(K_DVZ, s.kart.DOVIZ_KOD, false);
    kart(K_KUR, FormatMoney(s.kart.TL_KURDEGER, S(",0.0000")), true);
}

void TFormCSBordroHrk::tumunuGoster()
{
    // The grid gets as many rows as the slip has lines before each row is drawn.
    satirSayisi(int(m_bordro.satirlar.size()));
    for (int r = 0; r < m_bordro.satirlar.size(); ++r)
        satirGoster(r);
    // Fitted to what the lines hold, so that all fifteen columns show at once.
    if (!m_bordro.satirlar.isEmpty() && !m_kolonlarAyarli) {
        // Columns are fitted once, the first time the slip has lines, so later redraws keep widths
        // the user changed.
        Grid->resizeColumnsToContents();
        m_kolonlarAyarli = true;
    }
    toplamlariGoster();
}

void TFormCSBordroHrk::toplamlariGoster()
{
    LblToplam->setText(para(m_bordro.toplam()));
    LblOrtVade->setText(m_bordro.ortalamaVade().date().toString(S("dd.MM.yyyy")));
}

// Returns false for columns without a picker, so that the double-click opens the card instead.
bool TFormCSBordroHrk::satirKoduSec(int row, Kolon k)
{
    if (row < 0 || row >= m_bordro.satirlar.size())
        return false;
    // A line's cash box, ledger code and bank come from their pickers, so a
    // code that came out wrong from the card is mended on the slip. A
    // cancelled pick changes nothing.
    CSSatir& s = m_bordro.satirlar[row];
    // Each branch changes the line only when its picker returns a choice.
    if (k == K_KASAKOD) {
        const QString kod = KasaSec(m_ctx, 1, this);
        if (!kod.isEmpty())
            s.KASAKOD = kod;
    } else if (k == K_MUH_KOD) {
        const QString kod = MuhasebeHesapSec(m_ctx, 1, this);
        if (!kod.isEmpty())
            s.MUH_KOD = kod;
    } else if (k == K_BANK_KOD || k == K_HESAP_NO) {
        const TBankParam p = BankaSec(m_ctx, 1, {}, {}, this);
        if (!p.BanKodu.isEmpty()) {
            s.BANK_KOD = p.BanKodu;
            s.HESAP_NO = p.BankHspNo;
        }
    } else {
        return false;
    }
    setDegisti();
    tumunuGoster();
    return true;
}

void TFormCSBordroHrk::karsiTarafSecildi(const QString& kod, const QString& hesapNo)
{
    m_bordro.B_CARIKOD = kod;
    m_bordro.B_HSPNO = hesapNo;
    EditKod->setText(kod);
    EditHesapNo->setText(hesapNo);
    // A bank kind names the counterpart by bank code and account number. Any other kind names it
    // from CARI and remembers its currency, which new papers start with.
    if (CSBankaTuru(m_bordro.B_TUR)) {
        LblAdi->setText(SqlLookup(m_db, S("SELECT HESAP_ADI FROM BANKAYR WHERE BANKA_KOD=:B AND HESAP_NO=:H"),
                                  QVariantList{kod, hesapNo})
                            .toString());
    } else {
        LblAdi->setText(SqlLookup(m_db, S("SELECT FIRMA_ADI FROM CARI WHERE CARI_KOD=:K"), kod).toString());
        m_cariDoviz = SqlLookup(m_db, S("SELECT DOVIZ FROM CARI WHERE CARI_KOD=:K"), kod).toString();
    }
}

void TFormCSBordroHrk::kodAlaniniAl()
{
    // The save takes the account "Kodu" shows: one refused where it was
    // typed, or the field emptied, is refused again rather than the slip
    // keeping the account chosen before.
    if (!CSKodPaneli(m_bordro.B_TUR) || CSBankaTuru(m_bordro.B_TUR) || EditKod->isReadOnly())
        return;
    const QString kod = EditKod->text().trimmed();
    if (kod == m_bordro.B_CARIKOD.trimmed())
        return;
    const auto reddet = [this](const QString& metin) {
        EditKod->setFocus(Qt::OtherFocusReason);
        EditKod->selectAll();
        throw IslemReddi(metin);
    };
    // reddet throws, so an empty or unknown code never reaches the assignment below.
    if (kod.isEmpty())
        reddet(S("Hesap Kodu Seçilmelidir !"));
    if (SqlLookup(m_db, S("SELECT CARI_KOD FROM CARI WHERE CARI_KOD=:K"), kod).isNull())
        reddet(S("Cari Kodu Bulunamadı: ") + kod);
    karsiTarafSecildi(kod, {});
}

void TFormCSBordroHrk::BtnKodSecClick()
{
    if (CSBankaTuru(m_bordro.B_TUR)) {
        // Kinds 3 and 9 pick among accounts of type "2", the others among type "1".
        const bool teminat = m_bordro.B_TUR == QLatin1Char('3') || m_bordro.B_TUR == QLatin1Char('9');
        const TBankParam p = BankaSec(m_ctx, 1, teminat ? S("2") : S("1"), {}, this);
        if (!p.BanKodu.isEmpty()) {
            karsiTarafSecildi(p.BanKodu, p.BankHspNo);
            setDegisti();
        }
        return;
    }
    const QString kod = CariSec(m_ctx, 1, this);
    if (kod.isEmpty())
        return;
    karsiTarafSecildi(kod, {});
    setDegisti();
    CariMesajKontrol(m_ctx, m_db, kod, LblAdi->text());
}

void TFormCSBordroHrk::satirEkle(const CSSatir& s)
{
    m_bordro.satirlar << s;
    setDegisti();
    tumunuGoster();
}

void TFormCSBordroHrk::BtnEkleClick()
{
    // The new paper starts from the slip and the counterpart's currency.
    CSSatir s = CSYeniKagit(m_ctx, m_db, m_bordro, m_cariDoviz);
    TFormCekSenet f(m_ctx, s, m_bordro.BORDROTRH, m_bordro.B_TUR, kartBasligi(m_bordro.B_TUR), this);
    if (f.exec() == QDialog::Accepted)
        satirEkle(f.satir());
}

void TFormCSBordroHrk::topluEkle(const QList<CSKartBilgisi>& kartlar)
{
    // A paper already on the slip has every line with its number replaced; a new one is appended,
    // so picking it twice never doubles it.
    for (const CSKartBilgisi& k : kartlar) {
        const CSSatir s = CSTopluSatir(m_db, m_bordro, k);
        bool vardi = false;
        for (CSSatir& e : m_bordro.satirlar)
            if (e.kart.PORTFOYNO == k.PORTFOYNO) {
                e = s;
                vardi = true;
            }
        if (!vardi)
            m_bordro.satirlar << s;
    }
    setDegisti();
    tumunuGoster();
}

void TFormCSBordroHrk::BtnTopluClick()
{
    TFormCSAktar f(m_ctx, m_bordro.B_TUR, m_bordro.IS_TUR, this);
    if (f.exec() == QDialog::Accepted)
        topluEkle(f.secilenler());
}

void TFormCSBordroHrk::siraOlustur(const TSorgu& sorgu)
{
    // Copies the current line, or the first when no row is current. An empty slip makes nothing.
    const int r = Grid->currentRow();
    if (m_bordro.satirlar.isEmpty())
        return;
    const CSSatir kaynak = m_bordro.satirlar.at(r >= 0 && r < m_bordro.satirlar.size() ? r : 0);
    // A paper endorsed on its card or on this line is refused.
    if (!kaynak.kart.CIRO_CKOD.isEmpty() || !kaynak.CIRO_CKOD.isEmpty())
        throw IslemReddi(S("Cirolanmış Ç/S den Sıra Ç/S Oluşturulmaz"), MsgIcon::Warning);
    // Only "H" or "G" makes papers; "Y" means the query was cancelled or incomplete.
    const QString kural = sorgu.SorguSecStr;
    if (kural != QLatin1String("H") && kural != QLatin1String("G"))
        return;
    // The due dates of the copies are derived from the source paper's due date, the count, the
    // rule and the interval, and each copy is appended as a new line.
    const QList<QDate> vadeler = CSSiraVadeleri(kaynak.kart.VADETARIH, sorgu.SorguSecLInt1, kural.at(0),
                                                sorgu.SorguSecLIntC);
    for (const CSSatir& s : CSSiraKagitlari(kaynak, vadeler))
        m_bordro.satirlar << s;
    setDegisti();
    tumunuGoster();
}

void TFormCSBordroHrk::BtnSiraClick()
{
    if (m_bordro.satirlar.isEmpty())
        return;
    const int r = Grid->currentRow();
    // The endorsement on the card is checked before the query opens; siraOlustur checks both
    // endorsements again afterwards.
    const CSSatir& kaynak = m_bordro.satirlar.at(r >= 0 && r < m_bordro.satirlar.size() ? r : 0);
    if (!kaynak.kart.CIRO_CKOD.isEmpty())
        throw IslemReddi(S("Cirolanmış Ç/S den Sıra Ç/S Oluşturulmaz"), MsgIcon::Warning);
    TSorgu sorgu;
    SiraCekSenetSorgu(sorgu, this);
    siraOlustur(sorgu);
}

void TFormCSBordroHrk::BtnSatirSilClick()
{
    const int r = Grid->currentRow();
    if (r < 0 || r >= m_bordro.satirlar.size())
        return;
    const CSSatir& s = m_bordro.satirlar.at(r);
    // Checks apply only to a stored paper on a stored slip: a paper whose payments were closed, or
    // that later slips have moved, stays.
    if (m_bordro.BORDRONO > 0 && s.kart.PORTFOYNO > 0) {
        const auto g = CSGecisBul(m_bordro.B_TUR, m_bordro.IS_TUR);
        if (g && CSBorcKapamaVar(m_db, m_bordro.BORDRONO, *g, s.kart.PORTFOYNO))
            throw IslemReddi(S("Bu Satırın Ödemeleri Kapatılmış Silenemez."));
        if (!CSSatirSilinebilirMi(m_db, m_bordro, s))
            throw IslemReddi(S("Sonradan İşlem Görmüş Satır Silenemez."));
    }
    // Every removal is confirmed; a line that is not yet saved needs only this confirmation.
    if (!AskYesNo(S("Silinsin mi?.")))
        return;
    m_bordro.satirlar.removeAt(r);
    setDegisti();
    tumunuGoster();
}

void TFormCSBordroHrk::GridDoubleClick(int row)
{
    if (row < 0 || row >= m_bordro.satirlar.size())
        return;
    CSSatir& s = m_bordro.satirlar[row];
    // A paper that came from the portfolio, or one keyed in here that later
    // slips have moved on, is only looked at, with its history.
    if (!s.yeni || (s.kart.PORTFOYNO > 0 && CSHareketleri(m_db, s.kart.PORTFOYNO).size() >= 2)) {
        CekSenetKartiGoster(m_ctx, s.kart.PORTFOYNO, this);
        return;
    }
    // The dialog edits a copy, and the line takes it back only when the dialog is accepted.
    TFormCekSenet f(m_ctx, s, m_bordro.BORDROTRH, m_bordro.B_TUR, kartBasligi(m_bordro.B_TUR), this);
    if (f.exec() == QDialog::Accepted) {
        s = f.satir();
        setDegisti();
        tumunuGoster();
    }
}

QString TFormCSBordroHrk::yazdir(const QString& cikti)
{
    // Printing reads the stored slip, so an unsaved slip prints nothing and returns an empty
    // result.
    if (m_bordro.BORDRONO <= 0)
        return {};
    report::Report r = CSBordroRaporu(m_db, m_bordro.BORDRONO);
    return report::RaporCikti(m_db, r, S("CSBordro"), cikti);
}

QString TFormCSBordroHrk::dizaynliYazdir(const QString& cikti)
{
    if (m_bordro.BORDRONO <= 0)
        return {};
    QString neden;
    report::Report r = DizaynliCSBordro(m_ctx, m_db, m_bordro.BORDRONO, &neden);
    // A designed print that has a reason to report shows it as a warning, and the output is still
    // produced.
    if (!neden.isEmpty())
        ShowWarning(neden);
    return report::RaporCikti(m_db, r, S("CSBordroDizayn"), cikti);
}

void TFormCSBordroHrk::BtnKaydetClick()
{
    // Accounting follows the committed slip, in its own guard.
    kaydetSonraMuhasebele(
        [this] {
            m_bordro.ACIKLAMA = EditAciklama->text().trimmed();
            m_bordro.BORDROTRH = static_cast<TTarihEdit*>(EditTarih)->tarih();
            kodAlaniniAl();
            // The save runs on a copy, so a refused save leaves m_bordro as it was.
            CSBordro kayit = m_bordro;
            try {
                A_KODU = CSBordroKaydet(m_ctx, m_db, kayit);
            } catch (const IslemReddi& e) {
                // A line without a known cash box: the grid takes the focus on it.
                const int satir = e.text() == CSKasaKoduMesaji() ? CSKasasizSatir(m_db, m_bordro) : -1;
                // When the refusal is the cash-box message and a line without a known cash box is
                // found, the grid takes the focus on that line's cash-box cell before the refusal
                // is passed on.
                if (satir >= 0) {
                    Grid->setFocus();
                    Grid->setCurrentCell(satir, K_KASAKOD);
                }
                throw;
            }
            // After a successful save the form holds the slip as it was stored.
            m_bordro = kayit;
        },
        [this] { CSBordroMuhasebeyeAktar(m_ctx, m_db, A_KODU); });
}

double BordroAc(SessionContext& ctx, QChar bTur, QChar isTur, double bordroNo, QWidget* parent)
{
    CSBordro b;
    // A stored slip that can no longer be read returns 0 without a form. A new slip starts with
    // the given kinds and today's date.
    if (bordroNo > 0) {
        const auto o = CSBordroOku(ctx.Database1, bordroNo);
        if (!o)
            return 0;
        b = *o;
    } else {
        b.B_TUR = bTur;
        b.IS_TUR = isTur;
        b.BORDROTRH = ServerToday(ctx.Database1);
    }
    TFormCSBordroHrk f(ctx, b, parent);
    return f.exec() == QDialog::Accepted ? f.A_KODU : 0;
}

double BordroHrkGir(SessionContext& ctx, double bordroNo, QWidget* parent)
{
    // Only a user whose right is "Y" or "D" may enter slip movements; any other value warns and
    // returns 0.
    if (ctx.AktifKullanici.diger09 != QLatin1String("Y") && ctx.AktifKullanici.diger09 != QLatin1String("D")) {
        ShowWarning(S("Yetkiniz Yok!"));
        return 0;
    }
    return BordroAc(ctx, {}, {}, bordroNo, parent);
}

double CSFaturaOdeme(SessionContext& ctx, const QString& refTip, double refNo, const QString& cariKod,
                     QWidget* parent)
{
    // Opens the slip already tied to the invoice reference, if there is one. Otherwise it starts a
    // customer cheque slip (kind 0, business kind Y) tied to the invoice and its account.
    const double mevcut = CSFaturaBordrosu(ctx.Database1, refNo, refTip);
    CSBordro b;
    if (mevcut > 0) {
        b = *CSBordroOku(ctx.Database1, mevcut);
    } else {
        b.B_TUR = QLatin1Char('0');
        b.IS_TUR = QLatin1Char('Y');
        b.BORDROTRH = ServerToday(ctx.Database1);
        b.REF_NO = refNo;
        b.REF_TIP = refTip;
        b.B_CARIKOD = cariKod;
    }
    TFormCSBordroHrk f(ctx, b, parent);
    return f.exec() == QDialog::Accepted ? f.A_KODU : 0;
}

} // namespace tornaly::accounts
