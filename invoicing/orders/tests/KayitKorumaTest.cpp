#include "OrderFixture.h"
#include "invoicing/orders/AlSip.h"
#include "invoicing/orders/VerSip.h"
#include "invoicing/orders/forms/SipAl.h"
#include "invoicing/orders/forms/SipVer.h"
#include "testsupport/HucreTiklama.h"
#include "testsupport/KayitKorumaSupport.h"
#include "util/Utf8.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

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
    using test::OrderTest::messages;
};

// A note other than the one shown: a window writes no record left as it was.
QString yeniNot(const QString& simdiki)
{
    return simdiki == QLatin1String("yeni not") ? S("diger not") : S("yeni not");
}

using Yer = test::KorunanYer<SiparisKayitKorumaTest>;
QVariant verSipKur(SiparisKayitKorumaTest& t)
{
    return t.kayitli({S("FILTRE"), S("BALATA")}).SIPARIS_NO;
}

// The order opened in its window, "&Değiştir" pressed and saved with its
// "&Kaydet"; the changed field is the first line's note, typed in its cell.
std::function<void(bool)> verSipAc(SiparisKayitKorumaTest& t, const QVariant& no)
{
    auto f = std::make_shared<TFormsipver>(t.ctx, QString(), no.toDouble());
    f->setAttribute(Qt::WA_DeleteOnClose, false);
    f->show();
    f->BtnDegistir->click();
    return [&t, f](bool degistir) {
        if (degistir) {
            const int k = f->GridSatir->columnCount() - 1; // "Açıklama"
            const QTableWidgetItem* i = f->GridSatir->item(0, k);
            test::HucreyeYaz(f->GridSatir, 0, k, yeniNot(i ? i->text() : QString()));
        }
        const qsizetype onceki = t.messages.texts().size();
        f->BtnKaydet->click();
        test::PencereReddiniAt(t.messages, onceki);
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

// The order opened in its window and saved with its "&Kaydet"; the changed
// field is its note, typed. The print the window offers after the save is
// declined (a yes opens the print preview, a window of its own).
std::function<void(bool)> alSipAc(SiparisKayitKorumaTest& t, const QVariant& no)
{
    auto f = std::make_shared<TFormSipAl>(t.ctx, no.toDouble());
    f->setAttribute(Qt::WA_DeleteOnClose, false);
    f->show();
    return [&t, f](bool degistir) {
        if (degistir) {
            f->EditAciklama->setFocus();
            f->EditAciklama->selectAll();
            QTest::keyClicks(f->EditAciklama, yeniNot(f->EditAciklama->text()));
        }
        const qsizetype onceki = t.messages.texts().size();
        t.messages.answer(MsgNo);
        f->BtnKaydet->click();
        test::PencereReddiniAt(t.messages, onceki, S("Siparişi yazdırmak ister misiniz?"));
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
