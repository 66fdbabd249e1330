// Money in the accounts windows and prints follows the working year: whole
// lira up to 2004, kuruş after; days and years beside it keep their own form.
#include "accounts/AccountsSchema.h"
#include "accounts/bank/BankHrk.h"
#include "accounts/bank/BankaHrk.h"
#include "accounts/cards/CariKart.h"
#include "accounts/cards/CariSakla.h"
#include "accounts/cash/Kasa.h"
#include "accounts/cash/KasaHrkBr.h"
#include "accounts/cash/MFis.h"
#include "accounts/cash/MahsupFis.h"
#include "accounts/ledger/AyCari.h"
#include "accounts/statements/CariEkstre.h"
#include "accounts/vouchers/CariHrkFis.h"
#include "accounts/vouchers/BrCarHrk.h"
#include "accounts/vouchers/CariHrkYazdir.h"
#include "money/Money.h"
#include "report/ReportEngine.h"
#include "testsupport/TestSupport.h"

#include <QAbstractItemModel>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTableView>
#include <QTableWidget>

using namespace tornaly;
using namespace tornaly::accounts;

namespace {

class AccountsMoneyFormatTest : public test::DbTest {
protected:
    void registerSchema() override { accounts::RegisterSchema(); }
    void SetUp() override
    {
        test::DbTest::SetUp();
        // The windows below are built from ctx alone, with no db passed, so the session context is
        // pointed at the test database before anything is written.
        ctx.Database1 = db;
        CariKartKaydi k;
        k.cari = {{QStringLiteral("CARI_KOD"), QStringLiteral("120.01")},
                  {QStringLiteral("FIRMA_ADI"), QStringLiteral("Ayşe Yılmaz")},
                  {QStringLiteral("VADEGUN"), 30},
                  {QStringLiteral("RISK_LIMITI"), 1234.56}};
        // The save must hand back the account code; if it does not, every later lookup of 120.01
        // would find nothing.
        ASSERT_EQ(CariKartKaydet(db, k, true), QStringLiteral("120.01"));
        KasaKaydet(db, {QStringLiteral("MERKEZ"), QStringLiteral("Merkez Kasa")}, true);
        CariHrkFisi f;
        f.TIP = QStringLiteral("N");
        f.TARIH = QDate(2026, 4, 10);
        CariHrkFisSatiri s;
        s.CARI_KOD = QStringLiteral("120.01");
        s.ALACAK = 1234.56;
        s.KASAKOD = QStringLiteral("MERKEZ");
        s.SIRANO = 1;
        f.satirlar << s;
        // The returned number is kept so the voucher list, the voucher print and the reread can be
        // matched to this voucher.
        fisNo = CariHrkFisKaydet(ctx, db, f);
    }
    // Stays 0 until SetUp has saved the voucher.
    double fisNo = 0;
};

// Gathers the text of each item that d.find(1, name) returns, in the order found; gives an empty
// list when none match.
QStringList named(const report::Document& d, const QString& name)
{
    QStringList out;
    for (const report::LayoutItem& it : d.find(1, name))
        out << it.text;
    return out;
}

} // namespace

TEST_F(AccountsMoneyFormatTest, WindowsAndPrintsShowTheWorkingYearsMoney)
{
    // The two years on either side of the switch. 1234.56 shows as "1.235" in 2004, rounded to
    // whole lira, and as "1.234,56" in 2005, with a dot for grouping and a comma before the kuruş.
    struct Case {
        const char* yil;
        const char* para;
    } const cases[] = {{"2004", "1.235"}, {"2005", "1.234,56"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.yil);
        ctx.CalismaYili = QLatin1String(c.yil);
        // Money formats follow CalismaYili, so they are set up again after each change of year,
        // before any window is built.
        SetupMoneyFormats(ctx);
        const QString para = QLatin1String(c.para);
        {
            // The risk limit is money and follows the year, while VADEGUN is a day count and reads
            // "30" in both years.
            TFormCariSakla f(ctx, QStringLiteral("120.01"), 0, nullptr);
            EXPECT_EQ(qobject_cast<QLineEdit*>(f.alan(QStringLiteral("RISK_LIMITI")))->text(), para);
            EXPECT_EQ(qobject_cast<QLineEdit*>(f.alan(QStringLiteral("VADEGUN")))->text(), QStringLiteral("30"));
        }
        {
            // The single voucher yields one monthly row. Column 1 holds the year 2026; columns 3
            // and 6 hold money.
            TFormAylikCari f(ctx, QStringLiteral("120.01"));
            const QAbstractItemModel* m = f.GridAylik->model();
            ASSERT_EQ(m->rowCount(), 1);
            EXPECT_EQ(m->index(0, 1).data().toString(), QStringLiteral("2026"));
            EXPECT_EQ(m->index(0, 3).data().toString(), para);
            EXPECT_EQ(m->index(0, 6).data().toString(), para);
        }
        {
            // Column 0 of the list's only row is the voucher number and column 3 is its amount.
            TFormCariHrkBr f(ctx, 0, {}, {}, nullptr);
            ASSERT_EQ(f.TableBr->rowCount(), 1);
            EXPECT_EQ(f.TableBr->index(0, 0).data().toString(), QString::number(fisNo));
            EXPECT_EQ(f.TableBr->index(0, 3).data().toString(), para);
        }
        {
            // An unsaved mahsup voucher with one 1234.56 debit line; only the window's display of
            // it is checked.
            MahsupFisi mahsup;
            mahsup.HRK_NO = YeniMahsupFisNo(db);
            mahsup.TIP = QStringLiteral("V");
            mahsup.TARIH = QDate(2026, 3, 10);
            MahsupSatiri s;
            s.SIRA_NO = 1;
            s.MIKTAR = 2.5;
            s.KDV = 8.5;
            s.BORC = 1234.56;
            mahsup.satirlar << s;
            TFormMFis f(ctx, mahsup, QString(), QString());
            // The credit is zero, so the debit and the difference both equal para. Zero shows as
            // "0" in 2004 and as "0,00" in 2005, which is why ",00" is added only when para has a
            // comma, e.g. "Borç: 1.234,56   Alacak: 0,00   Fark: 1.234,56".
            EXPECT_EQ(f.LblToplam->text(), QStringLiteral("Borç: %1   Alacak: 0%2   Fark: %1")
                                               .arg(para, para.contains(QLatin1Char(',')) ? QStringLiteral(",00") : QString()));
            // The line's quantity and VAT rate are no money: two decimals in every year.
            ASSERT_GE(f.GridSatir->rowCount(), 1);
            EXPECT_EQ(f.GridSatir->item(0, TFormMFis::K_MIKTAR)->text(), QStringLiteral("2,50"));
            EXPECT_EQ(f.GridSatir->item(0, TFormMFis::K_KDV)->text(), QStringLiteral("8,50"));
            EXPECT_EQ(f.GridSatir->item(0, TFormMFis::K_BORC)->text(), para);
        }
        {
            // A bank movement window. Its commission is a rate and keeps two decimals, while the
            // debit follows the year.
            BankaHrkFisi banka;
            banka.HRK_NO = YeniBankaHrkNo(db);
            banka.TIP = QStringLiteral("M");
            banka.TARIH = QDate(2026, 3, 10);
            BankaHrkaSatiri s;
            s.SIRANO = 1;
            s.BORC = 1234.56;
            s.KOMISYON = 2.5;
            s.DOVIZ_KODU = QStringLiteral("TL");
            banka.satirlar << s;
            TFormBankaHrk f(ctx, banka);
            EXPECT_EQ(f.LblToplamBorc->text(), QStringLiteral("Toplam Borç: ") + para);
            ASSERT_GE(f.GridSatir->rowCount(), 1);
            EXPECT_EQ(f.GridSatir->item(0, TFormBankaHrk::K_KOMISYON)->text(), QStringLiteral("2,50")) << "a rate";
            EXPECT_EQ(f.GridSatir->item(0, TFormBankaHrk::K_BORC)->text(), para);
        }
        {
            // The collection's cash movement in the cash list, and a movement's window.
            TFormKasaHrkBr liste(ctx, 0);
            // The cash list's single row is the cash mirror of SetUp's collection; its amount sits
            // in column 6.
            ASSERT_EQ(liste.TableBr->rowCount(), 1);
            EXPECT_EQ(liste.TableBr->index(0, 6).data().toString(), para);
            KasaHareketi h;
            h.TARIH = QDate(2026, 3, 10);
            h.HRK_TURU = QLatin1Char('I');
            h.KASAKOD = QStringLiteral("MERKEZ");
            h.TUTAR = 1234.56;
            h.TL_KURDEGER = 30.5;
            // The exchange rate keeps four decimals in either year: 30.5 shows as "30,5000".
            TFormKasaHrkYaz f(ctx, h);
            EXPECT_EQ(f.TUTAR->text(), para);
            EXPECT_EQ(f.TL_KURDEGER->text(), QStringLiteral("30,5000"));
        }
        // The voucher is read back as saved, so the receipt prints from stored data rather than
        // from the object built in SetUp.
        const CariHrkFisi fis = *CariHrkFisOku(db, fisNo);
        const report::Document makbuz = report::Render(CariMakbuzRaporu(ctx, db, fis, 0));
        // The amount must stand between two leading spaces and a trailing space in some text of
        // the receipt. The texts are joined with '|' only so a failure message shows them all.
        EXPECT_TRUE(makbuz.texts(1).join(QLatin1Char('|')).contains(QStringLiteral("  ") + para + QStringLiteral(" ")))
            << makbuz.texts(1).join(QLatin1Char('|')).toStdString();
        const report::Document dokum = report::Render(CariHrkFisRaporu(ctx, db, fisNo));
        // The voucher print carries exactly one "Tutari" item, and it holds the amount.
        EXPECT_EQ(named(dokum, QStringLiteral("Tutari")), QStringList{para});
        // The "Toplam" texts are joined and their second space-separated section must be ":"
        // followed by the amount, e.g. ":1.234,56".
        EXPECT_EQ(named(dokum, QStringLiteral("Toplam")).join(QString()).section(QLatin1Char(' '), 1, 1),
                  QStringLiteral(":") + para)
            << named(dokum, QStringLiteral("Toplam")).join(QString()).toStdString();
        const report::Document ekstre =
            EkstreBelgesi(EkstreVerisiOku(db, QStringLiteral("120.01"), QStringLiteral("Ayşe Yılmaz"), {}, {}), {});
        QStringList bakiye;
        // Only BAKIYE items in detail bands count. The last one is the balance after the account's
        // only movement, a credit.
        for (const report::LayoutItem& it : ekstre.find(1, QStringLiteral("BAKIYE")))
            if (it.bandKind == report::BandKind::Detail)
                bakiye << it.text.trimmed();
        // value() returns an empty string when no balance was found, so an empty list fails the
        // comparison instead of reading past the end.
        EXPECT_EQ(bakiye.value(bakiye.size() - 1), para + QStringLiteral(" (A)"));
        EXPECT_TRUE(named(ekstre, QStringLiteral("ALACAK")).contains(para))
            << named(ekstre, QStringLiteral("ALACAK")).join(QLatin1Char('|')).toStdString();
    }
}
