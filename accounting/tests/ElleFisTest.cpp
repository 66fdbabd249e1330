/*
 * Tests the saving, reading and refusing of vouchers written by hand, and the voucher list and
 * entry windows that drive them. ElleFisKaydet either returns a FisKontrolSonucu or throws
 * IslemReddi, whose text `refusal` captures, so each case checks one channel or the other. Every
 * refusal must leave FIS, FISAYR and the NEWFIS counters untouched. The fixture's helpers (`say`,
 * `satirlar`, `muhasebeci`, `cariFis`, `post`, `hesap`) come from MuhTest. ElleFisFormTest swaps
 * the modal runner in SetUp so that each opened TFormMuhFisGir runs the test's `pencere` script
 * offscreen, and it puts the old runner back in TearDown.
 */
#include "MuhFixture.h"
#include "testsupport/TusSupport.h"

#include "accounting/chart/HesapPlani.h"
#include "accounting/chart/HesapSec.h"
#include "accounting/ledger/ElleFis.h"
#include "accounting/ledger/MuhFisBr.h"
#include "accounting/ledger/MuhFisGir.h"
#include "connection/DialogRunner.h"
#include "util/Utf8.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace tornaly;
using namespace tornaly::accounting;
using tornaly::accounting::test::MuhTest;

namespace {

using tornaly::text::S;

// The ElleFisTest fixture adds a ready voucher and probes for counters and refusals on top of
// MuhTest.
class ElleFisTest : public MuhTest {
protected:
    // Three lines of a collection: cash in, the customer and a VAT line.
    static ElleFis tahsil(QDate tarih = QDate(2026, 5, 4))
    {
        // The debit of 118 equals the credits 100 + 18, so the voucher balances until a case
        // changes it.
        ElleFis f;
        f.TARIH = tarih;
        f.TUR = QLatin1Char('C');
        f.ACIKLAMA = S("Kasa tahsilatı");
        // The blank second line must be dropped on save, so the written lines are three.
        f.satirlar = {ElleFisSatiri{S("100.01"), S("Kasaya giren"), 118, 0},
                      ElleFisSatiri{},
                      ElleFisSatiri{S("120.01"), S("Müşteriden"), 0, 100},
                      ElleFisSatiri{S("391.01"), S("KDV"), 0, 18}};
        return f;
    }
    // Counts every voucher head in FIS.
    int fisSayisi() const { return say(S("SELECT COUNT(*) FROM FIS")); }
    // Counts every voucher line in FISAYR.
    int satirSayisi() const { return say(S("SELECT COUNT(*) FROM FISAYR")); }
    // The counters a written voucher moves.
    QString sayaclar() const
    {
        // Reads the single NEWFIS row as "YENINO/YEVMIYE_NO/TAHSILNO1"; comparing two such strings
        // shows whether a save moved any counter.
        Query q(db, S("SELECT YENINO, YEVMIYE_NO, TAHSILNO1 FROM NEWFIS"));
        q.exec();
        q.next();
        return S("%1/%2/%3").arg(q.num(S("YENINO"))).arg(q.num(S("YEVMIYE_NO"))).arg(q.num(S("TAHSILNO1")));
    }
    // Returns the text of an IslemReddi thrown by `fn`, or an empty string when `fn` returns
    // normally; other exceptions pass through.
    QString refusal(const std::function<void()>& fn)
    {
        try {
            fn();
        } catch (const IslemReddi& e) {
            return e.text();
        }
        return {};
    }
};

// A voucher written by hand needs the accounting right, whatever window
// calls the save.
TEST_F(ElleFisTest, AUserWithoutTheAccountingRightWritesNoVoucher)
{
    // Both the value "H" and an empty value must refuse the save with nothing written, whichever
    // caller makes it.
    for (const char* harf : {"H", ""}) {
        ctx.AktifKullanici.diger10 = QLatin1String(harf);
        ElleFis f = tahsil();
        EXPECT_TRUE(tornaly::test::RefusedWithNothingWritten(db, messages, [&] { ElleFisKaydet(ctx, db, f); })) << harf;
    }
    // With "O" the same voucher is accepted and written once.
    ctx.AktifKullanici.diger10 = S("O");
    ElleFis f = tahsil();
    ASSERT_EQ(ElleFisKaydet(ctx, db, f), FisKontrolSonucu::Kabul);
    EXPECT_EQ(fisSayisi(), 1);
}

TEST_F(ElleFisTest, ANewVoucherTakesItsNumbersAndAChangeKeepsThem)
{
    // Counter values that differ from one another, so each number on the voucher can be traced to
    // its counter.
    db.exec(S("UPDATE NEWFIS SET TIP='A', TAHSIL_SB='T', TAHSILNO1=7, YENINO=40, YEVMIYE_NO=300"));
    ElleFis f = tahsil();
    // `f` is filled in place with the numbers it was given.
    ASSERT_EQ(ElleFisKaydet(muhasebeci(), db, f), FisKontrolSonucu::Kabul);
    EXPECT_EQ(f.FISNO, 40);
    EXPECT_EQ(f.YEVMIYE_NO, 300);
    // The voucher number is built from TAHSIL_SB 'T' and TAHSILNO1 7, padded to seven digits:
    // T0000007.
    EXPECT_EQ(f.FISNUMARA, S("T0000007"));
    EXPECT_EQ(f.satirlar.size(), 3); // the blank line is left out
    // Each line reads "code side amount", with B for debit and A for credit.
    EXPECT_EQ(satirlar(40), (QStringList{S("100.01 B 118"), S("120.01 A 100"), S("391.01 A 18")}));
    {
        Query q(db, S("SELECT * FROM FIS WHERE FISNO=40"));
        q.exec();
        ASSERT_TRUE(q.next());
        // A null ENT_TIP marks a voucher that no document made.
        EXPECT_TRUE(q.isNull(S("ENT_TIP")));
        EXPECT_EQ(q.str(S("TUR")), S("C"));
        EXPECT_EQ(q.num(S("BORC")), 118);
        EXPECT_EQ(q.num(S("ALACAK")), 118);
        // AY is taken from the date's month: 4 May 2026 gives 5.
        EXPECT_EQ(q.integer(S("AY")), 5);
        EXPECT_EQ(q.str(S("ACIKLAMA")), S("Kasa tahsilatı"));
        EXPECT_EQ(q.str(S("INS_USER")), S("Test Kullanıcısı"));
        // A new voucher has no updating user; only the change below sets UPD_USER.
        EXPECT_TRUE(q.isNull(S("UPD_USER")));
    }
    // Every line carries the head's type, voucher number and journal number.
    EXPECT_EQ(say(S("SELECT COUNT(*) FROM FISAYR WHERE FISNO=40 AND ENT_REF_TIP IS NULL AND TUR='C' AND "
                    "FISNUMARA='T0000007' AND YEVMIYE_NO=300 AND KEBIR>0")),
              3);
    // Counters after the first save; the change below must leave them as they are.
    const QString sonra = sayaclar();

    // Read back and changed: lines replaced, numbers and counters kept.
    auto okunan = ElleFisOku(ctx, db, 40);
    // Reading back gives the three saved lines in their order, with the type kept.
    ASSERT_TRUE(okunan);
    EXPECT_EQ(okunan->satirlar.size(), 3);
    EXPECT_EQ(okunan->satirlar.at(2).ALACAK, 18);
    EXPECT_EQ(okunan->TUR, QLatin1Char('C'));
    ElleFis d = *okunan;
    // Dropping the VAT line and setting the first debit to 100, then adding 25.5 on each side,
    // gives 125.5 = 125.5.
    d.TARIH = QDate(2026, 6, 1);
    d.TUR = QLatin1Char('M');
    d.satirlar.removeLast();
    d.satirlar[0].BORC = 100;
    d.satirlar << ElleFisSatiri{S("770.01"), S("Masraf"), 25.5, 0} << ElleFisSatiri{S("100.02"), {}, 0, 25.5};
    // A change keeps FISNO and FISNUMARA and raises KAYIT_SURUM by one on the saved copy.
    ASSERT_EQ(ElleFisKaydet(muhasebeci(), db, d), FisKontrolSonucu::Kabul);
    EXPECT_EQ(d.FISNO, 40);
    EXPECT_EQ(d.FISNUMARA, S("T0000007"));
    EXPECT_EQ(d.KAYIT_SURUM, okunan->KAYIT_SURUM + 1);
    // A change takes no new numbers.
    EXPECT_EQ(sayaclar(), sonra);
    EXPECT_EQ(fisSayisi(), 1);
    // The old lines are replaced, not added to: four lines, with the head's BORC at 125.5.
    EXPECT_EQ(satirlar(40),
              (QStringList{S("100.01 B 100"), S("120.01 A 100"), S("770.01 B 25.5"), S("100.02 A 25.5")}));
    EXPECT_EQ(say(S("SELECT COUNT(*) FROM FIS WHERE FISNO=40 AND AY=6 AND TUR='M' AND UPD_USER='Test Kullanıcısı' "
                    "AND YEVMIYE_NO=300 AND BORC=125.5")),
              1);
    // The lines take the new type and month as well.
    EXPECT_EQ(say(S("SELECT COUNT(*) FROM FISAYR WHERE FISNO=40 AND TUR='M' AND AY=6")), 4);
}

TEST_F(ElleFisTest, RefusedVouchersWriteNothing)
{
    // From here on, dates up to and including 31 March 2026 are closed.
    db.exec(S("UPDATE PARAMUH SET KILIT_TRH=:T"), {{S("T"), QDateTime(QDate(2026, 3, 31), QTime())}});
    // Adding 770.01.001 makes 770.01 a parent, so a case can show that it is refused.
    hesap(S("770.01.001")); // 770.01 now has a sub-account
    // A case is either a refusal with `mesaj` or, when `mesaj` is null, the result that
    // ElleFisKaydet returns.
    struct Case {
        const char* ad;
        std::function<void(ElleFis&)> bozan;
        const char* mesaj;                                       // a refusal with this text, or
        FisKontrolSonucu sonuc = FisKontrolSonucu::Kabul;        // the engine's own answer
    };
    const Case cases[] = {
        {"unbalanced", [](ElleFis& f) { f.satirlar[0].BORC = 117.99; }, nullptr, FisKontrolSonucu::Dengesiz},
        {"on the lock date", [](ElleFis& f) { f.TARIH = QDate(2026, 3, 31); }, nullptr, FisKontrolSonucu::KilitliDonem},
        {"locked and a bad code", [](ElleFis& f) { f.TARIH = QDate(2026, 1, 2); f.satirlar[0].HSPKODU = S("999"); },
         nullptr, FisKontrolSonucu::KilitliDonem},
        {"no code", [](ElleFis& f) { f.satirlar[2].HSPKODU.clear(); }, "3. satırda hesap kodu yok."},
        {"unknown code", [](ElleFis& f) { f.satirlar[2].HSPKODU = S("120.09"); },
         "3. satırdaki \"120.09\" hesap kodu hesap planında yok."},
        {"a letter for a digit", [](ElleFis& f) { f.satirlar[0].HSPKODU = S("100.O1"); },
         "1. satırdaki \"100.O1\" hesap kodu hesap planında yok."},
        {"main account", [](ElleFis& f) { f.satirlar[2].HSPKODU = S("120"); },
         "3. satırdaki \"120\" hesabı detay hesap değil; fişe yalnız en alt düzeydeki hesaplar yazılır."},
        {"account with a sub-account", [](ElleFis& f) { f.satirlar[0].HSPKODU = S("770.01"); },
         "1. satırdaki \"770.01\" hesabı detay hesap değil; fişe yalnız en alt düzeydeki hesaplar yazılır."},
        {"both sides", [](ElleFis& f) { f.satirlar[3].BORC = 18; },
         "4. satırda hem borç hem alacak var; bir satıra tek taraf yazılır."},
        {"no amount", [](ElleFis& f) { f.satirlar[3].ALACAK = 0; }, "4. satırda tutar yok."},
        {"negative", [](ElleFis& f) { f.satirlar[3].ALACAK = -18; }, "4. satırdaki tutar eksi olamaz."},
        {"no lines", [](ElleFis& f) { f.satirlar = {ElleFisSatiri{}, ElleFisSatiri{}}; }, "Fişe satır girilmemiş."},
        {"other year", [](ElleFis& f) { f.TARIH = QDate(2025, 5, 4); }, "Fiş tarihi çalışma yılı (2026) içinde olmalıdır."},
        {"no date", [](ElleFis& f) { f.TARIH = QDate(); }, "Fiş tarihini giriniz."},
        {"no type", [](ElleFis& f) { f.TUR = QLatin1Char('X'); }, "Fiş türünü seçiniz."},
    };
    // Counters before any attempt; none of the refused saves may move them.
    const QString once = sayaclar();
    for (const Case& c : cases) {
        ElleFis f = tahsil();
        c.bozan(f);
        // Stays Kabul when the save throws, so it is checked only for cases with no message.
        FisKontrolSonucu sonuc = FisKontrolSonucu::Kabul;
        const QString mesaj = refusal([&] { sonuc = ElleFisKaydet(muhasebeci(), db, f); });
        EXPECT_EQ(mesaj, c.mesaj ? S(c.mesaj) : QString()) << c.ad;
        if (!c.mesaj) {
            EXPECT_EQ(sonuc, c.sonuc) << c.ad;
        }
        // A refused voucher gets no number.
        EXPECT_EQ(f.FISNO, 0) << c.ad;
        EXPECT_EQ(fisSayisi(), 0) << c.ad;
        EXPECT_EQ(satirSayisi(), 0) << c.ad;
        EXPECT_EQ(sayaclar(), once) << c.ad;
    }

    // Within a thousandth it balances; the day after the lock is open.
    ElleFis f = tahsil(QDate(2026, 4, 1));
    // 118.0005 against 118 differs by 0.0005, less than a thousandth, so the save accepts it; 1
    // April is the first day after the lock.
    f.satirlar[0].BORC = 118.0005;
    EXPECT_EQ(ElleFisKaydet(muhasebeci(), db, f), FisKontrolSonucu::Kabul);
    EXPECT_EQ(fisSayisi(), 1);
}

TEST_F(ElleFisTest, DetailAccountsFollowThePickerLevelAndHaveNoSubAccounts)
{
    // Each sub-account's parts come from its code: "120.01.001" gives KEBIR 120, MUAVIN "01" and
    // TALI "001".
    for (const char* k : {"120.01.001", "120.01.002", "600.01.001"})
        db.exec(S("INSERT INTO HSPLAN (HKOD, HESAP_ADI, KEBIR, MUAVIN, TALI) VALUES (:K, 'x', :B, :M, :T)"),
                {{S("K"), QLatin1String(k)}, {S("B"), QString::fromLatin1(k).left(3).toInt()},
                 {S("M"), QString::fromLatin1(k).mid(4, 2)}, {S("T"), QString::fromLatin1(k).mid(7)}});
    // The expected results: at level "T" only the three-part code counts as a detail; at "M"
    // 120.01 is not one because it has sub-accounts, while 120.02 and 120.01.002 are; with an
    // empty level 611.01 is one; at "D" 120.01.001 is not.
    struct Case { const char* seviye; const char* kod; bool detay; };
    for (const Case& c : {Case{"T", "120.01.001", true}, Case{"T", "120.01", false}, Case{"T", "120", false},
                          Case{"M", "120.01", false}, Case{"M", "120.02", true}, Case{"M", "120.01.002", true},
                          Case{"", "611.01", true}, Case{"D", "120.01.001", false}}) {
        // Only the level and the separator are set; the rest of HesapParametreleri keeps its
        // defaults.
        HesapParametreleri p;
        p.seviye = QLatin1String(c.seviye);
        p.ayrac = S(".");
        // Each code must exist in the chart, or the case stops here.
        const auto h = HesapOku(db, QLatin1String(c.kod));
        ASSERT_TRUE(h) << c.kod;
        EXPECT_EQ(DetayHesapMi(db, p, *h), c.detay) << c.seviye << " " << c.kod;
    }
}

TEST_F(ElleFisTest, ADocumentsVoucherADeletedVoucherAStaleCopyAndAClosedPeriodAreRefused)
{
    // A current-account slip's voucher belongs to the slip.
    cariFis(5, S("N"), {{"C001", 0, 250, "MERKEZ"}});
    // Posting the slip gives a voucher that belongs to that document.
    const double belgeFisi = post(QLatin1Char('C'), 5).fisNo;
    ASSERT_GT(belgeFisi, 0);
    const QStringList belgeSatirlari = satirlar(belgeFisi);
    // Opening a document's voucher by hand is refused, and so is saving a hand voucher under its
    // number; its lines stay as they were.
    EXPECT_EQ(refusal([&] { ElleFisOku(ctx, db, belgeFisi); }), BelgeFisiMesaji());
    ElleFis sahte = tahsil();
    sahte.FISNO = belgeFisi;
    EXPECT_EQ(refusal([&] { ElleFisKaydet(muhasebeci(), db, sahte); }), BelgeFisiMesaji());
    EXPECT_EQ(satirlar(belgeFisi), belgeSatirlari);
    // An unknown voucher number gives an empty result, not a refusal.
    EXPECT_FALSE(ElleFisOku(ctx, db, 987654).has_value());

    // Two copies of one voucher: the first save wins, the second is refused.
    ElleFis f = tahsil();
    ASSERT_EQ(ElleFisKaydet(muhasebeci(), db, f), FisKontrolSonucu::Kabul);
    // `a` and `b` are copies of the same read, holding the same KAYIT_SURUM.
    ElleFis a = *ElleFisOku(ctx, db, f.FISNO), b = a;
    // 218 = 200 + 18, so the changed copy still balances.
    a.satirlar[0].BORC = 218;
    a.satirlar[1].ALACAK = 200;
    ASSERT_EQ(ElleFisKaydet(muhasebeci(), db, a), FisKontrolSonucu::Kabul);
    b.ACIKLAMA = S("Eski kopya");
    // `b` still holds the version from before `a`'s save, so it is refused and the lines keep
    // `a`'s values.
    EXPECT_EQ(refusal([&] { ElleFisKaydet(muhasebeci(), db, b); }), FisEskiKopyaMesaji());
    EXPECT_EQ(satirlar(f.FISNO), (QStringList{S("100.01 B 218"), S("120.01 A 200"), S("391.01 A 18")}));
    // The winner saves again from its own copy.
    a.ACIKLAMA = S("İkinci değişiklik");
    // The save updated `a` to the new version, so `a` can save again.
    EXPECT_EQ(ElleFisKaydet(muhasebeci(), db, a), FisKontrolSonucu::Kabul);

    // A closed period: neither opened nor saved, not even to a later date.
    db.exec(S("UPDATE PARAMUH SET KILIT_TRH=:T"), {{S("T"), QDateTime(QDate(2026, 5, 4), QTime())}});
    // The lock now falls on the voucher's own date, so even opening it is refused.
    EXPECT_EQ(refusal([&] { ElleFisOku(ctx, db, f.FISNO); }), KilitliDonemMesaji());
    a.TARIH = QDate(2026, 7, 1);
    // Moving the date past the lock does not help: the stored voucher lies in the closed period,
    // and it keeps month 5.
    EXPECT_EQ(ElleFisKaydet(muhasebeci(), db, a), FisKontrolSonucu::KilitliDonem);
    EXPECT_EQ(say(S("SELECT COUNT(*) FROM FIS WHERE FISNO=:F AND AY=5"), {{S("F"), f.FISNO}}), 1);

    // Deleted meanwhile: the save says so and writes nothing back.
    db.exec(S("UPDATE PARAMUH SET KILIT_TRH=NULL"));
    // The lock is lifted first so that the delete goes through.
    ASSERT_EQ(MuhFisSil(muhasebeci(), db, f.FISNO), FisSilmeSonucu::Silindi);
    // Saving a copy of a deleted voucher is refused and writes no lines back.
    EXPECT_EQ(refusal([&] { ElleFisKaydet(muhasebeci(), db, a); }), FisSilinmisMesaji());
    EXPECT_EQ(say(S("SELECT COUNT(*) FROM FISAYR WHERE FISNO=:F"), {{S("F"), f.FISNO}}), 0);
}

// The voucher list with the entry window, offscreen: a voucher typed line by
// line (one code through the chart picker), refused while it does not
// balance, saved, then changed from the list; a document's voucher is not
// opened.
class ElleFisFormTest : public ElleFisTest {
protected:
    // Every modal dialog now runs through the lambda: a TFormMuhFisGir with a script set is shown,
    // scripted, hidden and counted, and its result is returned; anything else is rejected.
    void SetUp() override
    {
        ElleFisTest::SetUp();
        ctx.AktifKullanici.diger10 = S("Y");
        onceki = SetModalRunner([this](QDialog& d) -> int {
            auto* f = qobject_cast<TFormMuhFisGir*>(&d);
            EXPECT_TRUE(f);
            if (!f || !pencere)
                return QDialog::Rejected;
            ++acilan;
            d.show();
            pencere(*f);
            d.hide();
            return d.result();
        });
    }
    void TearDown() override
    {
        // Puts back the runner that SetUp replaced, so later tests do not get this one.
        SetModalRunner(onceki);
        ElleFisTest::TearDown();
    }
    // Writes straight into a grid cell; the item must already exist in that row and column.
    static void yaz(TFormMuhFisGir& f, int r, TFormMuhFisGir::Kolon k, const QString& t)
    {
        f.GridSatir->item(r, k)->setText(t);
    }

    // The runner in place before SetUp, put back in TearDown.
    ModalRunner onceki;
    // The script run against each entry window that opens; while it is empty the window is
    // rejected.
    std::function<void(TFormMuhFisGir&)> pencere;
    // Counts the entry windows that the runner ran.
    int acilan = 0;
};

// The voucher's document keys: Insert adds a line, Ctrl+Delete deletes the
// current one after the question, Ctrl+S saves. No key is bound twice.
TEST_F(ElleFisFormTest, TheVouchersKeysAddDeleteAndSave)
{
    TFormMuhFisBr liste(ctx);
    pencere = [&](TFormMuhFisGir& f) {
        // Key clicks reach the window's shortcuts only while it is the active window.
        QApplication::setActiveWindow(&f);
        // No two actions in the window may share a key sequence.
        EXPECT_TRUE(tornaly::test::CakisanTuslar(&f).isEmpty()) << tornaly::test::CakisanTuslar(&f).join(S("; ")).toStdString();
        f.EditTarih->setDate(QDate(2026, 5, 4));
        // A new voucher opens with one empty line; two Inserts make three.
        ASSERT_EQ(f.GridSatir->rowCount(), 1);
        QTest::keyClick(&f, Qt::Key_Insert);
        QTest::keyClick(&f, Qt::Key_Insert);
        ASSERT_EQ(f.GridSatir->rowCount(), 3);
        yaz(f, 0, TFormMuhFisGir::K_KOD, S("770.01"));
        yaz(f, 0, TFormMuhFisGir::K_BORC, S("40"));
        yaz(f, 1, TFormMuhFisGir::K_KOD, S("100.01"));
        yaz(f, 1, TFormMuhFisGir::K_ALACAK, S("40"));
        // The empty third line is made current so that Ctrl+Delete removes it.
        f.GridSatir->setCurrentCell(2, TFormMuhFisGir::K_KOD);
        messages.clear();
        // The Yes answer is queued before the key, so the delete question finds it.
        messages.answer(MsgYes);
        QTest::keyClick(&f, Qt::Key_Delete, Qt::ControlModifier);
        EXPECT_EQ(messages.texts(), QStringList{S("Satır silinsin mi?")});
        ASSERT_EQ(f.GridSatir->rowCount(), 2);
        // Ctrl+S saves, and the dialog closes accepted.
        QTest::keyClick(&f, Qt::Key_S, Qt::ControlModifier);
        EXPECT_EQ(f.result(), QDialog::Accepted) << messages.texts().join(S(" | ")).toStdString();
    };
    liste.BtnYeni->click();
    ASSERT_EQ(acilan, 1);
    // After the save the list selects the new voucher.
    const double no = liste.seciliFisNo();
    ASSERT_GT(no, 0);
    EXPECT_EQ(satirlar(no), (QStringList{S("770.01 B 40"), S("100.01 A 40")}));
}

TEST_F(ElleFisFormTest, TheListTypesANewVoucherAndChangesAHandMadeOne)
{
    TFormMuhFisBr liste(ctx);
    ASSERT_TRUE(liste.BtnYeni->isEnabled());
    pencere = [&](TFormMuhFisGir& f) {
        EXPECT_EQ(f.LblFisNo->text(), S("Yeni"));
        ASSERT_EQ(f.GridSatir->rowCount(), 1);
        f.EditTarih->setDate(QDate(2026, 5, 4));
        // The type is chosen by its display text; the stored TUR is checked after the save.
        f.CbTur->setCurrentIndex(f.CbTur->findText(S("Tediye")));
        f.EditAciklama->setText(S("Kırtasiye alımı"));
        // The first code comes from the chart picker.
        QTimer::singleShot(0, [] {
            auto* p = qobject_cast<TFormHesapSec*>(QApplication::activeModalWidget());
            ASSERT_TRUE(p);
            p->EditKod->setText(S("770"));
            p->EditKodEnter();
            p->BtnSecClick();
        });
        f.BtnHesapSec->click();
        EXPECT_EQ(f.GridSatir->item(0, TFormMuhFisGir::K_KOD)->text(), S("770.01"));
        EXPECT_EQ(f.GridSatir->item(0, TFormMuhFisGir::K_AD)->text(), S("Hesap 770.01"));
        // Amounts are typed in the Turkish format: "1.250,50" is 1250.50.
        yaz(f, 0, TFormMuhFisGir::K_BORC, S("1.250,50"));
        yaz(f, 0, TFormMuhFisGir::K_ACIKLAMA, S("Kağıt"));
        // A credit typed on a debit line is not taken.
        yaz(f, 0, TFormMuhFisGir::K_ALACAK, S("10"));
        EXPECT_EQ(f.GridSatir->item(0, TFormMuhFisGir::K_ALACAK)->text(), QString());
        f.BtnSatirEkle->click();
        yaz(f, 1, TFormMuhFisGir::K_KOD, S("100.01"));
        yaz(f, 1, TFormMuhFisGir::K_ALACAK, S("1.250"));
        EXPECT_EQ(f.LblBorc->text(), S("1.250,50"));
        EXPECT_EQ(f.LblAlacak->text(), S("1.250,00"));
        // 1250.50 − 1250.00 shows as a difference of 0,50.
        EXPECT_EQ(f.LblFark->text(), S("0,50"));
        messages.clear();
        // An unbalanced save shows the two messages, keeps the window open and writes nothing.
        f.BtnSakla->click();
        EXPECT_EQ(messages.texts(),
                  (QStringList{S("Fiş Borç-Alacak Tutarı Birbirine Eşit Değil.Dengesiz Fiş Kaydı Yapılamaz"),
                               S("Borç : 1.250,5  Alacak : 1.250")}));
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(fisSayisi(), 0);
        // With the credit at 1250.50 the difference is zero and the save is accepted.
        yaz(f, 1, TFormMuhFisGir::K_ALACAK, S("1.250,50"));
        EXPECT_EQ(f.LblFark->text(), S("0,00"));
        f.BtnSakla->click();
        EXPECT_EQ(f.result(), QDialog::Accepted);
    };
    liste.BtnYeni->click();
    ASSERT_EQ(acilan, 1);
    const double no = liste.seciliFisNo();
    ASSERT_GT(no, 0);
    EXPECT_EQ(satirlar(no), (QStringList{S("770.01 B 1250.5"), S("100.01 A 1250.5")}));
    EXPECT_EQ(say(S("SELECT COUNT(*) FROM FIS WHERE FISNO=:F AND TUR='E' AND ACIKLAMA='Kırtasiye alımı'"),
                  {{S("F"), no}}),
              1);

    // Changed from the list: a line goes, two come; leaving unsaved asks first.
    pencere = [&](TFormMuhFisGir& f) {
        // The label shows the voucher number rounded to a whole number.
        EXPECT_EQ(f.LblFisNo->text(), QString::number(qRound64(no)));
        EXPECT_EQ(f.CbTur->currentText(), S("Tediye"));
        ASSERT_EQ(f.GridSatir->rowCount(), 2);
        f.GridSatir->setCurrentCell(1, TFormMuhFisGir::K_KOD);
        // Yes confirms removing the current second line.
        messages.answer(MsgYes);
        f.BtnSatirSil->click();
        ASSERT_EQ(f.GridSatir->rowCount(), 1);
        // The two new credits, 1000.50 + 250 = 1250.50, balance the remaining debit.
        for (const auto& [kod, tutar] : {std::pair{"100.01", "1.000,50"}, std::pair{"100.02", "250"}}) {
            const int r = f.satirEkle();
            yaz(f, r, TFormMuhFisGir::K_KOD, QLatin1String(kod));
            yaz(f, r, TFormMuhFisGir::K_ALACAK, QLatin1String(tutar));
        }
        messages.clear();
        // No to the cancel question keeps the window open with the edits, so the save that follows
        // writes them.
        messages.answer(MsgNo);
        f.BtnVazgec->click();
        EXPECT_EQ(messages.texts(), QStringList{S("Değişikliği iptal etmek istiyor musunuz?")});
        EXPECT_TRUE(f.isVisible());
        f.BtnSakla->click();
        EXPECT_EQ(f.result(), QDialog::Accepted);
    };
    // The change keeps the same voucher selected in the list.
    liste.BtnDegistir->click();
    ASSERT_EQ(acilan, 2);
    EXPECT_EQ(liste.seciliFisNo(), no);
    EXPECT_EQ(satirlar(no), (QStringList{S("770.01 B 1250.5"), S("100.01 A 1000.5"), S("100.02 A 250")}));
    EXPECT_EQ(liste.GridSatir->model()->rowCount(), 3);

    // A slip's voucher: the list says how it is changed and opens nothing.
    cariFis(6, S("N"), {{"C001", 0, 90, "MERKEZ"}});
    // A slip's voucher, made the way the earlier test made one.
    const double belge = post(QLatin1Char('C'), 6).fisNo;
    // Selects that voucher in the list before asking to change it.
    ASSERT_TRUE(liste.fiseGit(belge));
    messages.clear();
    liste.BtnDegistir->click();
    // No entry window opens; the count stays at 2 and only BelgeFisiMesaji is shown.
    EXPECT_EQ(acilan, 2);
    EXPECT_EQ(messages.texts(), QStringList{BelgeFisiMesaji()});
}

} // namespace
