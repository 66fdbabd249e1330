#include "OrderFixture.h"
#include "invoicing/orders/AlSip.h"
#include "invoicing/orders/VerSip.h"
#include "testsupport/KayitKorumaSupport.h"
#include "util/Utf8.h"

#include <memory>

// A save keeps what it does not own: the orders' saves, given the copy their
// windows hold, leave every column they do not show and every column other
// operations write as stored, and refuse a copy older than the stored one.

using namespace tornaly;
using namespace tornaly::invoicing;
using tornaly::text::S;

namespace {

class SiparisKayitKorumaTest : public test::OrderTest {
public:
    using test::OrderTest::ctx;
    using test::OrderTest::db;
    using test::OrderTest::kart;
    using test::OrderTest::kayitli;
};

using Yer = test::KorunanYer<SiparisKayitKorumaTest>;
QVariant verSipKur(SiparisKayitKorumaTest& t)
{
    return t.kayitli({S("FILTRE"), S("BALATA")}).SIPARIS_NO;
}

std::function<void(bool)> verSipAc(SiparisKayitKorumaTest& t, const QVariant& no)
{
    auto s = std::make_shared<VerSip>(*VerSipOku(t.db, no.toDouble()));
    return [&t, s](bool degistir) {
        if (degistir)
            s->satirlar[0].ACIKLAMA = S("yeni not");
        VerSipKaydet(t.ctx, t.db, *s);
    };
}

QVariant alSipKur(SiparisKayitKorumaTest& t)
{
    AlSip a = YeniAlSip(t.ctx, t.db);
    a.CARI_KODU = S("M001");
    a.ACIKLAMA = S("not");
    AlSipParcaEkle(t.ctx, t.db, a, t.kart(S("FILTRE")).STOK_NO);
    AlSipParcaEkle(t.ctx, t.db, a, t.kart(S("BALATA")).STOK_NO);
    for (AlSipSatir& l : a.satirlar)
        l.SIP_MIK = 2;
    AlSipKaydet(t.ctx, t.db, a);
    return a.SIPARIS_NO;
}

std::function<void(bool)> alSipAc(SiparisKayitKorumaTest& t, const QVariant& no)
{
    auto s = std::make_shared<AlSip>(*AlSipOku(t.db, no.toDouble()));
    return [&t, s](bool degistir) {
        if (degistir)
            s->ACIKLAMA = S("yeni not");
        AlSipKaydet(t.ctx, t.db, *s);
    };
}

// A currency code names a stored rate; a local-money line has no foreign
// price or rate.
const QStringList kBirak = {S("DOVIZ_KODU"), S("FYT_DOVIZ"), S("TL_KURDEGER")};

const QList<Yer>& yerler()
{
    static const QList<Yer> l = {
        {"Verilen sipariş",
         {{"VERSIPMA", "SIPARIS_NO=:K", "SIPARIS_NO"}, {"VERSIPDE", "SIP_NO=:K", "SIRA_NO"}},
         // the save works out the totals from the lines and marks the order
         // for sending again
         {S("UPD_DATE"), S("UPD_USER"), S("ISK_TUTAR"), S("NET_TUTAR"), S("KDV_TUTAR"), S("GENEL_TOPLAM"),
          S("AKTARILDI")},
         verSipKur,
         verSipAc,
         {},
         {S("ACIKLAMA")},
         kBirak},
        {"Alınan sipariş",
         {{"ALSIPMAS", "SIPARIS_NO=:K", "SIPARIS_NO"}, {"ALSIPDET", "SIP_NO=:K", "SIRA_NO"}},
         // the save works out the discounts and totals from the lines
         {S("UPD_DATE"), S("UPD_USER"), S("ISK_TUTAR"), S("KDV_TUTAR"), S("GENEL_TOPLAM"), S("ISK_TUT"),
          S("GER_TUT")},
         alSipKur,
         alSipAc,
         {},
         {S("ACIKLAMA")},
         kBirak},
    };
    return l;
}

TEST_F(SiparisKayitKorumaTest, EverySaveKeepsWhatItDoesNotOwnAndRefusesAnOlderCopy)
{
    test::HerKayitKorunur(*this, db, yerler(), gun);
}

} // namespace
