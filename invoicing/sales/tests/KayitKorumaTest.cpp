#include "SalesFixture.h"
#include "testsupport/KayitKorumaSupport.h"

#include "invoicing/sales/forms/SatisA.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

// A save keeps what it does not own: the counter sale's save, given the copy
// its window holds, leaves every column it does not show and every column
// other operations write as stored, and refuses a copy older than the stored
// one.

using namespace tornaly;
using namespace tornaly::invoicing;

namespace {

class SatisKayitKorumaTest : public test::SalesTest {
public:
    using test::SalesTest::ctx;
    using test::SalesTest::db;
    using test::SalesTest::filtre;
    using test::SalesTest::messages;

    Satis yeni(const QString& tip) { return newSale(tip); }
    void satir(Satis& s, double stokNo, double miktar, double fiyat) { addLine(s, stokNo, miktar, fiyat); }
};

using Yer = test::KorunanYer<SatisKayitKorumaTest>;

QVariant satisKur(SatisKayitKorumaTest& t)
{
    Satis s = t.yeni(QStringLiteral("F"));
    t.satir(s, t.filtre, 1, 100);
    t.satir(s, t.filtre, 2, 50);
    SatisKaydet(t.ctx, t.db, s);
    // the e-invoice exchange marks it an e-invoice
    t.db.exec(QStringLiteral("UPDATE SATIS SET EF_STATU = 1 WHERE SATIS_NO = :K"), {{QStringLiteral("K"), s.satisNo()}});
    return s.satisNo();
}

// Meanwhile the exchange, outside the program, writes its answer "Red"
// without touching the record version.
void satisDegisimi(SatisKayitKorumaTest& t, const QVariant& no)
{
    t.db.exec(QStringLiteral("UPDATE SATIS SET EF_STATU = 5 WHERE SATIS_NO = :K"), {{QStringLiteral("K"), no}});
}

// The invoice opened in its window and saved with its "Sakla"; the changed
// field is its note, typed.
std::function<void(bool)> satisAc(SatisKayitKorumaTest& t, const QVariant& no)
{
    auto f = std::make_shared<TFormSatisA>(t.ctx, no.toDouble());
    f->setAttribute(Qt::WA_DeleteOnClose, false);
    f->show();
    return [&t, f](bool degistir) {
        if (degistir) {
            f->EditACIKLAMA->setFocus();
            f->EditACIKLAMA->selectAll();
            // a note other than the stored one: the window writes no invoice left as it was
            const QString yeni = f->EditACIKLAMA->text() == QLatin1String("yeni not") ? QStringLiteral("diger not")
                                                                                        : QStringLiteral("yeni not");
            QTest::keyClicks(f->EditACIKLAMA, yeni);
        }
        const qsizetype onceki = t.messages.texts().size();
        f->BtnSAKLA->click();
        // the window's word after a saved invoice whose part lines leave stock alone
        QString not_;
        for (const QString& m : t.messages.texts().mid(onceki))
            if (m.contains(QStringLiteral("irsaliyesiz parça satırları stoktan düşülmez")))
                not_ = m;
        test::PencereReddiniAt(t.messages, onceki, not_);
    };
}

const QList<Yer>& yerler()
{
    static const QList<Yer> l = {
        {"Satış faturası",
         {{"SATIS", "SATIS_NO=:K", "SATIS_NO"}, {"SATISAYR", "SATIS_NO=:K", "SIRANO"}},
         // the save works out the discounts, withheld tax and totals from the
         // lines
         {QStringLiteral("INR_YUZD"), QStringLiteral("TOP_ISK"), QStringLiteral("KDVTUT"), QStringLiteral("KDVTEV_TUT"),
          QStringLiteral("NETTUT"), QStringLiteral("NETTUT_DVZ"), QStringLiteral("ISK_TUT"), QStringLiteral("GER_TUT")},
         satisKur,
         satisAc,
         satisDegisimi,
         {QStringLiteral("ACIKLAMA")},
         // a currency code names a stored rate; a posted or sent document is no
         // longer changed; a line's dispatch note, invoice or order links it to
         // another document
         {QStringLiteral("DOVIZ_KODU"), QStringLiteral("FIS_NO"), QStringLiteral("EF_GUID"), QStringLiteral("IRS_NO"), QStringLiteral("IRS_SIRA"), QStringLiteral("FAT_NO"),
          QStringLiteral("SIP_NO"), QStringLiteral("SIP_SIRANO"), QStringLiteral("IRSTARIH"),
          // a local-money line has no foreign price or rate
          QStringLiteral("FYT_DOVIZ"), QStringLiteral("TL_KURDEGER")},
         // the transfer mark another operation sets; the window's "Toplu Ent.
         // Yapma" and status boxes
         {QStringLiteral("AKTARILDI"), QStringLiteral("ENT_KOD"), QStringLiteral("STATU")}},
    };
    return l;
}

TEST_F(SatisKayitKorumaTest, EverySaveKeepsWhatItDoesNotOwnAndRefusesAnOlderCopy)
{
    test::HerKayitKorunur(*this, db, yerler(), invoiceDay);
}

} // namespace
