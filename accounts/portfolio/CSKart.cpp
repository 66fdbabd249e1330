/*
 * Builds the cheque and note card dialogs. TFormCSKart reads a card and its movements, lays the
 * amounts, rates and due date out read-only through the shared csFormIc builders, and shows the
 * history grid. On save it copies only the descriptive text fields back into m_kart for
 * CSKartDuzelt. TFormCSKGor runs that same constructor and then locks every field. TFormCSDevir
 * wraps the slip-line form TFormCekSenet around one opening line, adds an account picker, a status
 * list and a location panel, and keeps the chosen place in m_devir until save; the free functions
 * open these dialogs and return the card's number or -1.
 */
#include "accounts/portfolio/CSKart.h"
#include "controls/Arayuz.h"
#include "accounts/portfolio/CSFormAlanlari.h"
#include "accounts/portfolio/CSListeler.h"

#include "accounts/bank/BankaTablo.h"
#include "accounts/bank/BrBanka.h"
#include "accounts/cards/BrCari.h"
#include "accounts/cards/CariArama.h"
#include "accounts/ui/ListeModeli.h"
#include "context/User.h"
#include "controls/FormKomutlari.h"
#include "controls/KayitliKod.h"
#include "guard/FormGuard.h"
#include "guard/IslemReddi.h"
#include "sql/SqlHelpers.h"
#include "util/Utf8.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tornaly::accounts {

using text::S;
using namespace csFormIc;

namespace csKartIc {

// A null QChar stands for an empty column, so the caption helpers get no letter rather than
// reading past the end.
QChar ilkHarf(const QString& s) { return s.isEmpty() ? QChar() : s.at(0); }

// The opening card stands on a line of no slip; a new one counts as keyed in.
CSSatir devirSatiri(const CSKartBilgisi& k)
{
    // The card is copied into an otherwise default line.
    CSSatir s;
    s.kart = k;
    // A card not yet numbered (PORTFOYNO 0 or below) makes yeni true; a card read with a positive
    // number makes it false.
    s.yeni = k.PORTFOYNO <= 0;
    return s;
}

} // namespace csKartIc
using namespace csKartIc;

// ---- card with history ------------------------------------------------------------------

TFormCSKart::TFormCSKart(SessionContext& ctx, double portfoyNo, QWidget* parent)
    : KartDiyalogu(parent), m_ctx(ctx), m_db(ctx.Database1)
{
    setObjectName(S("FormCSKart"));
    setWindowTitle(S("Çek Senet Kartı"));
    // A missing number stops construction with a warning, so no half-built dialog is shown and the
    // callers' exec() never runs.
    const auto okunan = CSKartOku(m_db, portfoyNo);
    if (!okunan)
        throw IslemReddi(S("Kayıt bulunamadı."), MsgIcon::Warning);
    m_kart = *okunan;
    // k refers to the member copy, so the lambdas below, which capture by reference, read data
    // that lives as long as the dialog.
    const CSKartBilgisi& k = m_kart;
    const QList<CSHareket> hareketler = CSHareketleri(m_db, portfoyNo);
    // The movement count is kept for the bank-change rule further down.
    m_hareketSayisi = int(hareketler.size());

    auto* lay = new QVBoxLayout(this);
    auto* ust = new QHBoxLayout;
    auto* f = new QFormLayout;
    // The number is stored as a double; rounding shows it without decimals, e.g. 1234.0 as 1234.
    LblPortfoyNo = new QLabel(QString::number(qRound64(k.PORTFOYNO)), this);
    LblPortfoyNo->setObjectName(S("LblPortfoyNo"));
    f->addRow(S("Portföy No"), LblPortfoyNo);
    LblTuru = new QLabel(CSTuruBasligi(ilkHarf(k.CS_TIP), ilkHarf(k.SAHIP)), this);
    LblTuru->setObjectName(S("LblTuru"));
    f->addRow(S("Türü"), LblTuru);
    // The amounts stand as the slips wrote them.
    KurCSKartAlanlari(*this, this, f, [&] {
        // The builder calls this lambda to make the due-date field: a read-only line edit holding
        // the formatted date, not a date editor, so the due date cannot change here.
        EditVade = alan(this, "EditVade", true);
        EditVade->setText(TarihYazi(k.VADETARIH));
        return EditVade;
    }, k, true);
    // The rates and the base the amounts were entered with, as the slips left them.
    const auto salt = [&](const char* ad, const QString& baslik, const QString& deger) {
        // Adds one read-only row to the same form layout f; deger is shown as given, and kurMetni
        // leaves a zero rate empty.
        QLineEdit* e = alan(this, ad, true);
        e->setText(deger);
        f->addRow(baslik, e);
    };
    salt("EditKurDeger", S("Döviz Kuru"), kurMetni(k.TL_KURDEGER));
    salt("EditUsdKur", S("USD Kuru"), kurMetni(k.TL_USDEGER));
    // Starts from the stored letter and swaps in the caption of the matching base. With
    // DovizSecenekleri lines "TL" and "USD", PARA_BAZ "U" shows "USD"; an unmatched value shows as
    // stored.
    QString baz = k.PARA_BAZ;
    for (const auto& [baslik, harf] : paraBazlari(ctx))
        if (harf == k.PARA_BAZ)
            baz = baslik;
    salt("EditParaBaz", S("H.Baz"), baz);
    // The status caption is chosen from the status, owner and type letters, in the wording for the
    // card view.
    LblDurum = new QLabel(CSDurumBasligi(ilkHarf(k.SON_DURUMU), ilkHarf(k.SAHIP), ilkHarf(k.CS_TIP),
                                         CSDurumYeri::KartGorunum),
                          this);
    LblDurum->setObjectName(S("LblDurum"));
    f->addRow(S("Son Durumu"), LblDurum);
    ust->addLayout(f);

    auto* sag = new QVBoxLayout;
    // The panels come from the shared builder; the account number is then locked, so it changes
    // only through the bank picker.
    KurCSKartPanelleri(*this, this, k, m_db);
    EditHesapNo->setReadOnly(true);
    // The issue date goes into the note panel's own layout; the cast requires KurCSKartPanelleri
    // to have given that panel a QFormLayout.
    EditTanzim = tarihAlani(PanelSenet, "EditTanzim", k.TANZIMTARIH);
    static_cast<QFormLayout*>(PanelSenet->layout())->addRow(S("Tanzim Tarihi"), EditTanzim);
    sag->addWidget(PanelCek);
    sag->addWidget(PanelSenet);
    sag->addStretch();
    ust->addLayout(sag);
    lay->addLayout(ust);

    auto* hb = new QLabel(S("Çek Senet Hareketleri"), this);
    hb->setObjectName(S("LblHareketleri"));
    lay->addWidget(hb);
    GridHareket = CSHareketTablosu(this);
    CSHareketleriGoster(GridHareket, hareketler, ilkHarf(k.SAHIP), ilkHarf(k.CS_TIP));
    lay->addWidget(GridHareket, 1);

    auto* d = new QHBoxLayout;
    BtnKaydet = KomutDugmesi(this, "BtnKaydet", S("&Kaydet"));
    BtnIptal = KomutDugmesi(this, "BtnIptal", S("&İptal"));
    d->addStretch();
    d->addWidget(BtnKaydet);
    d->addWidget(BtnIptal);
    lay->addLayout(d);
    // An own paper that no slip has moved may still be drawn on another account.
    BtnBankaSec->setEnabled(CSBankasiDegisebilir(k, m_hareketSayisi));
    BtnKaydet->setEnabled(RightChanges(m_ctx.AktifKullanici.diger09));
    connect(BtnKaydet, &QPushButton::clicked, this, Guarded(this, &TFormCSKart::BtnKaydetClick));
    connect(BtnBankaSec, &QPushButton::clicked, this, Guarded(this, &TFormCSKart::BtnBankaSecClick));
    connect(BtnIptal, &QPushButton::clicked, this, &QDialog::reject); // unguarded: ui only
    resize(900, 560);
}

void TFormCSKart::saltOkunurYap()
{
    // Locks every line edit under the dialog, the panels' fields included.
    for (QLineEdit* e : findChildren<QLineEdit*>())
        e->setReadOnly(true);
    // The issue date is a separate editor, not a line edit, so it is disabled instead.
    EditTanzim->setEnabled(false);
    BtnBankaSec->setEnabled(false);
    BtnKaydet->hide();
    BtnIptal->setText(S("&Kapat"));
    BtnIptal->setObjectName(S("BtnKapat"));
}

void TFormCSKart::BtnKaydetClick()
{
    // The right is checked again here, not only through the button's enabled state, so a direct
    // call writes nothing without it.
    if (!RightChanges(m_ctx.AktifKullanici.diger09))
        return;
    // Only the descriptive columns, stamp duty, issue date and bank fields are taken from the
    // form; amounts, rates and due date keep the values read in the constructor.
    m_kart.BORCLUSU = EditBorclusu->text().trimmed();
    m_kart.SERI_NO = EditSeriNo->text().trimmed();
    m_kart.KESIDEYER = EditKesideYer->text().trimmed();
    m_kart.BANKA_ADI = EditBankaAdi->text().trimmed();
    m_kart.MUHABIR = EditMuhabir->text().trimmed();
    m_kart.KEFIL_1 = EditKefil1->text().trimmed();
    m_kart.KEFIL_2 = EditKefil2->text().trimmed();
    m_kart.PUL = sayi(EditPul);
    // EditTanzim is declared as a QWidget but built by tarihAlani as a TTarihEdit, hence the cast.
    m_kart.TANZIMTARIH = static_cast<TTarihEdit*>(EditTanzim)->tarih();
    m_kart.BANKA_KOD = EditBankaKod->text().trimmed();
    m_kart.HESAP_NO = EditHesapNo->text().trimmed();
    // accept() runs only after CSKartDuzelt returns, so ShowCSKart reports the number only for a
    // written card.
    CSKartDuzelt(m_ctx, m_db, m_kart);
    accept();
}

void TFormCSKart::BtnBankaSecClick()
{
    // The bank list is filtered by the card's currency, falling back to the session's local
    // currency when the card's code is blank.
    const QString doviz = m_kart.DOVIZ_KOD.trimmed().isEmpty() ? m_ctx.YerelPara : m_kart.DOVIZ_KOD.trimmed();
    const TBankParam p = BankaSec(m_ctx, 1, S("1"), doviz, this);
    // An empty code means the picker was left without a choice; the three fields then keep their
    // values.
    if (p.BanKodu.isEmpty())
        return;
    EditBankaKod->setText(p.BanKodu);
    EditBankaAdi->setText(p.BankAd);
    EditHesapNo->setText(p.BankHspNo);
}

TFormCSKGor::TFormCSKGor(SessionContext& ctx, double portfoyNo, QWidget* parent)
    : TFormCSKart(ctx, portfoyNo, parent)
{
    // The base constructor has already built and filled everything; the view only renames itself
    // and locks the result.
    setObjectName(S("FormCSKGor"));
    saltOkunurYap();
}

void CekSenetKartiGoster(SessionContext& ctx, double portfoyNo, QWidget* parent)
{
    // Nothing opens for a number of 0 or below, and the view's result is not used.
    if (portfoyNo <= 0)
        return;
    TFormCSKGor f(ctx, portfoyNo, parent);
    f.exec();
}

double ShowCSKart(SessionContext& ctx, bool yeni, double portfoyNo, QWidget* parent)
{
    // A new card is never made here, so yeni or a missing number returns -1 at once; otherwise the
    // number comes back only on accept.
    if (yeni || portfoyNo <= 0)
        return -1;
    TFormCSKart f(ctx, portfoyNo, parent);
    return f.exec() == QDialog::Accepted ? portfoyNo : -1;
}

// ---- opening card ----------------------------------------------------------------------

QList<std::pair<QString, QString>> CSDevirDurumlari(QChar csTip, QChar sahip)
{
    // 'E' is a note, anything else a cheque; 'F' is an own paper. Own notes may be P, C or 9, own
    // cheques only P. Customer notes add B, V, K, R and 9, customer cheques B, V, K and 9, with K
    // captioned as protested for notes and as without cover for cheques.
    const bool senet = csTip == QLatin1Char('E');
    if (sahip == QLatin1Char('F'))
        return senet ? QList<std::pair<QString, QString>>{{S("Borç Senedimiz"), S("P")},
                                                          {S("Ciro Edildi"), S("C")},
                                                          {S("Tahsil Edilemiyor"), S("9")}}
                     : QList<std::pair<QString, QString>>{{S("Kendi Çekimiz"), S("P")}};
    if (senet)
        return {{S("Portföyde"), S("P")},           {S("Ciro Edildi"), S("C")},
                {S("Teminta verildi"), S("B")},     {S("Tahsile verildi"), S("V")},
                {S("Protestolu"), S("K")},          {S("Tahsile verildi(Protestolu)"), S("R")},
                {S("Tahsil Edilemiyor"), S("9")}};
    return {{S("Portföyde"), S("P")},       {S("Ciro Edildi"), S("C")}, {S("Teminata verildi"), S("B")},
            {S("Tahsile verildi"), S("V")}, {S("Karşılıksız"), S("K")}, {S("Tahsil Edilemiyor"), S("9")}};
}

TFormCSDevir::TFormCSDevir(SessionContext& ctx, const CSKartBilgisi& kart, QWidget* parent)
    : TFormCekSenet(ctx, devirSatiri(kart), ServerToday(ctx.Database1), QChar(), S("Çek Senet Devir Kartı"), parent),
      m_devir(kart)
{
    // The base form gets one line made from the card, the server's date and no slip letter;
    // m_devir keeps a separate copy that holds the status and the place until save.
    setObjectName(S("FormCSDevir"));
    setWindowTitle(S("Çek Senet Devir Kartı"));
    // The base form's layout is taken as a QVBoxLayout: the account row and status go in at index
    // 2, and the location panel goes just above the layout's last item.
    auto* lay = static_cast<QVBoxLayout*>(layout());
    auto* ust = new QWidget(this);
    auto* f = new QFormLayout(ust);
    f->setContentsMargins(0, 0, 0, 0);
    // The base form shows the account code read-only; an opening card lets it be typed as well as
    // picked.
    EditCariKod->setReadOnly(false);
    BtnCariSec = KomutDugmesi(ust, "BtnCariSec", S("Cari  Seç Ctrl-C"));
    PencereKisayolu(BtnCariSec, QKeySequence(S("Ctrl+C")));
    LblCariAdi = new QLabel(ust);
    LblCariAdi->setObjectName(S("LblCariAdi"));
    auto* cs = new QHBoxLayout;
    cs->addWidget(BtnCariSec);
    cs->addWidget(LblCariAdi, 1);
    // The picker and the account's name share one row with no caption.
    f->addRow(QString(), cs);
    CbDurum = new QComboBox(ust);
    CbDurum->setObjectName(S("CbDurum"));
    for (const auto& [baslik, harf] : CSDevirDurumlari(ilkHarf(kart.CS_TIP), ilkHarf(kart.SAHIP)))
        CbDurum->addItem(baslik, harf);
    // Selects the stored status among those offered; this runs before the signal is connected, so
    // it does not yet call DurumDegisti.
    KayitliKoduGoster(CbDurum, kart.SON_DURUMU);
    f->addRow(S("Durumu"), CbDurum);
    lay->insertWidget(2, ust);

    // Where a customer's paper lies: the endorsee or the bank it was handed to.
    PanelYer = new QGroupBox(S("Bulunduğu Yer"), this);
    PanelYer->setObjectName(S("PanelYer"));
    auto* yf = new QFormLayout(PanelYer);
    LblYerKod = new QLabel(S("Cirolandığı Cari Kod"), PanelYer);
    LblYerKod->setObjectName(S("LblYerKod"));
    EditYerKod = alan(PanelYer, "EditYerKod", true);
    BtnYerSec = KomutDugmesi(PanelYer, "BtnYerSec", S("Seç"));
    auto* ys = new QHBoxLayout;
    ys->addWidget(EditYerKod);
    ys->addWidget(BtnYerSec);
    yf->addRow(LblYerKod, ys);
    EditYerHesap = alan(PanelYer, "EditYerHesap", true);
    yf->addRow(S("Hesap No"), EditYerHesap);
    LblYerAdi = new QLabel(PanelYer);
    LblYerAdi->setObjectName(S("LblYerAdi"));
    yf->addRow(S("Adı"), LblYerAdi);
    // Only customer papers ('M') lie somewhere else; for own papers the panel stays hidden.
    PanelYer->setVisible(kart.SAHIP == QLatin1String("M"));
    lay->insertWidget(lay->count() - 1, PanelYer);
    EditYerKod->setText(kart.CIRO_CKOD);
    EditYerHesap->setText(kart.TEMTAHSP_NO);
    // The transfer card has more rows than the card it extends: closer rows
    // keep it within a 768-px screen.
    lay->setSpacing(2);
    // This reaches the base form's layouts too, since findChildren searches the whole object tree.
    for (QFormLayout* satirlar : findChildren<QFormLayout*>())
        satirlar->setVerticalSpacing(3);

    // The base form's save button is reused. It is renamed, and all its connections to this dialog
    // are dropped before the devir save is connected, so the base handler no longer runs on the
    // click.
    BtnSakla->setText(S("&Kaydet"));
    BtnSakla->setObjectName(S("BtnKaydet"));
    disconnect(BtnSakla, nullptr, this, nullptr);
    connect(BtnSakla, &QPushButton::clicked, this, Guarded(this, &TFormCSDevir::BtnKaydetClick));
    // cariSecildi ignores an empty code, so cancelling the picker changes nothing.
    connect(BtnCariSec, &QPushButton::clicked, this, Guarded([this] { cariSecildi(CariSec(m_ctx, 1, this)); }));
    connect(BtnYerSec, &QPushButton::clicked, this, Guarded(this, &TFormCSDevir::BtnYerSecClick));
    connect(CbDurum, &QComboBox::currentIndexChanged, this, Guarded(this, &TFormCSDevir::DurumDegisti));
    if (!kart.CARIKOD.isEmpty())
        LblCariAdi->setText(TypeCariOku(m_db, kart.CARIKOD).CariAd);
    // Called once by hand to set the caption and the button for the stored status; it can also
    // clear a stored place that does not fit that status.
    DurumDegisti();
}

void TFormCSDevir::DurumDegisti()
{
    const QString d = CbDurum->currentData().toString();
    // B, V and R place the paper at a bank, C with an endorsee.
    const bool banka = d == QLatin1String("B") || d == QLatin1String("V") || d == QLatin1String("R");
    const bool ciro = d == QLatin1String("C");
    LblYerKod->setText(banka ? S("İlgili Banka Kodu") : S("Cirolandığı Cari Kod"));
    BtnYerSec->setEnabled(banka || ciro);
    // The status is copied into m_devir on each change.
    m_devir.SON_DURUMU = d;
    // A place of the other kind no longer holds.
    if (!(banka || ciro) || (ciro && !EditYerHesap->text().isEmpty()) || (banka && EditYerHesap->text().isEmpty())) {
        m_devir.CIRO_CKOD.clear();
        m_devir.TEMTAHSP_NO.clear();
        EditYerKod->clear();
        EditYerHesap->clear();
        LblYerAdi->clear();
    }
}

void TFormCSDevir::cariSecildi(const QString& kod)
{
    if (kod.isEmpty())
        return;
    EditCariKod->setText(kod);
    LblCariAdi->setText(TypeCariOku(m_db, kod).CariAd);
}

void TFormCSDevir::yerSecildi(const QString& kod, const QString& hesapNo)
{
    // An empty code is a cancelled pick.
    if (kod.isEmpty())
        return;
    m_devir.CIRO_CKOD = kod;
    m_devir.TEMTAHSP_NO = hesapNo;
    EditYerKod->setText(kod);
    EditYerHesap->setText(hesapNo);
    // An account number means a bank place, whose name is read from BANKA; with none it is an
    // endorsing account, named from its record, the same split DurumDegisti relies on.
    LblYerAdi->setText(hesapNo.isEmpty()
                           ? TypeCariOku(m_db, kod).CariAd
                           : SqlLookup(m_db, S("SELECT BANKA_ADI FROM BANKA WHERE BANKA_KOD=:K"), kod).toString());
}

void TFormCSDevir::BtnYerSecClick()
{
    const QString d = CbDurum->currentData().toString();
    // C picks an account; any other status that reaches here is B, V or R, since DurumDegisti
    // disables the button otherwise.
    if (d == QLatin1String("C")) {
        const QString kod = CariSec(m_ctx, 1, this);
        if (!kod.isEmpty())
            yerSecildi(kod, {});
        return;
    }
    // Guarantee at the bank lies on a loan account, collection on a commercial one.
    const TBankParam p = BankaSec(m_ctx, 1, d == QLatin1String("B") ? S("2") : S("1"), {}, this);
    if (!p.BanKodu.isEmpty())
        yerSecildi(p.BanKodu, p.BankHspNo);
}

void TFormCSDevir::BtnKaydetClick()
{
    // These two run first and m_satir.kart is read after them; the account, status and place are
    // then laid over that copy.
    bekleyenleriHesapla();
    alanlariOku();
    CSKartBilgisi k = m_satir.kart;
    k.CARIKOD = EditCariKod->text().trimmed();
    k.SON_DURUMU = CbDurum->currentData().toString();
    k.CIRO_CKOD = m_devir.CIRO_CKOD;
    k.TEMTAHSP_NO = m_devir.TEMTAHSP_NO;
    // sonuc carries what CSDevirKaydet returns out to ShowCSDevir.
    sonuc = CSDevirKaydet(m_ctx, m_db, k);
    accept();
}

double ShowCSDevir(SessionContext& ctx, bool yeni, QChar sahip, QChar tip, double portfoyNo, QWidget* parent)
{
    CSKartBilgisi k;
    if (!yeni) {
        const auto o = CSKartOku(ctx.Database1, portfoyNo);
        // An existing card that cannot be read gives -1 without a dialog.
        if (!o)
            return -1;
        k = *o;
    } else {
        // A new card starts in the local currency at rate 1, with slip letter D, the server's
        // date, base T, status P and no amount entered.
        k.SAHIP = QString(sahip);
        k.CS_TIP = QString(tip);
        k.DOVIZ_KOD = ctx.YerelPara;
        k.TL_KURDEGER = 1;
        k.B_TUR = S("D");
        k.TARIH = ServerToday(ctx.Database1);
        k.PARA_BAZ = S("T");
        k.SON_DURUMU = S("P");
        k.tutarVar = false;
    }
    TFormCSDevir f(ctx, k, parent);
    return f.exec() == QDialog::Accepted ? f.sonuc : -1;
}

} // namespace tornaly::accounts
