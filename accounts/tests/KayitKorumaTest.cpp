#include "accounts/cards/CariKart.h"
#include "accounts/cards/CariSakla.h"
#include "accounts/bank/BankaHrk.h"
#include "accounts/bank/BankaSatirlari.h"
#include "accounts/bank/BankHrk.h"
#include "accounts/cash/Kasa.h"
#include "accounts/cash/KasaHrkBr.h"
#include "accounts/cash/MFis.h"
#include "accounts/cash/MahsupFis.h"
#include "accounts/codes/CariKodlari.h"
#include "accounts/vouchers/CariHark.h"
#include "accounts/vouchers/CariHrkFis.h"
#include "accounts/portfolio/CSBordroHrk.h"
#include "accounts/portfolio/tests/PortfoyFixture.h"
#include "testsupport/HucreTiklama.h"
#include "testsupport/KayitKorumaSupport.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <functional>

// A save keeps what it does not own: each place below stores a record with
// its columns set (those other operations write too), opens it as its window
// does and saves it untouched and with one field changed; every other column
// of every row it touches must stay as stored, and a copy older than the
// stored one is refused.

using namespace tornaly;
using namespace tornaly::accounts;
using tornaly::test::S;

namespace {

using Tablo = test::KorunanTablo;

class KayitKorumaTest : public test::PortfoyTest {
public:
    using test::PortfoyTest::ctx;
    using test::PortfoyTest::db;
    using test::PortfoyTest::kagitGir;
    using test::PortfoyTest::messages;
};

using Yer = test::KorunanYer<KayitKorumaTest>;

// ---- the places ------------------------------------------------------------

// A note other than the one shown: a window writes no record left as it was.
QString yeniNot(const QString& simdiki)
{
    return simdiki == QLatin1String("yeni not") ? S("diger not") : S("yeni not");
}

QString yeniNot(const QTableWidget* g, int kolon, int satir = 0)
{
    const QTableWidgetItem* i = g->item(satir, kolon);
    return yeniNot(i ? i->text() : QString());
}

void yeniNotYaz(QLineEdit* e)
{
    e->setFocus();
    e->selectAll();
    QTest::keyClicks(e, yeniNot(e->text()));
}

QVariant cariKur(KayitKorumaTest& t)
{
    CariKartKaydi k = YeniCariKart(t.ctx);
    const auto set = [&k](const char* c, const QVariant& v) { k.cari.insert(QLatin1String(c), v); };
    set("CARI_KOD", S("120.900"));
    set("FIRMA_ADI", S("Ayşe Yılmaz"));
    set("ILI", S("İSTANBUL"));
    set("TEL1", S("(212)555 1234"));
    // the masked fields hold what their masks take
    set("TEL2", S("(212)555 9876"));
    set("TEL3", S("(532)444 5566"));
    set("TEL4", S("(533)444 5567"));
    set("FAKS", S("(212)555 1235"));
    set("KIMLIKNO", S("12345678901"));
    set("VN", S("1234567890"));
    set("CINSIYET", S("K"));
    set("ACIKLAMA", S("not"));
    k.personel << QVariantMap{{S("CP_PER_AD"), S("Mehmet Öz")}, {S("CP_GOREV"), S("Muhasebe")},
                              {S("CP_GSM1"), S("(532)111 2233")}, {S("CP_ACIKLAMA"), S("ilk")}}
               << QVariantMap{{S("CP_PER_AD"), S("Zeynep Ak")}, {S("CP_GOREV"), S("Satış")}};
    k.bankalar << QVariantMap{{S("CB_NO"), 1}, {S("CB_BANKA"), S("Ziraat")}, {S("CB_HESAP_TUR"), S("V")},
                              {S("CB_IBAN"), S("TR01")}}
               << QVariantMap{{S("CB_NO"), 2}, {S("CB_BANKA"), S("Garanti")}, {S("CB_HESAP_TUR"), S("M")}};
    k.postaKutulari << QVariantMap{{S("EF_POSTAKUTUSU"), S("urn:mail:a@x")}, {S("PK_ISIM"), S("A")}, {S("PK_DEFAULT"), 1}}
                    << QVariantMap{{S("EF_POSTAKUTUSU"), S("urn:mail:b@x")}, {S("PK_ISIM"), S("B")}, {S("PK_DEFAULT"), 0}};
    CariKartKaydet(t.db, k, true);
    // A mailbox removed earlier leaves a gap in the numbers, as in use.
    t.db.exec(S("DELETE FROM CARIPK WHERE EF_POSTAKUTUSU='urn:mail:a@x'"));
    CariKartKaydi ek = *CariKartOku(t.db, S("120.900"));
    ek.postaKutulari << QVariantMap{{S("EF_POSTAKUTUSU"), S("urn:mail:c@x")}, {S("PK_ISIM"), S("C")}, {S("PK_DEFAULT"), 0}};
    CariKartKaydet(t.db, ek, false);
    return S("120.900");
}

// The card opened in its window and saved with its "Sakla"; the changed
// field is its note, typed.
std::function<void(bool)> cariAc(KayitKorumaTest& t, const QVariant& kod)
{
    auto form = std::make_shared<TFormCariSakla>(t.ctx, kod.toString(), 0, nullptr);
    form->show();
    return [&t, form](bool degistir) {
        if (degistir) {
            auto* not_ = qobject_cast<QLineEdit*>(form->alan(S("ACIKLAMA")));
            EXPECT_TRUE(not_ != nullptr);
            if (not_) {
                not_->setFocus();
                not_->selectAll();
                QTest::keyClicks(not_, S("yeni not"));
            }
        }
        const qsizetype onceki = t.messages.texts().size();
        form->BtnSakla->click();
        test::PencereReddiniAt(t.messages, onceki);
    };
}

QVariant cekGirisKur(KayitKorumaTest& t)
{
    double bordroNo = 0;
    const double kagit = t.kagitGir(QLatin1Char('0'), 1, test::kGun, 1000, &bordroNo).at(0);
    CSKartBilgisi k = *CSKartOku(t.db, kagit);
    k.BORCLUSU = S("Borçlu");
    k.KESIDEYER = S("Ankara");
    k.KEFIL_1 = S("Kefil");
    CSKartDuzelt(t.ctx, t.db, k);
    return bordroNo;
}

// The slip opened in its window and saved with its "Kaydet"; the changed
// field is its note, typed.
std::function<void(bool)> cekGirisAc(KayitKorumaTest& t, const QVariant& no)
{
    auto f = std::make_shared<TFormCSBordroHrk>(t.ctx, *CSBordroOku(t.db, no.toDouble()));
    f->show();
    return [&t, f](bool degistir) {
        if (degistir) {
            f->EditAciklama->setFocus();
            f->EditAciklama->selectAll();
            QTest::keyClicks(f->EditAciklama, S("yeni not"));
        }
        const qsizetype onceki = t.messages.texts().size();
        f->BtnKaydet->click();
        test::PencereReddiniAt(t.messages, onceki);
    };
}

// The paper's card corrected through its own window after the slip was opened.
void cekKartiDuzelt(KayitKorumaTest& t, const QVariant& no)
{
    const double kagit = CSBordroOku(t.db, no.toDouble())->satirlar.at(0).kart.PORTFOYNO;
    CSKartBilgisi k = *CSKartOku(t.db, kagit);
    k.KESIDEYER = S("İzmir");
    k.SERI_NO = S("DZ-1");
    CSKartDuzelt(t.ctx, t.db, k);
}

QVariant kasaVirmanKur(KayitKorumaTest& t)
{
    KasaKaydet(t.db, {S("YAN"), S("Yan Kasa")}, true);
    KasaHareketi h;
    h.TARIH = test::kGun;
    h.HRK_TURU = QLatin1Char('V');
    h.KASAKOD = S("MERKEZ");
    h.KARSIKOD = S("YAN");
    h.BELGE_NO = S("B-1");
    h.ACIKLAMA = S("virman");
    h.TUTAR = 500;
    KasaTutarHesapla(t.ctx, t.db, h);
    return KasaHareketKaydet(t.ctx, t.db, h);
}

// The transfer opened in the cash window and saved with its "&Sakla"; the
// changed field is its note, typed.
std::function<void(bool)> kasaVirmanAc(KayitKorumaTest& t, const QVariant& no)
{
    auto f = std::make_shared<TFormKasaHrkYaz>(t.ctx, *KasaHareketOku(t.db, no.toDouble(), QLatin1Char('V')));
    f->show();
    return [&t, f](bool degistir) {
        if (degistir)
            yeniNotYaz(f->ACIKLAMA);
        const qsizetype onceki = t.messages.texts().size();
        f->BtnSakla->click();
        test::PencereReddiniAt(t.messages, onceki);
    };
}

QVariant cariFisKur(KayitKorumaTest& t)
{
    CariHrkFisi f;
    f.TIP = S("D");
    f.TARIH = test::kGun;
    f.BELGE_NO = S("D-1");
    for (const char* kod : {"C1", "C2"}) {
        CariHrkFisSatiri s;
        s.SIRANO = f.satirlar.size() + 1;
        s.CARI_KOD = S(kod);
        s.BORC = 250;
        s.BELGE_NO = S("D-1");
        s.ACIKLAMA = S("devir");
        f.satirlar << s;
    }
    return CariHrkFisKaydet(t.ctx, t.db, f);
}

// The voucher opened in its window and saved with its "&Sakla"; the changed
// field is the first line's note, typed in its cell.
std::function<void(bool)> cariFisAc(KayitKorumaTest& t, const QVariant& no)
{
    auto f = std::make_shared<TFormCariHarek>(t.ctx, *CariHrkFisOku(t.db, no.toDouble()), QString(), QString(),
                                              QString());
    f->show();
    return [&t, f](bool degistir) {
        if (degistir)
            test::HucreyeYaz(f->cxGrid, 0, TFormCariHarek::K_ACIKLAMA, yeniNot(f->cxGrid, TFormCariHarek::K_ACIKLAMA));
        const qsizetype onceki = t.messages.texts().size();
        f->BtnSakla->click();
        // the window's word after the save, asking whether to leave
        test::PencereReddiniAt(t.messages, onceki, S("Kayıt saklandı. Şimdi çıkmak istiyor musunuz?"));
    };
}

QVariant bankaFisKur(KayitKorumaTest& t)
{
    BankaHrkFisi f;
    f.HRK_NO = YeniBankaHrkNo(t.db);
    f.TIP = S("A");
    f.TARIH = test::kGun;
    for (const double tutar : {100.0, 200.0}) {
        BankaHrkaSatiri s;
        s.SIRANO = f.satirlar.size() + 1;
        s.BANKA_KOD = S("ZB");
        s.HESAP_NO = S("100");
        s.BORC = tutar;
        s.DOVIZ_KODU = S("TL");
        s.BELGE_NO = S("B-1");
        s.ACIKLAMA = S("açılış");
        f.satirlar << s;
    }
    return BankaHrkKaydet(t.ctx, t.db, f);
}

// The voucher opened in its window and saved with its "&Kaydet"; the
// changed field is the first line's note, typed in its cell.
std::function<void(bool)> bankaFisAc(KayitKorumaTest& t, const QVariant& no)
{
    auto f = std::make_shared<TFormBankaHrk>(t.ctx, *BankaHrkOku(t.db, no.toDouble()));
    f->show();
    return [&t, f](bool degistir) {
        if (degistir)
            test::HucreyeYaz(f->GridSatir, 0, TFormBankaHrk::K_ACIKLAMA, yeniNot(f->GridSatir, TFormBankaHrk::K_ACIKLAMA));
        const qsizetype onceki = t.messages.texts().size();
        f->BtnKaydet->click();
        test::PencereReddiniAt(t.messages, onceki);
    };
}

QVariant kasaAcilisKur(KayitKorumaTest& t)
{
    KasaHareketi h;
    h.TARIH = test::kGun;
    h.HRK_TURU = QLatin1Char('I');
    h.KASAKOD = S("MERKEZ");
    h.BELGE_NO = S("A-1");
    h.ACIKLAMA = S("açılış");
    h.TUTAR = 750;
    KasaTutarHesapla(t.ctx, t.db, h);
    return KasaHareketKaydet(t.ctx, t.db, h);
}

// The opening opened in the cash window and saved with its "&Sakla"; the
// changed field is its note, typed.
std::function<void(bool)> kasaAcilisAc(KayitKorumaTest& t, const QVariant& no)
{
    auto f = std::make_shared<TFormKasaHrkYaz>(t.ctx, *KasaHareketOku(t.db, no.toDouble(), QLatin1Char('I')));
    f->show();
    return [&t, f](bool degistir) {
        if (degistir)
            yeniNotYaz(f->ACIKLAMA);
        const qsizetype onceki = t.messages.texts().size();
        f->BtnSakla->click();
        test::PencereReddiniAt(t.messages, onceki);
    };
}

QVariant mahsupKur(KayitKorumaTest& t)
{
    MahsupFisi f;
    f.HRK_NO = YeniMahsupFisNo(t.db);
    f.TIP = S("A");
    f.TARIH = test::kGun;
    f.ACIKLAMA = S("peşin alış");
    MahsupSatiri k;
    k.SIRA_NO = 1;
    k.TIP = S("K");
    k.KOD = S("MERKEZ");
    k.ALACAK = 100;
    MahsupSatiri p;
    p.SIRA_NO = 2;
    p.TIP = S("P");
    p.KOD = S("11111111111");
    p.ACIKLAMA1 = S("Ali Veli");
    p.MUH_KARSI = S("120.99");
    p.BORC = 100;
    f.satirlar = {k, p};
    return MahsupFisKaydet(t.ctx, t.db, f);
}

// The voucher opened in its window and saved with its "&Sakla"; the changed
// field is the second line's second note, typed in its cell.
std::function<void(bool)> mahsupAc(KayitKorumaTest& t, const QVariant& no)
{
    auto f = std::make_shared<TFormMFis>(t.ctx, *MahsupFisOku(t.db, no.toDouble()), QString(), QString());
    f->show();
    return [&t, f](bool degistir) {
        if (degistir)
            test::HucreyeYaz(f->GridSatir, 1, TFormMFis::K_ACIKLAMA2, yeniNot(f->GridSatir, TFormMFis::K_ACIKLAMA2, 1));
        const qsizetype onceki = t.messages.texts().size();
        f->BtnSakla->click();
        test::PencereReddiniAt(t.messages, onceki);
    };
}

QVariant sehirKur(KayitKorumaTest& t)
{
    SehirKaydet(t.db, {S("YENİ İL"), S("376"), S("98")});
    return S("YENİ İL");
}

std::function<void(bool)> sehirAc(KayitKorumaTest& t, const QVariant& ad)
{
    auto s = std::make_shared<Sehir>(*SehirOku(t.db, ad.toString()));
    return [&t, s](bool degistir) {
        if (degistir)
            s->ALANKODU = S("377");
        s->KAYIT_SURUM = SehirKaydet(t.db, *s);
    };
}

// The bank list's grid: a row typed in, read back as the grid reads it and
// saved by the grid's row saver.
QVariant bankaKur(KayitKorumaTest& t)
{
    BankaSatirDuzenleyici d(t.db);
    return d.kaydet({}, {{S("BANKA_KOD"), S("B9")}, {S("BANKA_ADI"), S("Ziraat")}, {S("BANKA_SUBE"), S("Kadıköy")}});
}

std::function<void(bool)> bankaAc(KayitKorumaTest& t, const QVariant& kod)
{
    auto d = std::make_shared<BankaSatirDuzenleyici>(t.db);
    const QVariantMap okunan = d->oku(kod).value();
    return [d, okunan](bool degistir) {
        QVariantMap kayit = okunan;
        if (degistir)
            kayit[S("BANKA_SUBE")] = S("Moda");
        d->kaydet(okunan, kayit);
    };
}

// The account grid of one bank, likewise.
QVariant bankaHesabiKur(KayitKorumaTest& t)
{
    BankaKaydet(t.db, {S("B8"), S("Garanti"), {}}, true);
    BankaHesabiSatirDuzenleyici d(t.ctx, t.db);
    d.setBanka(S("B8"));
    QVariantMap kayit = d.yeniKayit();
    kayit.insert(S("HESAP_NO"), S("H-100"));
    kayit.insert(S("HESAP_ADI"), S("Vadesiz"));
    kayit.insert(S("HESAR_TURU"), S("1"));
    kayit.insert(S("IBAN"), S("TR00"));
    return d.kaydet({}, kayit);
}

std::function<void(bool)> bankaHesabiAc(KayitKorumaTest& t, const QVariant& no)
{
    auto d = std::make_shared<BankaHesabiSatirDuzenleyici>(t.ctx, t.db);
    d->setBanka(S("B8"));
    const QVariantMap okunan = d->oku(no).value();
    return [d, okunan](bool degistir) {
        QVariantMap kayit = okunan;
        if (degistir)
            kayit[S("IBAN")] = S("TR99");
        d->kaydet(okunan, kayit);
    };
}

const QList<Yer>& yerler()
{
    static const QList<Yer> l = {
        {"Cari Kayıt",
         {{"CARI", "CARI_KOD=:K", "CARI_KOD"},
          {"CARIPER", "CP_CARI_KOD=:K", "CP_PER_AD"},
          {"CARIBANKA", "CARI_KOD=:K", "CB_NO"},
          {"CARIPK", "CARI_KOD=:K", "ID"}},
         {S("AKTARILDI")},
         cariKur,
         cariAc,
         {},
         {S("ACIKLAMA")},
         {}},
        {"Çek/Senet giriş bordrosu",
         {{"CSBORDRO", "BORDRONO=:K", "BORDRONO"},
          {"CSKART", "BORDRONO=:K", "PORTFOYNO"}},
         {},
         cekGirisKur,
         cekGirisAc,
         cekKartiDuzelt,
         {S("ACIKLAMA")},
         {S("FIS_NO"), S("REF_NO"), S("REF_TIP"), S("CIRO_CKOD"), S("TEMTAHSP_NO")}},
        {"Kasa virmanı", {{"KASAHRKT", "HRKNO=:K AND REF_TIP='w'", "SIRANO"}},
         {S("TUTAR_USD")}, // the dollar figure follows the day's rate
         kasaVirmanKur, kasaVirmanAc, {}, {S("ACIKLAMA")},
         {S("FIS_NO")}},
        {"Cari hareket fişi",
         {{"CARIHRKM", "CARI_NO=:K", "CARI_NO"}, {"CARIHRK", "CARI_NO=:K", "SIRANO"}},
         {},
         cariFisKur,
         cariFisAc,
         {},
         {S("ACIKLAMA")},
         {S("FIS_NO"), S("REF_NO"), S("REF_TIP"), S("ALT_TIP"), S("KASAKOD"), S("ODE_KOD"), S("PORTFOYNO"),
          // the amounts the window shows and computes from the typed one
          S("BORC"), S("ALACAK"), S("BORC_USD"), S("ALACAK_USD"), S("BORC_DVZ"), S("ALACAK_DVZ"), S("DOVIZ_KODU"),
          S("TL_KURDEGER"), S("TL_USDEGER"),
          // debit lines: a closed credit would be more than the line carries
          S("KAPANANA")}},
        {"Banka hareket fişi",
         {{"BANKHRK", "HRK_NO=:K", "HRK_NO"}, {"BANKHRKA", "HRK_NO=:K", "SIRANO"}},
         {},
         bankaFisKur,
         bankaFisAc,
         {},
         {S("ACIKLAMA")},
         {S("FIS_NO"), S("REF_NO"), S("REF_TIP"), S("ALT_TIP"), S("KASAKOD"), S("CARI_KOD"), S("PORTFOYNO"), S("CS_TIP"),
          // the amounts the window shows and computes from the typed one
          S("BORC"), S("ALACAK"), S("BORC_USD"), S("ALACAK_USD"), S("BORC_DVZ"), S("ALACAK_DVZ"), S("DOVIZ_KODU"),
          S("TL_KURDEGER"), S("TL_USDEGER"), S("KOMISYON"), S("TAKSIT_SAY")}},
        {"Kasa açılışı", {{"KASAHRKT", "HRKNO=:K AND HRK_TURU='I'", "SIRANO"}}, {}, kasaAcilisKur, kasaAcilisAc, {},
         {S("ACIKLAMA")}, {S("FIS_NO"), S("DOVIZ_KOD"), S("TUTAR_USD"), S("TUTAR_DVZ"), S("TL_KURDEGER"), S("TL_USDEGER")}},
        {"Mahsup fişi",
         {{"FISG", "HRK_NO=:K", "HRK_NO"}, {"FISGA", "HRK_NO=:K", "SIRA_NO"}},
         {},
         mahsupKur,
         mahsupAc,
         {},
         {S("ACIKLAMA2")},
         // a line's kind, code and amounts are what the window shows and
         // computes from the typed one; a posted slip is no longer changed
         {S("FIS_NO"), S("STOK_NO"), S("DOVIZ_CINS"), S("BORC"), S("ALACAK"), S("BORC_USD"), S("ALACAK_USD"),
          S("BORC_DVZ"), S("ALACAK_DVZ"), S("KUR_BAZ"), S("KUR_DVZ"), S("KDV"), S("KDV_TUT"), S("MIKTAR"),
          S("ISIN_TUTARI"), S("VERGI_TUTARI"), S("BANKA_KOD")}},
        {"Şehir kartı", {{"SEHIR", "SEHIR=:K", "SEHIR"}}, {}, sehirKur, sehirAc, {}, {S("ALANKODU")}, {}},
        {"Banka", {{"BANKA", "BANKA_KOD=:K", "BANKA_KOD"}}, {}, bankaKur, bankaAc, {}, {S("BANKA_SUBE")}, {}},
        {"Banka hesabı", {{"BANKAYR", "HESAP_NO=:K", "HESAP_NO"}}, {}, bankaHesabiKur, bankaHesabiAc, {}, {S("IBAN")},
         {}},
    };
    return l;
}

TEST_F(KayitKorumaTest, EverySaveKeepsWhatItDoesNotOwnAndRefusesAnOlderCopy)
{
    ctx.AktifKullanici.cari = S("Y"); // the card's window changes cards
    test::HerKayitKorunur(*this, db, yerler(), test::kGun);
}

} // namespace
