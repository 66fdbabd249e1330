#include "accounts/bank/BankHrk.h"
#include "company/Kilit.h"

#include "accounts/bank/BankaTablo.h"
#include "accounts/bank/BrBanka.h"
#include "accounts/cards/BrCari.h"
#include "accounts/cards/CariArama.h"
#include "accounts/cash/Kasa.h"
#include "guard/IslemReddi.h"
#include "accounts/cash/KasaBr.h"
#include "accounts/ledger/CariHrk.h"
#include "accounts/ui/ListeModeli.h"
#include "context/User.h"
#include "accounts/ui/KurSecimi.h"
#include "accounts/ui/ParaBaziHucresi.h"
#include "controls/FormKomutlari.h"
#include "controls/KolonUzunlugu.h"
#include "controls/Siralama.h"
#include "guard/FormGuard.h"
#include "services/CentralServices.h"
#include "services/KurBul.h"
#include "accounts/bank/BankaHrkYazdir.h"
#include "report/RaporCikti.h"
#include "messages/Messages.h"
#include "money/Money.h"
#include "money/MoneyFormat.h"
#include "services/MuhasebeHesapSec.h"
#include "sql/SqlHelpers.h"

#include <QHeaderView>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

namespace tornaly::accounts {

namespace {

using F = TFormBankaHrk;

// The voucher's lines, one row per column: the fields typed in a cell and
// their rules. The bank and account names, the base and the instalments are
// the form's own.
const SatirKolonu<BankaHrkaSatiri> kKolonlar[] = {
    {F::K_SIRANO, "S.No"},
    {F::K_BANKA_KOD, "Banka Kodu", &BankaHrkaSatiri::BANKA_KOD, {.kural = MetinKurali::Kirp}},
    {F::K_BANKA_ADI, "Banka Adı"},
    {F::K_HESAP_NO, "Hesap No", &BankaHrkaSatiri::HESAP_NO, {.salt = true}},
    {F::K_CARI_KOD, "Cari Kod", &BankaHrkaSatiri::CARI_KOD, {.salt = true}},
    {F::K_FIRMA_ADI, "Firma Adı"},
    {F::K_BORC, "Borç", &BankaHrkaSatiri::BORC, {.yan = Yan::Borc}},
    {F::K_BORC_USD, "Borç $", &BankaHrkaSatiri::BORC_USD, {.yan = Yan::Borc}},
    {F::K_BORC_DVZ, "Borç Dvz", &BankaHrkaSatiri::BORC_DVZ, {.yan = Yan::Borc}},
    {F::K_ALACAK, "Alacak TL", &BankaHrkaSatiri::ALACAK, {.yan = Yan::Alacak}},
    {F::K_ALACAK_USD, "Alck.$ ", &BankaHrkaSatiri::ALACAK_USD, {.yan = Yan::Alacak}},
    {F::K_ALACAK_DVZ, "Alck.Dvz", &BankaHrkaSatiri::ALACAK_DVZ, {.yan = Yan::Alacak}},
    {F::K_DOVIZ_KODU, "Döviz Kod", &BankaHrkaSatiri::DOVIZ_KODU, {.kural = MetinKurali::Buyuk}},
    {F::K_PARA_BAZ, "H.Baz"},
    {F::K_TL_KURDEGER, "TL/Dvz Değeri", &BankaHrkaSatiri::TL_KURDEGER, {.bicim = ",0.######"}},
    {F::K_TL_USDEGER, "TL/$ Değeri", &BankaHrkaSatiri::TL_USDEGER, {.bicim = ",0.######"}},
    {F::K_KASAKOD, "Kasa Kodu", &BankaHrkaSatiri::KASAKOD, {.kural = MetinKurali::Kirp}},
    {F::K_MUH_KARSI, "Karşı Hesabın Muh.Kodu", &BankaHrkaSatiri::MUH_KARSI, {.kural = MetinKurali::Kirp}},
    {F::K_KOMISYON, "Komisyon%", &BankaHrkaSatiri::KOMISYON, {.bicim = ",0.00"}},
    {F::K_TAKSIT_SAY, "Taksit Sayısı"},
    {F::K_BELGE_NO, "Belge No", &BankaHrkaSatiri::BELGE_NO, {.uzunluk = 10}},
    {F::K_ACIKLAMA, "Açıklama", &BankaHrkaSatiri::ACIKLAMA, {.uzunluk = 200}},
};

const SatirKolonlari<BankaHrkaSatiri>& kolonlar()
{
    static const SatirKolonlari<BankaHrkaSatiri> k(kKolonlar);
    return k;
}

} // namespace

TFormBankaHrk::TFormBankaHrk(SessionContext& ctx, const BankaHrkFisi& fis, QWidget* parent)
    : BelgeFormu("FormBankaHrk", QStringLiteral("Banka Hareketleri"), parent), m_ctx(ctx), m_db(ctx.Database1),
      m_fis(fis)
{
    // A line in the local currency always takes the rate 1: the stored 1 is
    // no rate typed, and a currency chosen later looks its own rate up.
    for (BankaHrkaSatiri& s : m_fis.satirlar) {
        if (s.DOVIZ_KODU.trimmed().isEmpty() || YerelParaMi(m_ctx, s.DOVIZ_KODU))
            s.TL_KURDEGER = 0;
        m_sonSira = qMax(m_sonSira, s.SIRANO);
    }
    kapanisKurali(Kapanis::Sorar, QStringLiteral("Değişikliği iptal etmek istiyor musunuz?"));
    kurBaslik();
    kurSatirlar();
    kurDugmeler();
    kolonlariAyarla();
    tumunuGoster();
    // A stored voucher opens on its first line, with that account's totals.
    if (!m_fis.satirlar.isEmpty())
        GridSatir->setCurrentCell(0, K_BANKA_KOD);
    cariToplamGoster();
    resize(1200, 560);
}

void TFormBankaHrk::kurBaslik()
{
    LblTipi = baslikEtiketi("LblTipi", QStringLiteral("İşlem Tipi: ") + BankaHrkTipMetni(m_fis.TIP));
    EditTarih = baslikTarihi(QStringLiteral("İşlem Tarihi"), m_fis.TARIH.isValid() ? m_fis.TARIH : ServerToday(m_db));
    LblHrkNo = baslikEtiketi("LblHrkNo", QStringLiteral("Hareket No: ") + DisplayText(m_fis.HRK_NO, true));
    LblFisNo = baslikEtiketi("LblFisNo", QStringLiteral("Muh.Ref.Fiş No: ") + DisplayText(m_fis.FIS_NO, true));
    LblToplamBorc = toplamEtiketi("LblToplamBorc");
    LblToplamAlacak = toplamEtiketi("LblToplamAlacak");
    m_fis.TARIH = EditTarih->date();
    connect(EditTarih, &QDateEdit::dateChanged, this, Guarded(this, &TFormBankaHrk::tarihDegisti));
}

void TFormBankaHrk::kurSatirlar()
{
    GridSatir = satirGridiKur("GridSatir", kolonlar().basliklar());
    GridSatir->setSelectionBehavior(QAbstractItemView::SelectItems);
    ParaBaziSecimiKur(GridSatir, K_PARA_BAZ);
    // The typed cells take no more than the line's columns hold.
    KolonaSigdir(GridSatir, m_db, QStringLiteral("BANKHRKA"),
                 {{K_BANKA_KOD, "BANKA_KOD"}, {K_DOVIZ_KODU, "DOVIZ_KODU"}, {K_KASAKOD, "KASAKOD"},
                  {K_MUH_KARSI, "MUH_KARSI"}, {K_TAKSIT_SAY, "TAKSIT_SAY"}, {K_BELGE_NO, "BELGE_NO"},
                  {K_ACIKLAMA, "ACIKLAMA"}});
    GridCariToplam = BankaTablosu(this, "GridCariToplam",
                                  {QStringLiteral("TOPLAM BORÇ TL"), QStringLiteral("TOPLAM ALACAK TL"),
                                   QStringLiteral("KALAN")});
    GridCariToplam->setMaximumHeight(60);
    SiralamaYok(GridCariToplam, QStringLiteral("a one-row summary of the current line's account"));
    // The captions are read whole.
    GridCariToplam->horizontalHeader()->setMinimumSectionSize(
        GridCariToplam->fontMetrics().horizontalAdvance(QStringLiteral("TOPLAM ALACAK TL")) + 24);
    govde()->addWidget(GridCariToplam);
    connect(GridSatir, &QTableWidget::cellDoubleClicked, this, Guarded(this, &TFormBankaHrk::GridSatirCellDoubleClicked));
    connect(GridSatir, &QTableWidget::currentCellChanged, this, Guarded([this] { cariToplamGoster(); }));
}

bool TFormBankaHrk::hucreDuzenlendi(int row, int kolon, const QString& text)
{
    return hucreYaz(row, Kolon(kolon), text);
}

void TFormBankaHrk::kurDugmeler()
{
    QHBoxLayout* l = komutSatiri();
    CheckBirlestir = new QCheckBox(QStringLiteral("Aynı Muh.Kodlu Satırları Birleştirerek Muhasebeleştir."), this);
    CheckBirlestir->setObjectName(QStringLiteral("CheckBirlestir"));
    l->addWidget(CheckBirlestir);
    l->addStretch();
    const FormKomutu<F> komutlar[] = {
        {&F::BtnSatirEkle, "BtnSatirEkle", "Satır Ekle", {}, {}, &F::satirEkle},
        {&F::BtnSatirSil, "BtnSatirSil", "Satır Sil", {}, {}, &F::BtnSatirSilClick},
        {&F::BtnBankaSec, "BtnBankaSec", "Banka Seç", {}, {}, &F::BtnBankaSecClick},
        {&F::BtnCariSec, "BtnCariSec", "Cari Seç", {}, {}, &F::BtnCariSecClick},
        {&F::BtnKasaSec, "BtnKasaSec", "Kasa Seç", {}, {}, &F::BtnKasaSecClick},
        {&F::BtnKaydet, "BtnKaydet", "&Kaydet", {}, RightRule::adds(&t_user::diger09), &F::BtnKaydetClick},
        {&F::BtnYazdir, "BtnYazdir", "Yazdır", {}, {}, &F::BtnYazdirClick},
    };
    KomutlariKur(this, m_ctx.AktifKullanici, komutlar, l);
    tusBagla(BelgeKomutu::Kaydet, BtnKaydet);
    tusBagla(BelgeKomutu::Yazdir, BtnYazdir);
    tusBagla(BelgeKomutu::SatirEkle, BtnSatirEkle);
    tusBagla(BelgeKomutu::SatirSil, BtnSatirSil);
    // The voucher's own key: Delete on the lines deletes the current one as well.
    satirTusuBagla(BelgeKomutu::SatirSil, QKeySequence(Qt::Key_Delete));
    // A stored voucher dated in the locked period keeps its lines.
    if (BelgeKilitli(m_ctx, m_fis.KAYIT_SURUM != YeniKayitSurumu, m_fis.TARIH, false))
        satirlariKilitle({BtnSatirEkle, BtnSatirSil});
    BtnIptal = KomutDugmesi(this, "BtnIptal", QStringLiteral("&İptal"));
    // "&İptal" is the explicit discard: it closes without asking.
    connect(BtnIptal, &QPushButton::clicked, this, [this] { // unguarded: ui only
        setDegisti(false);
        reject();
    });
    l->addWidget(BtnIptal);
}

void TFormBankaHrk::kolonlariAyarla()
{
    const QString& t = m_fis.TIP;
    const bool cari = BankaHrkCariliMi(t);
    GridSatir->setColumnHidden(K_CARI_KOD, !cari);
    GridSatir->setColumnHidden(K_FIRMA_ADI, !cari);
    BtnCariSec->setVisible(cari);
    const bool g = t == QLatin1String("G"), h = t == QLatin1String("H");
    for (int k : {K_ALACAK, K_ALACAK_USD, K_ALACAK_DVZ})
        GridSatir->setColumnHidden(k, g);
    for (int k : {K_BORC, K_BORC_USD, K_BORC_DVZ})
        GridSatir->setColumnHidden(k, h);
    GridSatir->setColumnHidden(K_TAKSIT_SAY, t != QLatin1String("K"));
    const bool kasa = t == QLatin1String("I");
    GridSatir->setColumnHidden(K_KASAKOD, !kasa);
    BtnKasaSec->setVisible(kasa);
    GridSatir->setColumnHidden(K_MUH_KARSI, kasa);
    GridSatir->setColumnHidden(K_KOMISYON, t != QLatin1String("R"));
    // The dollar amounts are derived; they stay out of sight unless asked for.
    GridSatir->setColumnHidden(K_BORC_USD, true);
    GridSatir->setColumnHidden(K_ALACAK_USD, true);
    GridCariToplam->setVisible(cari);
}

int TFormBankaHrk::satirEkle()
{
    BankaHrkaSatiri s;
    // A new voucher numbers its lines 1..n; a saved one counts on from the
    // highest number it has given.
    double son = m_fis.KAYIT_SURUM != YeniKayitSurumu ? m_sonSira : 0;
    for (const auto& x : m_fis.satirlar)
        son = qMax(son, x.SIRANO);
    s.SIRANO = son + 1;
    m_sonSira = s.SIRANO;
    s.TIP = m_fis.TIP;
    s.DOVIZ_KODU = m_ctx.YerelPara;
    if (m_fis.TIP == QLatin1String("I"))
        s.KASAKOD = SqlLookup(m_db, QStringLiteral("SELECT DEF_KASA FROM PARAFAT")).toString();
    m_fis.satirlar << s;
    setDegisti();
    const int r = int(m_fis.satirlar.size()) - 1;
    satirAc(r);
    satirGoster(r);
    GridSatir->setCurrentCell(r, K_BANKA_KOD);
    return r;
}

bool TFormBankaHrk::hucreYaz(int row, Kolon kolon, const QString& text)
{
    if (row < 0 || row >= m_fis.satirlar.size())
        return false;
    BankaHrkaSatiri& s = m_fis.satirlar[row];
    // A bank code may be typed as well as picked: it is looked up and fills
    // the line as the picker does, or is refused; emptied, it takes what it
    // brought with it. The account code is only picked ("Cari Seç", a double
    // click).
    if (kolon == K_BANKA_KOD) {
        const bool degisti = kodYazildi(
            text, s.BANKA_KOD,
            [&] {
                s.BANKA_KOD.clear();
                s.HESAP_NO.clear();
            },
            [&](const QString& kod) { return bankaYazildi(row, kod); });
        satirGoster(row);
        return degisti;
    }
    bool kabul = true;
    switch (kolonlar().yaz(s, kolon, text)) {
    case HucreSonucu::Yazildi: break;
    case HucreSonucu::Reddedildi: kabul = false; break;
    case HucreSonucu::Yabanci:
        if (kolon == K_TAKSIT_SAY) {
            s.TAKSIT_SAY = text.trimmed().toInt();
        } else if (kolon == K_PARA_BAZ) {
            kabul = SatirParaBaziYaz(text, m_ctx.YerelPara, s.PARA_BAZ);
        } else {
            kabul = false;
        }
        break;
    }
    // A changed amount, rate, base or currency shows its other two amounts at
    // once, as the save will store them.
    if (kabul && (kolon == K_BORC || kolon == K_BORC_USD || kolon == K_BORC_DVZ || kolon == K_ALACAK ||
                  kolon == K_ALACAK_USD || kolon == K_ALACAK_DVZ || kolon == K_PARA_BAZ || kolon == K_TL_KURDEGER ||
                  kolon == K_TL_USDEGER || kolon == K_DOVIZ_KODU))
        tutarlariCevir(s);
    satirGoster(row);
    toplamlariGoster();
    return kabul;
}

BankaHrkaSatiri TFormBankaHrk::kaydedilecek(const BankaHrkaSatiri& s) const
{
    BankaHrkaSatiri c = s;
    return BankaHrkSatiriniCevir(m_ctx, m_db, m_fis.TARIH, c) ? s : c;
}

void TFormBankaHrk::tutarlariCevir(BankaHrkaSatiri& s) const
{
    // Only the amounts are taken: a rate the line did not type is looked up
    // again for the currency and date it is saved with, so the order of
    // typing never decides the stored figures. A line still missing its
    // rate keeps what was typed.
    const BankaHrkaSatiri c = kaydedilecek(s);
    s.BORC = c.BORC;
    s.BORC_USD = c.BORC_USD;
    s.BORC_DVZ = c.BORC_DVZ;
    s.ALACAK = c.ALACAK;
    s.ALACAK_USD = c.ALACAK_USD;
    s.ALACAK_DVZ = c.ALACAK_DVZ;
}

void TFormBankaHrk::tarihDegisti(const QDate& tarih)
{
    if (tarih == m_fis.TARIH)
        return;
    m_fis.TARIH = tarih;
    for (BankaHrkaSatiri& s : m_fis.satirlar)
        tutarlariCevir(s);
    tumunuGoster();
    setDegisti();
}

void TFormBankaHrk::bankaSecildi(int row, const TBankParam& p, bool aciklamaEkle)
{
    if (p.BanKodu.isEmpty() || row < 0 || row >= m_fis.satirlar.size())
        return;
    BankaHrkaSatiri& s = m_fis.satirlar[row];
    s.BANKA_KOD = p.BanKodu;
    s.HESAP_NO = p.BankHspNo;
    if (!p.DvzKod.isEmpty() && p.DvzKod != m_ctx.YerelPara) {
        // What was typed is converted into the account's currency first; the
        // currency amount then stands as the typed one.
        s.DOVIZ_KODU = p.DvzKod;
        tutarlariCevir(s);
        s.PARA_BAZ = QLatin1Char('D');
    }
    if (m_fis.TIP == QLatin1String("R") && p.HTur != QLatin1String("5"))
        s.KOMISYON = p.Komisyonu;
    if (aciklamaEkle)
        s.ACIKLAMA = (s.ACIKLAMA + QStringLiteral(" ") + p.BankAd + QStringLiteral("-") + p.BankHspNo +
                      QStringLiteral(" Hesap No.lu Banka "))
                         .left(200);
    tutarlariCevir(s);
    setDegisti();
    satirGoster(row);
    toplamlariGoster();
}

QString TFormBankaHrk::bankaYazildi(int row, const QString& kod)
{
    if (!BankaOku(m_db, kod))
        return QStringLiteral("Banka Kodu Bulunamadı: ") + kod;
    // A bank of one account gives it; of more, the picker opens on them.
    const QList<BankaHesabi> hesaplar = BankaHesaplari(m_db, kod);
    if (hesaplar.isEmpty())
        return QStringLiteral("Banka Kodu ve Hesap No Seçilmelidir !");
    const TBankParam p =
        hesaplar.size() == 1 ? BankaParametresi(m_db, hesaplar.first()) : BankaHesabiSec(m_ctx, kod, this);
    if (p.BanKodu.isEmpty())
        return QStringLiteral("Banka Kodu ve Hesap No Seçilmelidir !");
    bankaSecildi(row, p, true);
    return {};
}

void TFormBankaHrk::cariSecildi(int row, const QString& cariKod)
{
    if (cariKod.isEmpty() || row < 0 || row >= m_fis.satirlar.size())
        return;
    BankaHrkaSatiri& s = m_fis.satirlar[row];
    s.CARI_KOD = cariKod;
    const TypeCari c = TypeCariOku(m_db, cariKod);
    s.ACIKLAMA = (s.ACIKLAMA + QStringLiteral(" ") + cariKod + QStringLiteral("-") + c.CariAd +
                  QStringLiteral(" Carinin ") + BankaHrkTipMetni(m_fis.TIP) + QStringLiteral(" İşlemi."))
                     .left(200);
    setDegisti();
    satirGoster(row);
    cariToplamGoster();
}

void TFormBankaHrk::satirSil(int row)
{
    if (row < 0 || row >= m_fis.satirlar.size())
        return;
    m_fis.satirlar.removeAt(row);
    setDegisti();
    // Lines of a new voucher are numbered 1..n again; a saved one keeps its gaps.
    if (!BankaHrkOku(m_db, m_fis.HRK_NO))
        for (int i = 0; i < m_fis.satirlar.size(); ++i)
            m_fis.satirlar[i].SIRANO = i + 1;
    tumunuGoster();
}

void TFormBankaHrk::satirGoster(int r)
{
    const BankaHrkaSatiri& s = m_fis.satirlar[r];
    // The rates shown are those the save will take.
    alanlariGoster(r, kolonlar(), kaydedilecek(s));
    hucreKoy(r, K_SIRANO, QString::number(qRound64(s.SIRANO)), true);
    hucreKoy(r, K_BANKA_ADI,
             SqlLookup(m_db, QStringLiteral("SELECT BANKA_ADI FROM BANKA WHERE BANKA_KOD=:K"), QVariantList{s.BANKA_KOD})
                 .toString(),
             true);
    hucreKoy(r, K_FIRMA_ADI, s.CARI_KOD.isEmpty() ? QString() : TypeCariOku(m_db, s.CARI_KOD).CariAd, true);
    hucreKoy(r, K_PARA_BAZ, s.PARA_BAZ == QLatin1Char('D')   ? QStringLiteral("DÖVİZ")
                            : s.PARA_BAZ == QLatin1Char('U') ? QStringLiteral("USD")
                                                             : QStringLiteral("TL"));
    hucreKoy(r, K_TAKSIT_SAY, s.TAKSIT_SAY == 0 ? QStringLiteral("Peşin") : QString::number(s.TAKSIT_SAY));
}

void TFormBankaHrk::tumunuGoster()
{
    satirSayisi(int(m_fis.satirlar.size()));
    for (int r = 0; r < m_fis.satirlar.size(); ++r)
        satirGoster(r);
    GridSatir->resizeColumnsToContents();
    toplamlariGoster();
    cariToplamGoster();
}

void TFormBankaHrk::toplamlariGoster()
{
    m_fis.toplamlariHesapla();
    LblToplamBorc->setText(QStringLiteral("Toplam Borç: ") + FormatMoney(m_fis.BORC, MoneyDisplayFormat()));
    LblToplamAlacak->setText(QStringLiteral("Toplam Alacak: ") + FormatMoney(m_fis.ALACAK, MoneyDisplayFormat()));
}

void TFormBankaHrk::BtnYazdirClick()
{
    report::Report r = BankaHrkFisRaporu(m_db, m_fis);
    report::RaporCikti(m_db, r, BankaHrkFisAnahtari(), report::OutputPreview);
}

void TFormBankaHrk::cariToplamGoster()
{
    const int r = GridSatir->currentRow();
    const QString cari = r >= 0 && r < m_fis.satirlar.size() ? m_fis.satirlar[r].CARI_KOD : QString();
    GridCariToplam->setRowCount(1);
    const CariBakiye b = cari.isEmpty() ? CariBakiye{} : CariBakiyeOku(m_db, cari);
    BankaHucre(GridCariToplam, 0, 0, FormatMoney(b.borc, MoneyDisplayFormat()), true);
    BankaHucre(GridCariToplam, 0, 1, FormatMoney(b.alacak, MoneyDisplayFormat()), true);
    BankaHucre(GridCariToplam, 0, 2, FormatMoney(qAbs(b.bakiye()), MoneyDisplayFormat()), true);
    GridCariToplam->setHorizontalHeaderItem(2, new QTableWidgetItem(BakiyeBasligi(b.bakiye())));
}

int TFormBankaHrk::seciliSatir()
{
    // A pick with no line appends one.
    if (m_fis.satirlar.isEmpty())
        return satirEkle();
    return qMax(0, GridSatir->currentRow());
}

void TFormBankaHrk::BtnBankaSecClick()
{
    const TBankParam p = BankaSec(m_ctx, 1, {}, {}, this);
    if (!p.BanKodu.isEmpty())
        bankaSecildi(seciliSatir(), p, true);
}

void TFormBankaHrk::BtnCariSecClick()
{
    const QString kod = CariSec(m_ctx, 1, this);
    if (kod.isEmpty())
        return;
    cariSecildi(seciliSatir(), kod);
    // The account's note, offered as the invoices offer it.
    CariMesajKontrol(m_ctx, m_db, kod, TypeCariOku(m_db, kod).CariAd);
}

void TFormBankaHrk::BtnKasaSecClick()
{
    const QString kod = KasaSec(m_ctx, 1, this);
    if (kod.isEmpty())
        return;
    const int r = seciliSatir();
    m_fis.satirlar[r].KASAKOD = kod;
    setDegisti();
    satirGoster(r);
}

void TFormBankaHrk::GridSatirCellDoubleClicked(int, int col)
{
    if (col == K_BANKA_KOD || col == K_HESAP_NO || col == K_BANKA_ADI) {
        const TBankParam p = BankaSec(m_ctx, 1, {}, {}, this);
        if (!p.BanKodu.isEmpty())
            bankaSecildi(seciliSatir(), p, col != K_HESAP_NO);
    } else if (col == K_CARI_KOD || col == K_FIRMA_ADI) {
        BtnCariSecClick();
    } else if (col == K_KASAKOD) {
        BtnKasaSecClick();
    } else if (col == K_MUH_KARSI) {
        // The counter account's ledger code from the chart; a cancelled pick changes nothing.
        const QString kod = MuhasebeHesapSec(m_ctx, 1, this);
        if (kod.isEmpty())
            return;
        const int r = seciliSatir();
        m_fis.satirlar[r].MUH_KARSI = kod;
        setDegisti();
        satirGoster(r);
    } else if (col == K_TL_KURDEGER || col == K_TL_USDEGER) {
        // The rates window opens on the line's currency, or on the dollar;
        // a closed window changes nothing.
        const int r = seciliSatir();
        BankaHrkaSatiri& s = m_fis.satirlar[r];
        const bool usd = col == K_TL_USDEGER;
        const auto kur = SatirKuruSec(m_ctx, s.DOVIZ_KODU, usd);
        if (!kur)
            return;
        (usd ? s.TL_USDEGER : s.TL_KURDEGER) = *kur;
        setDegisti();
        tutarlariCevir(s);
        satirGoster(r);
        toplamlariGoster();
    }
}

void TFormBankaHrk::BtnSatirSilClick()
{
    const int r = GridSatir->currentRow();
    if (r < 0 || !AskYesNo(QStringLiteral("Silinsin mi?")))
        return;
    satirSil(r);
}

void TFormBankaHrk::BtnKaydetClick()
{
    // Accounting runs only after the voucher is committed, on its own.
    kaydetSonraMuhasebele(
        [this] {
            // The save fills the rates it looks up into its own copy: a refused
            // save leaves the lines as typed.
            BankaHrkFisi kayit = m_fis;
            kayit.TARIH = EditTarih->date();
            try {
                sonuc = BankaHrkKaydet(m_ctx, m_db, kayit, CheckBirlestir->isChecked());
            } catch (const IslemReddi& e) {
                // A line without a known cash box: the grid takes the focus on it.
                const int satir = e.text() == KasaSecilmeliText() ? BankaHrkKasasizSatir(m_db, m_fis) : -1;
                if (satir >= 0) {
                    GridSatir->setFocus();
                    GridSatir->setCurrentCell(satir, K_KASAKOD);
                }
                throw;
            }
            m_fis = kayit;
        },
        [this] { BankaHrkMuhasebeyeAktar(m_ctx, m_db, *BankaHrkOku(m_db, sonuc), CheckBirlestir->isChecked()); });
}

double BankaHrkGir(SessionContext& ctx, const QString& tip, double hrkNo, QWidget* parent)
{
    const QString& hak = ctx.AktifKullanici.diger09;
    BankaHrkFisi fis;
    if (hrkNo > 0) {
        if (!RightChanges(hak))
            return 0;
        const auto f = BankaHrkOku(ctx.Database1, hrkNo);
        if (!f)
            return 0;
        fis = *f;
    } else {
        if (!RightAdds(hak))
            return 0;
        fis.HRK_NO = YeniBankaHrkNo(ctx.Database1);
        fis.TIP = tip;
        fis.TARIH = ServerToday(ctx.Database1);
    }
    TFormBankaHrk f(ctx, fis, parent);
    return f.exec() == QDialog::Accepted ? f.sonuc : 0;
}

double BankaHrkFaturaOdeme(SessionContext& ctx, const QString& refTip, const QString& taraf,
                           const QString& tip, double tutar, const QString& hesapNo, const QString& bankaKod,
                           const QString& cariKod, const QString& belgeNo, double refNo, QWidget* parent)
{
    const BankaHrkFisi fis = BankaHrkFaturaOdemeHazirla(ctx, ctx.Database1, refTip, taraf, tip, tutar, hesapNo,
                                                        bankaKod, cariKod, belgeNo, refNo);
    TFormBankaHrk f(ctx, fis, parent);
    return f.exec() == QDialog::Accepted ? refNo : 0;
}

} // namespace tornaly::accounts
