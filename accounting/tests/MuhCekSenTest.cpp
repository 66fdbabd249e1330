#include "MuhFixture.h"

#include "accounting/AccountingSchema.h"
#include "accounts/AccountsSchema.h"

#include <numeric>

using namespace tornaly;
using namespace tornaly::accounting;
using tornaly::accounting::test::MuhTest;

namespace {

class MuhCekSenTest : public MuhTest {
protected:
    void SetUp() override
    {
        MuhTest::SetUp();
        db.exec(QStringLiteral("UPDATE PARAFAT SET MUH_PROVIZMAS='653.01', MUH_PROSEN='600.01', "
                               "MUH_ELCEK='102.01', MUH_PROTESMAS='653.01'"));
    }
    double fisNo(const QString& tablo, const QString& kosul) const
    {
        return deger(QStringLiteral("SELECT COALESCE(MAX(FIS_NO), 0) FROM %1 WHERE %2").arg(tablo, kosul));
    }
    // A slip written as the slip form stores it, one line per amount.
    double bordro(double no, const char* bTur, const char* isTur, const char* cari, QList<double> tutarlar,
                  double masraf = 0)
    {
        db.exec(QStringLiteral("INSERT INTO CSBORDRO (BORDRONO, B_TUR, IS_TUR, B_CARIKOD, BORDROTRH, TUTAR_T, ACIKLAMA) "
                               "VALUES (:N, :B, :I, :C, :T, :TT, 'not')"),
                {{QStringLiteral("N"), no}, {QStringLiteral("B"), QString::fromUtf8(bTur)},
                 {QStringLiteral("I"), QString::fromUtf8(isTur)}, {QStringLiteral("C"), QString::fromUtf8(cari)},
                 {QStringLiteral("T"), QDateTime(QDate(2026, 5, 4), QTime())},
                 {QStringLiteral("TT"), std::accumulate(tutarlar.begin(), tutarlar.end(), 0.0)}});
        int p = 0;
        for (double t : tutarlar)
            db.exec(QStringLiteral("INSERT INTO CSBORAYR (BORDRONO, PORTFOYNO, CARIKOD, TUTAR, MASRAF, MUH_KOD, "
                                   "SON_DURUMU) VALUES (:N, :P, 'C001', :T, :M, '102.01', 'P')"),
                    {{QStringLiteral("N"), no}, {QStringLiteral("P"), no * 10 + ++p}, {QStringLiteral("T"), t},
                     {QStringLiteral("M"), masraf}});
        return no;
    }
};

TEST_F(MuhCekSenTest, EachKindPostsItsLines)
{
    struct Case {
        const char* ad;
        const char* bTur;
        const char* isTur;
        double masraf;
        QStringList beklenen;
    };
    const QList<Case> cases = {
        {"cheque entry", "0", "Y", 0, {"102.01 B 1000", "120.01 A 1000"}},
        {"note given to an account", "7", "Y", 0, {"102.01 A 1000", "120.01 B 1000"}},
        {"cheque returned with expense", "4", "0", 50, {"102.01 A 1000", "120.01 B 1000", "120.01 B 50", "653.01 A 50"}},
        {"note protested in the portfolio", "L", "4", 0, {"102.01 A 1000", "600.01 B 1000"}},
        {"own note returned", "R", "0", 0, {"102.01 B 1000", "120.01 A 1000"}},
    };
    double no = 500;
    for (const Case& c : cases) {
        bordro(++no, c.bTur, c.isTur, "C001", {1000}, c.masraf);
        const auto r = post(QLatin1Char('E'), no);
        ASSERT_EQ(r.sonuc, MuhasebeSonucu::Yazildi) << c.ad << " " << messages.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(satirlar(r.fisNo), c.beklenen) << c.ad;
        EXPECT_EQ(fisNo(QStringLiteral("CSBORDRO"), QStringLiteral("BORDRONO=%1").arg(no)), r.fisNo) << c.ad;
    }
    Query q(db, QStringLiteral("SELECT BELGE_TUR, ACIKLAMA FROM FIS WHERE ENT_TIP='E' AND ENT_REF_NO=501"));
    q.exec();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.str(QStringLiteral("BELGE_TUR")), QStringLiteral("CK"));
    EXPECT_TRUE(q.str(QStringLiteral("ACIKLAMA")).startsWith(QStringLiteral("501 Ref ")));
}

TEST_F(MuhCekSenTest, KindsWithoutARuleWriteNoVoucherAndNoMark)
{
    // Endorsed papers collected or written off, and notes collected or paid in
    // cash, which only the bulk run posts.
    double no = 600;
    for (const auto& [bTur, isTur] : {std::pair{"4", "8"}, std::pair{"4", "9"}, std::pair{"L", "1"}, std::pair{"R", "1"}}) {
        bordro(++no, bTur, isTur, "C001", {1000});
        EXPECT_EQ(post(QLatin1Char('E'), no).sonuc, MuhasebeSonucu::SatirYok) << bTur << isTur;
        EXPECT_EQ(fisNo(QStringLiteral("CSBORDRO"), QStringLiteral("BORDRONO=%1").arg(no)), 0) << bTur << isTur;
    }
    EXPECT_EQ(say(QStringLiteral("SELECT COUNT(*) FROM FIS")), 0);
}

TEST_F(MuhCekSenTest, AMissingAccountBlocksTheVoucher)
{
    const double no = bordro(700, "0", "Y", "C003", {1000});
    EXPECT_EQ(post(QLatin1Char('E'), no).sonuc, MuhasebeSonucu::EksikKod);
    EXPECT_EQ(say(QStringLiteral("SELECT COUNT(*) FROM FIS")), 0);
}

} // namespace
