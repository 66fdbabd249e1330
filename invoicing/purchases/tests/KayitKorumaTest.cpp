#include "AlisFixture.h"
#include "invoicing/purchases/forms/AlisA.h"
#include "testsupport/KayitKorumaSupport.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

// A save keeps what it does not own: the purchase's save, given the copy its
// window holds, leaves every column it does not show and every column other
// operations write as stored, and refuses a copy older than the stored one.

using namespace tornaly;
using namespace tornaly::invoicing;

namespace {

class AlisKayitKorumaTest : public test::AlisTest {
public:
    using test::AlisTest::ctx;
    using test::AlisTest::db;
    using test::AlisTest::belge;
    using test::AlisTest::messages;
};

using Yer = test::KorunanYer<AlisKayitKorumaTest>;

QVariant alisKur(AlisKayitKorumaTest& t)
{
    AlisBelge b = t.belge(QStringLiteral("F"), {{1, 2, 10, 0, 20}, {2, 1, 30, 5, 20}});
    AlisKaydet(t.ctx, t.db, b);
    // the e-invoice exchange answers the incoming invoice "Red"
    t.db.exec(QStringLiteral("UPDATE ALIS SET EF_STATU = 5 WHERE ALIS_NO = :K"), {{QStringLiteral("K"), b.alisNo()}});
    return b.alisNo();
}

// Meanwhile the exchange, outside the program, writes "İptal" without
// touching the record version.
void alisDegisimi(AlisKayitKorumaTest& t, const QVariant& no)
{
    t.db.exec(QStringLiteral("UPDATE ALIS SET EF_STATU = 6 WHERE ALIS_NO = :K"), {{QStringLiteral("K"), no}});
}

// The invoice opened in its window and saved with its "Sakla"; the changed
// field is its note, typed.
std::function<void(bool)> alisAc(AlisKayitKorumaTest& t, const QVariant& no)
{
    auto f = std::make_shared<TFormAlisA>(t.ctx);
    f->setAttribute(Qt::WA_DeleteOnClose, false);
    f->belgeAc(no.toDouble());
    f->show();
    return [&t, f](bool degistir) {
        if (degistir) {
            QLineEdit* e = f->EditACIKLAMA;
            e->setFocus();
            e->selectAll();
            QTest::keyClicks(e, e->text() == QLatin1String("yeni not") ? QStringLiteral("diger not")
                                                                       : QStringLiteral("yeni not"));
        }
        const qsizetype onceki = t.messages.texts().size();
        f->BtnSakla->click();
        test::PencereReddiniAt(t.messages, onceki);
    };
}

const QList<Yer>& yerler()
{
    static const QList<Yer> l = {
        {"Alış faturası",
         {{"ALIS", "ALIS_NO=:K", "ALIS_NO"}, {"ALISAYR", "ALIS_NO=:K", "SIRANO"}},
         // the stock side of the save computes a line's cost; the discounts,
         // withheld tax and totals are worked out from the lines
         {QStringLiteral("MALIYET_TUT"), QStringLiteral("INR_YUZD"), QStringLiteral("KDVTUT"),
          QStringLiteral("KDVTEV_TUT"), QStringLiteral("NETTUT"), QStringLiteral("ISK_TUT"), QStringLiteral("GER_TUT")},
         alisKur,
         alisAc,
         alisDegisimi,
         {QStringLiteral("ACIKLAMA")},
         // a currency code names a stored rate; a posted or sent document is no
         // longer changed; a line's dispatch note, invoice or order links it to
         // another document
         {QStringLiteral("DOVIZ_KODU"), QStringLiteral("FIS_NO"), QStringLiteral("EF_GUID"), QStringLiteral("IRS_NO"), QStringLiteral("IRS_SIRA"), QStringLiteral("FAT_NO"),
          QStringLiteral("SIP_NO"), QStringLiteral("SIP_SIRANO"), QStringLiteral("IRSTARIH"),
          // a local-money line has no foreign price or rate
          QStringLiteral("FIYAT_DOVIZ"), QStringLiteral("KURTARIH"), QStringLiteral("TL_KURDEGER")},
         // the transfer mark another operation sets; the window's entry box
         {QStringLiteral("AKTARILDI"), QStringLiteral("ENT_KOD")}},
    };
    return l;
}

TEST_F(AlisKayitKorumaTest, EverySaveKeepsWhatItDoesNotOwnAndRefusesAnOlderCopy)
{
    test::HerKayitKorunur(*this, db, yerler(), QDate(2026, 3, 10));
}

} // namespace
