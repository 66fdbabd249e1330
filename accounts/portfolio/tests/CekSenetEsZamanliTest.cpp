#include "PortfoyFixture.h"

#include "db/DbError.h"
#include "guard/IslemReddi.h"

#include <atomic>
#include <random>

using namespace tornaly;
using namespace tornaly::accounts;
using test::S;

namespace {

class CekSenetEsZamanliTest : public test::PortfoyTest {};

// Eight workstations move the same cheques at once: to banks, to a supplier
// and back into the portfolio, and delete their own last slip now and then.
// Afterwards every card equals its latest line, each line followed a status
// its kind takes, the mirrors match the lines, and refused slips left nothing.
TEST_F(CekSenetEsZamanliTest, EightConnectionsNeverPutAPaperInTwoPlaces)
{
    const QDate gun(2026, 4, 1);
    const QList<double> kagitlar = kagitGir(QLatin1Char('0'), 6, gun);
    struct Tur {
        QChar b, i;
    };
    const Tur turler[] = {{QLatin1Char('2'), QLatin1Char('Y')}, {QLatin1Char('3'), QLatin1Char('Y')},
                          {QLatin1Char('1'), QLatin1Char('Y')}, {QLatin1Char('4'), QLatin1Char('6')},
                          {QLatin1Char('4'), QLatin1Char('7')}, {QLatin1Char('4'), QLatin1Char('4')},
                          {QLatin1Char('4'), QLatin1Char('9')}};
    std::atomic<int> kaydedilen{0}, reddedilen{0};

    const QStringList hatalar = test::OnWorkstations(database->profile(), 8, [&](const Db& c, int w) {
        std::mt19937 rng(77 + w);
        double sonBordro = 0;
        for (int tur = 0; tur < 15; ++tur) {
            const Tur t = turler[rng() % std::size(turler)];
            // What the clerk saw in the bulk list, possibly stale by the time of saving.
            QList<CSKartBilgisi> liste = CSAktarilabilirKartlar(c, t.b, t.i);
            std::shuffle(liste.begin(), liste.end(), rng);
            CSBordro b = bordro(t.b, t.i, gun);
            for (int i = 0; i < std::min<int>(2, int(liste.size())); ++i) {
                CSSatir s = CSTopluSatir(c, b, liste.at(i));
                if (s.BANK_KOD.isEmpty())
                    s.BANK_KOD = S("ZB");
                if (s.HESAP_NO.isEmpty())
                    s.HESAP_NO = S("100");
                b.satirlar << s;
            }
            const bool sil = sonBordro > 0 && rng() % 4 == 0;
            for (int deneme = 0;; ++deneme) {
                try {
                    if (sil) {
                        CSBordroSil(ctx, c, sonBordro);
                        sonBordro = 0;
                    } else if (!b.satirlar.isEmpty()) {
                        CSBordro yaz = b;
                        sonBordro = CSBordroYaz(ctx, c, yaz);
                        ++kaydedilen;
                    }
                    break;
                } catch (const IslemReddi&) {
                    ++reddedilen;
                    break;
                } catch (const DbError& e) {
                    // A workstation that waited too long tries again.
                    if (!e.isBusy() || deneme > 200)
                        throw;
                }
            }
        }
    });
    EXPECT_TRUE(hatalar.isEmpty()) << hatalar.join(S("; ")).toStdString();
    EXPECT_GT(kaydedilen.load(), 0);
    RecordProperty("refused", reddedilen.load());

    for (double p : kagitlar) {
        const auto k = CSKartOku(db, p);
        ASSERT_TRUE(k);
        const QList<CSHareket> h = CSHareketleri(db, p);
        ASSERT_FALSE(h.isEmpty());
        EXPECT_EQ(k->SON_DURUMU, QString(h.first().SON_DURUMU)) << p;
        // Oldest first: each movement took the paper from a status its kind accepts.
        for (qsizetype i = h.size() - 1; i > 0; --i) {
            const auto g = CSGecisBul(h.at(i - 1).B_TUR, h.at(i - 1).IS_TUR);
            ASSERT_TRUE(g);
            EXPECT_TRUE(CSKabulEder(*g, QLatin1Char('M'), h.at(i).SON_DURUMU))
                << p << " slip " << h.at(i - 1).BORDRONO << " took it from " << QString(h.at(i).SON_DURUMU).toStdString();
        }
    }
    // Every slip has its lines, and its mirrors one per line.
    EXPECT_EQ(deger(S("SELECT COUNT(*) FROM CSBORDRO H WHERE NOT EXISTS (SELECT 1 FROM CSBORAYR A "
                      "WHERE A.BORDRONO=H.BORDRONO)")),
              0);
    EXPECT_EQ(deger(S("SELECT COUNT(*) FROM CSBORAYR A JOIN CSBORDRO H ON H.BORDRONO=A.BORDRONO "
                      "WHERE H.B_TUR IN ('2','3') OR (H.B_TUR='4' AND H.IS_TUR='6')")),
              deger(S("SELECT COUNT(*) FROM BANKHRKA WHERE PORTFOYNO>0")));
    EXPECT_EQ(deger(S("SELECT COUNT(*) FROM CSBORAYR A JOIN CSBORDRO H ON H.BORDRONO=A.BORDRONO "
                      "WHERE H.B_TUR IN ('0','1') OR (H.B_TUR='4' AND H.IS_TUR='7')")),
              deger(S("SELECT COUNT(*) FROM CARIHRK WHERE PORTFOYNO>0")));
    EXPECT_EQ(deger(S("SELECT COUNT(*) FROM CARIHRK C WHERE PORTFOYNO>0 AND NOT EXISTS (SELECT 1 FROM CSBORAYR A "
                      "WHERE A.BORDRONO=C.REF_NO AND A.PORTFOYNO=C.PORTFOYNO)")),
              0);
}

} // namespace
