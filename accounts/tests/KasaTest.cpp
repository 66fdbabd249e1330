/*
 * Tests cash boxes end to end: box cards, cash movements and their stored rates, transfer pairs,
 * delete rights, the change log, the accounting hand-over, and the entry and list windows. The
 * `KasaTest` fixture grants the delete right and creates the boxes MERKEZ and SERVIS and one USD
 * rate row. Its helpers count KASAHRKT rows, build a local-currency MERKEZ movement and save a
 * current-account voucher whose lines carry cash. Tests call the save, read and delete functions
 * directly, or drive the forms with QTest events. The fixture's `messages` records the texts shown
 * and gives scripted answers to questions.
 */
#include "accounts/AccountsSchema.h"
#include "accounts/cash/Kasa.h"
#include "accounts/cash/KasaHrkBr.h"
#include "accounts/cash/MahsupFis.h"
#include "accounts/vouchers/CariHrkFis.h"
#include "testsupport/HucreTiklama.h"
#include "testsupport/KapanisSupport.h"
#include "testsupport/TusSupport.h"
#include <functional>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QScopeGuard>
#include "accounts/cash/KasaBr.h"
#include "currency/KurDeger.h"
#include "services/MuhasebeEntegre.h"
#include "services/MuhasebeHesapSec.h"
#include "history/ChangeLogSchema.h"
#include "testsupport/TestSupport.h"

using namespace tornaly;
using namespace tornaly::accounts;

namespace {

class KasaTest : public test::DbTest {
protected:
    void registerSchema() override { accounts::RegisterSchema(); }
    // Every `KasaTest` starts with both boxes and a USD row dated 1 March, so movements dated
    // later in March find a rate without saving one.
    void SetUp() override
    {
        test::DbTest::SetUp();
        // "Y" is the cash delete right; the tests that check a refusal set other letters
        // themselves.
        ctx.AktifKullanici.diger21 = QStringLiteral("Y");
        KasaKaydet(db, {QStringLiteral("MERKEZ"), QStringLiteral("Merkez Kasa")}, true);
        KasaKaydet(db, {QStringLiteral("SERVIS"), QStringLiteral("Servis Kasası")}, true);
        // The sale value 40 of this row is the rate a 10 March opening picks up; the buy value 39
        // is never expected anywhere.
        db.exec(QStringLiteral("INSERT INTO KURDEGER (DOVIZ_KODU, TARIH, TLDEGERI_ALIS, TLDEGERI_SATIS) "
                               "VALUES ('USD', :T, 39, 40)"),
                {{QStringLiteral("T"), QDateTime(QDate(2026, 3, 1), QTime(0, 0))}});
    }

    // Counts KASAHRKT rows matching raw SQL that is appended to the query as given, so callers
    // pass literal conditions; "1=1" counts every row.
    int say(const QString& where)
    {
        Query q(db, QStringLiteral("SELECT COUNT(*) FROM KASAHRKT WHERE ") + where);
        q.exec();
        q.next();
        return q.value(0).toInt();
    }

    // A movement of the main box in the local currency, typed in its window.
    KasaHareketi merkezHareketi(QChar tur)
    {
        // Sets the session's database and local currency as a side effect, which the entry and
        // list forms built in later tests rely on.
        ctx.Database1 = db;
        ctx.YerelPara = QStringLiteral("TL");
        KasaHareketi h;
        h.TARIH = QDate(2026, 3, 10);
        h.HRK_TURU = tur;
        h.KASAKOD = QStringLiteral("MERKEZ");
        // A movement in the local currency at rate 1, so its amount needs no conversion.
        h.DOVIZ_KOD = ctx.YerelPara;
        h.TL_KURDEGER = 1;
        return h;
    }
    // A current-account voucher of `adet` lines of account 120.01, each paid
    // in at the MERKEZ box: line i credits `alacak(i)`.
    void kasaliFisKaydet(const QDate& gun, int adet, const std::function<double(int)>& alacak)
    {
        CariHrkFisi v;
        v.TIP = QStringLiteral("N");
        v.TARIH = gun;
        for (int i = 1; i <= adet; ++i) {
            CariHrkFisSatiri s;
            s.SIRANO = i;
            s.CARI_KOD = QStringLiteral("120.01");
            s.ALACAK = alacak(i);
            s.KASAKOD = QStringLiteral("MERKEZ");
            v.satirlar << s;
        }
        // Each line names MERKEZ as its box, so saving the voucher writes one cash row per line: 2
        // lines give 2 rows, 1001 lines give 1001.
        CariHrkFisKaydet(ctx, db, v);
    }
};

// An empty code is refused with its own message, a duplicate code is refused without touching the
// stored card, and a box with movements cannot be deleted.
TEST_F(KasaTest, BoxCardsRefuseEmptyOrDuplicateCodesAndDeletesWhileMovementsExist)
{
    try {
        KasaKaydet(db, {QString(), QStringLiteral("Adsız")}, true);
        FAIL();
    } catch (const KasaHatasi& e) {
        EXPECT_EQ(e.text(), QStringLiteral("Kodu Bilgisini Vermeden Kayıt Saklanamaz."));
    }
    // The stored name is still "Merkez Kasa" afterwards, so the refused duplicate wrote nothing.
    EXPECT_THROW(KasaKaydet(db, {QStringLiteral("MERKEZ"), QStringLiteral("Başka")}, true), KasaHatasi);
    EXPECT_EQ(KasaOku(db, QStringLiteral("MERKEZ"))->ADI, QStringLiteral("Merkez Kasa"));

    // A single opening movement on MERKEZ is enough to block its delete; SERVIS has none and goes.
    KasaHareketi h;
    h.TARIH = QDate(2026, 3, 10);
    h.HRK_TURU = QLatin1Char('I');
    h.KASAKOD = QStringLiteral("MERKEZ");
    h.TUTAR = 100;
    KasaHareketKaydet(ctx, db, h);
    try {
        KasaSil(db, QStringLiteral("MERKEZ"));
        FAIL();
    } catch (const KasaHatasi& e) {
        EXPECT_EQ(e.text(), KasaHareketVarText());
    }
    KasaSil(db, QStringLiteral("SERVIS"));
    EXPECT_FALSE(KasaVar(db, QStringLiteral("SERVIS")));
}

TEST_F(KasaTest, OpeningTakesTheDaysUsdRateAndIsNotRounded)
{
    KasaHareketi h;
    h.TARIH = QDate(2026, 3, 10);
    h.HRK_TURU = QLatin1Char('I');
    h.KASAKOD = QStringLiteral("MERKEZ");
    h.TUTAR = 100;
    // The saved row must then carry the day's rate, 40, instead of the 1 given here.
    h.TL_USDEGER = 1; // counts as none
    // The save returns the new movement number, which `KasaHareketOku` reads back together with
    // the kind.
    const double no = KasaHareketKaydet(ctx, db, h);
    const auto okunan = KasaHareketOku(db, no, QLatin1Char('I'));
    ASSERT_TRUE(okunan);
    EXPECT_DOUBLE_EQ(okunan->TL_USDEGER, 40);
    // 100 TL at a USD rate of 40 gives 100 / 40 = 2.5, kept unrounded; TUTAR_DVZ equals TUTAR
    // because the currency is TL.
    EXPECT_DOUBLE_EQ(okunan->TUTAR_USD, 2.5);
    EXPECT_DOUBLE_EQ(okunan->TUTAR_DVZ, 100);
    EXPECT_EQ(okunan->DOVIZ_KOD, QStringLiteral("TL"));
    // An opening (I) of 100 leaves the box balance at 100.
    EXPECT_DOUBLE_EQ(KasaBakiye(db, QStringLiteral("MERKEZ")), 100);

    // Each case is one change to the valid opening above and the message `KasaHareketKontrol` must
    // return for it.
    struct C {
        double tutar;
        const char* tur;
        const char* karsi;
        const char* mesaj;
    } const red[] = {{0.00005, "I", "", "Tutar Yazın."},
                     {10, "B", "MERKEZ", "Virman Kasasını Belirleyin."},
                     {10, "V", "", "Virman Kasasını Belirleyin."}};
    for (const auto& c : red) {
        KasaHareketi r = h;
        r.TUTAR = c.tutar;
        r.HRK_TURU = QLatin1Char(c.tur[0]);
        r.KARSIKOD = QLatin1String(c.karsi);
        EXPECT_EQ(KasaHareketKontrol(r), QString::fromUtf8(c.mesaj));
    }
    // EUR has no rate row, so a foreign-based save of it throws; the count staying at 1 shows
    // nothing was written.
    KasaHareketi eur = h;
    eur.DOVIZ_KOD = QStringLiteral("EUR");
    eur.PARA_BAZ = QLatin1Char('D');
    eur.TUTAR_DVZ = 10;
    EXPECT_THROW(KasaHareketKaydet(ctx, db, eur), KasaHatasi);
    EXPECT_EQ(say(QStringLiteral("1=1")), 1);
}

TEST_F(KasaTest, TransferPairMovesTogetherWhenItsDateAndAmountChange)
{
    KasaHareketi h;
    h.TARIH = QDate(2026, 3, 10);
    // Saving one transfer writes two rows: the receiving row below and a mirrored row for the
    // sending box.
    h.HRK_TURU = QLatin1Char('B'); // received into SERVIS from MERKEZ
    h.KASAKOD = QStringLiteral("SERVIS");
    h.KARSIKOD = QStringLiteral("MERKEZ");
    h.TUTAR = 250;
    h.ACIKLAMA = QStringLiteral("Gün sonu");
    const double no = KasaHareketKaydet(ctx, db, h);
    // The receiving box gets kind B, TIP 'B' and SIRANO 0; the sending box gets kind V, TIP 'A'
    // and SIRANO -1.
    EXPECT_EQ(say(QStringLiteral("KASAKOD='SERVIS' AND HRK_TURU='B' AND TIP='B' AND SIRANO=0")), 1);
    EXPECT_EQ(say(QStringLiteral("KASAKOD='MERKEZ' AND HRK_TURU='V' AND TIP='A' AND SIRANO=-1")), 1);
    // The note is stored on only one of the two rows.
    EXPECT_EQ(say(QStringLiteral("ACIKLAMA IS NOT NULL")), 1);

    // Giving the saved number makes the next save an update of the pair and not a new movement.
    h.HRKNO = no;
    h.TARIH = QDate(2026, 3, 12);
    h.TUTAR = 300;
    KasaHareketKaydet(ctx, db, h);
    // Still two rows, both at 300, so the date and amount changed on both sides.
    EXPECT_EQ(say(QStringLiteral("1=1")), 2);
    EXPECT_EQ(say(QStringLiteral("TUTAR=300")), 2);
    // V takes 300 out of MERKEZ and B adds 300 to SERVIS.
    EXPECT_DOUBLE_EQ(KasaBakiye(db, QStringLiteral("MERKEZ")), -300);
    EXPECT_DOUBLE_EQ(KasaBakiye(db, QStringLiteral("SERVIS")), 300);

    // A nonzero first value with kind "w" blocks the delete with the accounting message, an empty
    // value with "C" blocks it with the related-voucher message, and 0 with "w" allows it.
    EXPECT_EQ(KasaHareketSilKontrol(QVariant(12.0), QStringLiteral("w")),
              QStringLiteral("Bu Hareketin Muhasebe Kayıt Fişi Var. Silinemez."));
    EXPECT_EQ(KasaHareketSilKontrol(QVariant(), QStringLiteral("C")),
              QStringLiteral("Bu Hareketin İlgili Kayıt Fişi Var. Silinemez."));
    EXPECT_EQ(KasaHareketSilKontrol(QVariant(0.0), QStringLiteral("w")), std::nullopt);
    // Deleting by number removes both rows of the pair.
    KasaHareketSil(ctx, db, no);
    EXPECT_EQ(say(QStringLiteral("1=1")), 0);
}

// The delete refuses a user without the cash delete right itself, whatever
// window calls it: only "Y" deletes.
TEST_F(KasaTest, DeleteRefusesAUserWithoutTheDeleteRight)
{
    KasaHareketi h;
    h.TARIH = QDate(2026, 3, 10);
    h.HRK_TURU = QLatin1Char('B');
    h.KASAKOD = QStringLiteral("SERVIS");
    h.KARSIKOD = QStringLiteral("MERKEZ");
    h.TUTAR = 250;
    const double no = KasaHareketKaydet(ctx, db, h);
    // Each of these letters, the empty one included, is tried in turn as the right, and the delete
    // must be refused each time.
    test::ExpectRefusedForEachLetter(db, messages, ctx.AktifKullanici.diger21, {"H", "O", "N", "D", ""},
                                     [&] { KasaHareketSil(ctx, db, no); });
    // Only after "Y" is restored does the same delete go through.
    ctx.AktifKullanici.diger21 = QStringLiteral("Y");
    KasaHareketSil(ctx, db, no);
    EXPECT_EQ(say(QStringLiteral("1=1")), 0);
}

// The box's ledger code is read-only on its card: it comes from the chart
// (posting accounts) through "Seç" beside it and is saved with the card; a
// cancelled pick leaves it as it was.
TEST_F(KasaTest, TheBoxCardPicksItsLedgerCodeFromTheChart)
{
    ctx.Database1 = db;
    QList<int> modlar;
    QStringList secilecek{QStringLiteral("100.01.001"), QString()};
    // The installed picker stands in for the chart; it records the mode it is asked for and
    // returns the queued answers: a code first, then an empty string as a cancel.
    SetMuhasebeHesapSec([&](const SessionContext&, int mode, QWidget*) {
        modlar << mode;
        return secilecek.takeFirst();
    });
    // Removes the picker even when an ASSERT leaves the test early, so later tests get no leftover
    // picker.
    const auto birak = qScopeGuard([] { SetMuhasebeHesapSec({}); });
    TFormKasaSakla f(ctx, QStringLiteral("MERKEZ"), false);
    f.show();
    auto* sec = f.findChild<QPushButton*>(QStringLiteral("BtnMuhKodSec"));
    ASSERT_NE(sec, nullptr);
    EXPECT_EQ(sec->text(), QStringLiteral("Seç"));
    EXPECT_TRUE(f.MUH_KOD->isReadOnly());
    ASSERT_TRUE(sec->isEnabled());
    QTest::mouseClick(sec, Qt::LeftButton);
    EXPECT_EQ(f.MUH_KOD->text(), QStringLiteral("100.01.001"));
    // The second pick returns empty, and the code stays as it was.
    QTest::mouseClick(sec, Qt::LeftButton);
    EXPECT_EQ(f.MUH_KOD->text(), QStringLiteral("100.01.001"));
    // Both picks asked the picker in mode 1.
    EXPECT_EQ(modlar, (QList<int>{1, 1}));
    QTest::mouseClick(f.BtnSakla, Qt::LeftButton);
    EXPECT_EQ(KasaOku(db, QStringLiteral("MERKEZ"))->MUH_KOD, QStringLiteral("100.01.001"));
    // With no picker installed, a fresh card's "Seç" is disabled.
    SetMuhasebeHesapSec({});
    EXPECT_FALSE(TFormKasaSakla(ctx, QStringLiteral("MERKEZ"), false)
                     .findChild<QPushButton*>(QStringLiteral("BtnMuhKodSec"))
                     ->isEnabled());
}

TEST(KasaBasliklari, KindCaptionsOfEntryFormAndBrowse)
{
    // The second argument selects between the entry form's caption and the list's caption of the
    // same kind.
    EXPECT_EQ(KasaHrkTuruBasligi(QLatin1Char('I'), true), QStringLiteral("Kasa Açılış (Borç)"));
    EXPECT_EQ(KasaHrkTuruBasligi(QLatin1Char('A'), false), QStringLiteral("Açılış (Alacak)"));
    // For kind 'w' the caption comes from the two extra codes: ("A","C") and ("B","B") have their
    // own captions, and ("B","M") falls back to the generic "Kasa Hareketi".
    EXPECT_EQ(KasaHrkTuruBasligi(QLatin1Char('w'), false, QStringLiteral("A"), QStringLiteral("C")),
              QStringLiteral("Nakit Ödeme"));
    EXPECT_EQ(KasaHrkTuruBasligi(QLatin1Char('w'), false, QStringLiteral("B"), QStringLiteral("B")),
              QStringLiteral("Bankadan Çekilen"));
    EXPECT_EQ(KasaHrkTuruBasligi(QLatin1Char('w'), false, QStringLiteral("B"), QStringLiteral("M")),
              QStringLiteral("Kasa Hareketi"));
    EXPECT_EQ(KasaRefTipBasligi(QStringLiteral("E")), QStringLiteral("Çek/Senet Hrk."));
}

} // namespace

namespace {

// Has no SetUp of its own, so it starts without boxes, rate rows or the delete right; its test
// saves its own card, rate and right.
class KasaGecmisTest : public test::DbTest {
protected:
    void registerSchema() override { accounts::RegisterSchema(); }
};

TEST_F(KasaGecmisTest, HistoryRecordsEveryChangeOfTheCashLedgerWithTheUser)
{
    // Every change-log row written after this must carry this user.
    SetChangeLogUser(db, QStringLiteral("KASİYER"));
    KasaKaydi k;
    k.KASAKOD = QStringLiteral("MERKEZ");
    KasaKaydet(db, k, true);
    KasaHareketi h;
    h.TARIH = QDate(2026, 3, 10);
    h.HRK_TURU = QLatin1Char('I');
    h.KASAKOD = QStringLiteral("MERKEZ");
    h.TUTAR = 10;
    // Given directly because this fixture has no rate rows to take one from.
    h.TL_USDEGER = 40;
    h.HRKNO = KasaHareketKaydet(ctx, db, h);
    ctx.AktifKullanici.diger21 = QStringLiteral("Y");
    KasaHareketSil(ctx, db, h.HRKNO);
    // The save and the delete each leave one log row, with states 0 and 2 in that order, and each
    // row holds the movement's amount of 10.
    Query q(db, QStringLiteral("SELECT LOG_STATE, LOG_USER, TUTAR FROM CLOG_KASAHRKT ORDER BY LOG_DATE, LOG_STATE"));
    q.exec();
    QList<int> durumlar;
    while (q.next()) {
        durumlar << int(q.integer(QStringLiteral("LOG_STATE")));
        EXPECT_EQ(q.str(QStringLiteral("LOG_USER")), QStringLiteral("KASİYER"));
        EXPECT_DOUBLE_EQ(q.num(QStringLiteral("TUTAR")), 10);
    }
    EXPECT_EQ(durumlar, (QList<int>{0, 2}));
}

} // namespace

namespace {

// A transfer's accounting hand-over (kind P) follows its switch, asks when
// the switch says so, and runs only once the transfer is committed.
TEST_F(KasaTest, TransferHandOverFollowsItsSwitchAfterTheCommit)
{
    // Each case gives the switch for kind P, the answer to the question, whether a hand-over must
    // happen and the messages that must appear.
    struct Case {
        const char* ad;
        MuhasebeAktarimi anahtar;
        MsgButton cevap;
        bool aktarilir;
        QStringList mesajlar;
    };
    const QList<Case> cases{
        {"posts without asking", MuhasebeAktarimi::Aktar, MsgNo, true, {}},
        {"asks, yes", MuhasebeAktarimi::Sor, MsgYes, true, {QStringLiteral("Muhasebe Kaydı Yapılsın mı?")}},
        {"asks, no", MuhasebeAktarimi::Sor, MsgNo, false, {QStringLiteral("Muhasebe Kaydı Yapılsın mı?")}},
        {"never", MuhasebeAktarimi::Aktarma, MsgYes, false, {}},
    };
    ctx.Database1 = db;
    ctx.AktifKullanici.diger21 = QStringLiteral("Y");
    for (const Case& c : cases) {
        QList<MuhasebeEntegreIstegi> aktarilan;
        bool islemIcinde = true;
        // The first callback records each hand-over request and whether the database was still
        // inside a transaction at that moment; the second returns the case's switch for kind P and
        // "never" for every other kind.
        SetMuhasebeEntegre(
            [&](const SessionContext&, const Db& d, const MuhasebeEntegreIstegi& i) {
                aktarilan << i;
                islemIcinde = d.inTransaction();
            },
            [&](const Db&, QChar tur, QChar) { return tur == QLatin1Char('P') ? c.anahtar : MuhasebeAktarimi::Aktarma; });
        KasaHareketi h;
        h.TARIH = QDate(2026, 3, 10);
        h.HRK_TURU = QLatin1Char('V');
        h.KASAKOD = QStringLiteral("MERKEZ");
        h.KARSIKOD = QStringLiteral("SERVIS");
        h.DOVIZ_KOD = ctx.YerelPara;
        h.TL_KURDEGER = 1;
        // A transfer out of MERKEZ into SERVIS, opened in the entry window with only its amount
        // typed.
        TFormKasaHrkYaz f(ctx, h);
        f.TUTAR->setText(QStringLiteral("300"));
        messages.clear();
        // Scripts the reply to the question, for the cases that ask one.
        messages.answer(c.cevap);
        f.BtnSaklaClick();
        // Hooks are removed before the asserts, so an ASSERT that ends the test early does not
        // leave them installed.
        SetMuhasebeEntegre({}, {});
        ASSERT_GT(f.sonuc, 0) << c.ad;
        // Both rows of the saved pair share the number the form reports.
        EXPECT_EQ(say(QStringLiteral("HRKNO = %1").arg(f.sonuc)), 2) << c.ad;
        EXPECT_EQ(messages.texts(), c.mesajlar) << c.ad;
        ASSERT_EQ(aktarilan.size(), c.aktarilir ? 1 : 0) << c.ad;
        if (c.aktarilir) {
            EXPECT_EQ(aktarilan[0].belgeTuru, QLatin1Char('P')) << c.ad;
            EXPECT_EQ(aktarilan[0].kaynakNo, f.sonuc) << c.ad;
            // The hook saw no open transaction, so the hand-over ran only after the commit.
            EXPECT_FALSE(islemIcinde) << c.ad;
        }
    }
}

// The other box of a transfer is typed as well as picked: an unknown code
// left with Tab is refused with a message and keeps the focus, "Sakla"
// refuses it too and writes nothing; a known code is taken and saved.
TEST_F(KasaTest, ATransfersOtherBoxIsTypedAndLookedUp)
{
    const KasaHareketi h = merkezHareketi(QLatin1Char('V'));
    TFormKasaHrkYaz f(ctx, h);
    f.show();
    QApplication::setActiveWindow(&f);
    f.TUTAR->setText(QStringLiteral("250"));
    f.KARSIKOD->setFocus();
    QTest::keyClicks(f.KARSIKOD, QStringLiteral("YOK"));
    // Leaving the field with Tab runs the lookup.
    QTest::keyClick(f.KARSIKOD, Qt::Key_Tab);
    EXPECT_EQ(messages.lastText(), QStringLiteral("Kasa Kodu Bulunamadı: YOK"));
    // The focus stays on the unknown code.
    EXPECT_EQ(QApplication::focusWidget(), f.KARSIKOD);
    messages.clear();
    // "Sakla" runs the same check, shows the same message and writes nothing.
    f.BtnSakla->click();
    EXPECT_EQ(messages.lastText(), QStringLiteral("Kasa Kodu Bulunamadı: YOK"));
    EXPECT_EQ(say(QStringLiteral("1 = 1")), 0);

    f.KARSIKOD->setFocus();
    // Selecting all first makes the typed code replace "YOK" instead of extending it.
    f.KARSIKOD->selectAll();
    QTest::keyClicks(f.KARSIKOD, QStringLiteral("SERVIS"));
    messages.clear();
    QTest::keyClick(f.KARSIKOD, Qt::Key_Tab);
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(QLatin1Char('|')).toStdString();
    f.BtnSakla->click();
    // One save wrote the pair, and each row names the other box as its counterpart.
    EXPECT_EQ(say(QStringLiteral("KASAKOD = 'MERKEZ' AND KARSIKOD = 'SERVIS' AND TUTAR = 250")), 1)
        << messages.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(say(QStringLiteral("KASAKOD = 'SERVIS' AND KARSIKOD = 'MERKEZ' AND TUTAR = 250")), 1);
}

// The cash entry leaves like the other money editors: typed work is asked
// about on Esc and the close box ("Hayır" keeps it), "&Vazgeç" discards it
// without a question, and Ctrl+S saves.
TEST_F(KasaTest, TheCashEntryAsksAboutTypedWorkAndSavesOnItsKey)
{
    const KasaHareketi h = merkezHareketi(QLatin1Char('I'));
    {
        TFormKasaHrkYaz f(ctx, h);
        f.show();
        QApplication::setActiveWindow(&f);
        // No two actions of the window share a shortcut.
        EXPECT_TRUE(test::CakisanTuslar(&f).isEmpty()) << test::CakisanTuslar(&f).join(u'|').toStdString();
        f.TUTAR->setFocus();
        QTest::keyClicks(f.TUTAR, QStringLiteral("75"));
        // Every way out asks this question, and answering "Hayır" keeps the window and the typed
        // amount.
        test::HerYoldaSorar(&f, nullptr, messages, QStringLiteral("Değişikliği iptal etmek istiyor musunuz?"), MsgNo);
        messages.clear();
        // "&Vazgeç" closes without a question, and no row is written.
        QTest::mouseClick(f.BtnVazgec, Qt::LeftButton);
        EXPECT_FALSE(f.isVisible());
        EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'|').toStdString();
        EXPECT_EQ(say(QStringLiteral("1 = 1")), 0);
    }
    TFormKasaHrkYaz f(ctx, h);
    f.show();
    QApplication::setActiveWindow(&f);
    f.TUTAR->setFocus();
    QTest::keyClicks(f.TUTAR, QStringLiteral("75"));
    // Ctrl+S saves and accepts the dialog.
    QTest::keyClick(&f, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(f.result(), QDialog::Accepted) << messages.texts().join(u'|').toStdString();
    EXPECT_EQ(say(QStringLiteral("KASAKOD = 'MERKEZ' AND TUTAR = 75")), 1);
}

// A movement in a foreign currency stores the rates of the day it is saved
// with, whether the clerk typed the date before or after the amount.
TEST_F(KasaTest, TheCashEntryStoresTheRatesOfItsFinalDateWhateverWasTypedFirst)
{
    KasaHareketi h = merkezHareketi(QLatin1Char('I'));
    ctx.AktifKullanici.dov_kur = QStringLiteral("Y");
    // A later USD row, buy 42 and sale 43, dated before the final date of 25 March, so the saved
    // rate must come from it.
    KurDegerKaydet(ctx, db, {QStringLiteral("USD"), QDateTime(QDate(2026, 3, 20), QTime(0, 0)), 42, 43});
    const QDate son(2026, 3, 25);
    QList<double> kurlar;
    for (const bool tarihOnce : {true, false}) {
        SCOPED_TRACE(tarihOnce ? "date first" : "date last");
        TFormKasaHrkYaz f(ctx, h);
        f.show();
        if (tarihOnce)
            f.TARIH->setDate(son);
        const int usd = f.DOVIZ_KOD->findText(QStringLiteral("USD"));
        ASSERT_GE(usd, 0);
        f.DOVIZ_KOD->setCurrentIndex(usd);
        // `setCurrentIndex` does not emit `activated`, which Qt sends only for user choices, so it
        // is emitted here as a user pick would.
        emit f.DOVIZ_KOD->activated(usd);
        f.TUTAR_DVZ->setFocus();
        f.TUTAR_DVZ->selectAll();
        QTest::keyClicks(f.TUTAR_DVZ, QStringLiteral("100"));
        // Return commits the typed foreign amount.
        QTest::keyClick(f.TUTAR_DVZ, Qt::Key_Return);
        if (!tarihOnce)
            f.TARIH->setDate(son);
        messages.clear();
        QTest::mouseClick(f.BtnSakla, Qt::LeftButton);
        ASSERT_EQ(f.result(), QDialog::Accepted) << messages.texts().join(u'|').toStdString();
        Query q(db, QStringLiteral("SELECT TL_KURDEGER, TUTAR, TUTAR_DVZ FROM KASAHRKT ORDER BY HRKNO DESC"));
        q.exec();
        ASSERT_TRUE(q.next());
        EXPECT_NEAR(q.num(QStringLiteral("TUTAR_DVZ")), 100, 1e-9);
        // The local amount stored is the foreign amount times the stored rate.
        EXPECT_NEAR(q.num(QStringLiteral("TUTAR")), 100 * q.num(QStringLiteral("TL_KURDEGER")), 1e-6);
        kurlar << q.num(QStringLiteral("TL_KURDEGER"));
    }
    ASSERT_EQ(kurlar.size(), 2);
    EXPECT_DOUBLE_EQ(kurlar[0], kurlar[1]);
    // At least 42 rules out the 1 March row (39/40), and equal rates in both orders show the final
    // date decides.
    EXPECT_GE(kurlar[1], 42.0) << "the rate of the 20th, not of the 1st";
}

// A stored foreign movement whose rate and amounts carry more decimals than
// the entry shows, opened, given a note and saved: it keeps its rate and its
// amounts as they were, at full precision.
TEST_F(KasaTest, ASaveKeepsTheFiguresItWasNotGivenAtFullPrecision)
{
    KasaHareketi h = merkezHareketi(QLatin1Char('I'));
    // A rate with six decimals dated 5 March, later than the fixture's row, so the movement takes
    // it.
    KurDegerKaydet(ctx, db, {QStringLiteral("USD"), QDateTime(QDate(2026, 3, 5), QTime(0, 0)), 40.654321, 40.654321});
    h.DOVIZ_KOD = QStringLiteral("USD");
    // Rate 0 leaves `KasaTutarHesapla` to fill the rate and the amounts from the day's row before
    // the save.
    h.TL_KURDEGER = 0;
    h.PARA_BAZ = QLatin1Char('D');
    h.TUTAR_DVZ = 100.125;
    KasaTutarHesapla(ctx, db, h);
    const double no = KasaHareketKaydet(ctx, db, h);
    // Reads the raw stored columns in a fixed order: rate, local amount, foreign amount, USD
    // amount, note.
    const auto okunan = [&] {
        Query q(db, QStringLiteral("SELECT TL_KURDEGER, TUTAR, TUTAR_DVZ, TUTAR_USD, ACIKLAMA FROM KASAHRKT WHERE HRKNO = :N"));
        q.bindAll({{QStringLiteral("N"), no}}).exec();
        EXPECT_TRUE(q.next());
        return QVariantList{q.value(0), q.value(1), q.value(2), q.value(3), q.value(4)};
    };
    const QVariantList once = okunan();
    ASSERT_DOUBLE_EQ(once[0].toDouble(), 40.654321);
    const auto kayitli = KasaHareketOku(db, no, QLatin1Char('I'));
    ASSERT_TRUE(kayitli);
    TFormKasaHrkYaz f(ctx, *kayitli);
    f.show();
    QApplication::setActiveWindow(&f);
    f.ACIKLAMA->setFocus();
    QTest::keyClicks(f.ACIKLAMA, QStringLiteral("not"));
    // Only the note is typed; the figures the form displays are never edited.
    QTest::keyClick(&f, Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(f.result(), QDialog::Accepted) << messages.texts().join(u'|').toStdString();
    const QVariantList sonra = okunan();
    EXPECT_EQ(sonra[4].toString(), QStringLiteral("not"));
    // The four figures match exactly, not just to the decimals the form shows.
    for (int i = 0; i < 4; ++i)
        EXPECT_DOUBLE_EQ(sonra[i].toDouble(), once[i].toDouble()) << i;
}

// "Kasa İşlemleri" -> "&Yeni" offers the transfers between boxes: "Kasa Virman
// (Borç)" picks the receiving box, then the sending one on the entry form,
// and the save writes the pair of rows.
// "KASA İŞLEMLERİ" lists the ledger by date, then by movement number,
// whatever order the movements were typed in; a transfer's two rows stand
// together.
TEST_F(KasaTest, TheCashListIsInDateThenNumberOrder)
{
    ctx.Database1 = db;
    ctx.YerelPara = QStringLiteral("TL");
    // Six movements in no date order, with one transfer whose pair gives a seventh row.
    const struct {
        QDate tarih;
        QChar tur;
    } girilen[] = {{QDate(2026, 11, 15), QLatin1Char('I')}, {QDate(2026, 5, 20), QLatin1Char('I')},
                   {QDate(2026, 11, 15), QLatin1Char('B')}, {QDate(2026, 1, 3), QLatin1Char('A')},
                   {QDate(2026, 12, 1), QLatin1Char('I')}, {QDate(2026, 5, 20), QLatin1Char('A')}};
    QList<QPair<QDate, double>> beklenen;
    for (const auto& g : girilen) {
        KasaHareketi h = merkezHareketi(g.tur);
        h.TARIH = g.tarih;
        h.TUTAR = 10;
        if (g.tur == QLatin1Char('B'))
            h.KARSIKOD = QStringLiteral("SERVIS");
        const double no = KasaHareketKaydet(ctx, db, h);
        beklenen << qMakePair(g.tarih, no);
        // The transfer's second row has the same date and number as its first.
        if (g.tur == QLatin1Char('B'))
            beklenen << qMakePair(g.tarih, no); // the other box's row
    }
    // Expected order: by date, then by number; stable_sort keeps equal pairs together.
    std::stable_sort(beklenen.begin(), beklenen.end());
    TFormKasaHrkBr liste(ctx, 0);
    liste.show();
    QList<QPair<QDate, double>> gorulen;
    for (int r = 0; r < liste.TableBr->rowCount(); ++r)
        gorulen << qMakePair(Query::toDate(liste.TableBr->deger(r, QStringLiteral("TARIH"))),
                             liste.TableBr->deger(r, QStringLiteral("HRKNO")).toDouble());
    EXPECT_EQ(gorulen, beklenen);
    // The first cell of the first row is the earliest date, shown as day.month.year.
    EXPECT_EQ(liste.TableBr->index(0, 0).data().toString(), QStringLiteral("03.01.2026"));
}

// Rows of one day share their number: a transfer's two rows, and the cash
// rows of a voucher and of a slip, whose numbers come from counters of their
// own. Read a page at a time, in the list's own order or a header's, the
// list shows every row once.
TEST_F(KasaTest, TheCashListShowsEveryRowOnceWhateverItsPages)
{
    ctx.Database1 = db;
    ctx.YerelPara = QStringLiteral("TL");
    ctx.AktifKullanici.diger09 = QStringLiteral("Y");
    db.exec(QStringLiteral("INSERT INTO CARI (CARI_KOD, FIRMA_ADI) VALUES ('120.01', 'Ayşe Yılmaz')"));
    const QDate gun(2026, 3, 10);
    // Two transfers and one opening give 2 × 2 + 1 = 5 MERKEZ and SERVIS rows on one day.
    for (const QChar tur : {QLatin1Char('B'), QLatin1Char('B'), QLatin1Char('I')}) {
        KasaHareketi h = merkezHareketi(tur);
        h.TUTAR = 10;
        if (tur == QLatin1Char('B'))
            h.KARSIKOD = QStringLiteral("SERVIS");
        KasaHareketKaydet(ctx, db, h);
    }
    // Two voucher lines, credited 5 and 10, add 2 cash rows.
    kasaliFisKaydet(gun, 2, [](int i) { return 5.0 * i; });
    MahsupFisi m;
    m.TIP = QStringLiteral("N");
    m.TARIH = gun;
    // A slip with a box line K (SERVIS, debit 7) and a current-account line C (120.01, credit 7);
    // only the box line gives a cash row, for 5 + 2 + 1 = 8 in all.
    for (const char* tip : {"K", "C"}) {
        MahsupSatiri k;
        k.SIRA_NO = int(m.satirlar.size()) + 1;
        k.TIP = QLatin1String(tip);
        k.KOD = k.TIP == QLatin1String("K") ? QStringLiteral("SERVIS") : QStringLiteral("120.01");
        (k.TIP == QLatin1String("K") ? k.BORC : k.ALACAK) = 7;
        k.KUR_DVZ = 40;
        m.satirlar << k;
    }
    MahsupFisKaydet(ctx, db, m);
    const auto satirlar = [this](const QString& siralama) {
        Query q(db, QStringLiteral("SELECT TARIH, REF_TIP, HRKNO, SIRANO FROM KASAHRKT ORDER BY ") + siralama);
        q.exec();
        QStringList l;
        while (q.next())
            l << QStringLiteral("%1 %2 %3 %4")
                     .arg(q.date(QStringLiteral("TARIH")).toString(Qt::ISODate), q.str(QStringLiteral("REF_TIP")))
                     .arg(q.num(QStringLiteral("HRKNO")))
                     .arg(q.num(QStringLiteral("SIRANO")));
        return l;
    };
    // The reference list in the list's own order: date, number, reference kind and row number.
    const QStringList hepsi = satirlar(QStringLiteral("TARIH, HRKNO, REF_TIP, SIRANO"));
    ASSERT_EQ(hepsi.size(), 8);

    TFormKasaHrkBr liste(ctx, 0);
    liste.show();
    // Column -1 keeps the list's own order and 3 clicks that column's header; pages of 1, 2 and 3
    // put page breaks between rows that share a number.
    for (const int kolon : {-1, 3}) {
        for (const int sayfa : {1, 2, 3}) {
            SCOPED_TRACE(QStringLiteral("column %1, pages of %2").arg(kolon).arg(sayfa).toStdString());
            liste.TableBr->setPageSize(sayfa);
            liste.BtnFiltrele->click();
            if (kolon >= 0)
                test::BasliginaTikla(liste.dbgridbr, kolon);
            // Fetches every page before reading the rows.
            while (liste.TableBr->canFetchMore())
                liste.TableBr->fetchMore();
            QStringList gorulen;
            for (int r = 0; r < liste.TableBr->rowCount(); ++r)
                gorulen << QStringLiteral("%1 %2 %3 %4")
                               .arg(Query::toDate(liste.TableBr->deger(r, QStringLiteral("TARIH"))).toString(Qt::ISODate),
                                    liste.TableBr->deger(r, QStringLiteral("REF_TIP")).toString())
                               .arg(liste.TableBr->deger(r, QStringLiteral("HRKNO")).toDouble())
                               .arg(liste.TableBr->deger(r, QStringLiteral("SIRANO")).toDouble());
            // Under a header's order only the set of rows is checked, so both lists are sorted
            // before being compared.
            if (kolon < 0) {
                EXPECT_EQ(gorulen, hepsi);
            } else {
                QStringList sirali = gorulen;
                sirali.sort();
                QStringList beklenen = hepsi;
                beklenen.sort();
                EXPECT_EQ(sirali, beklenen);
            }
        }
        // Returns to the list's own order before the next column is tried.
        liste.TableBr->setSort(-1);
    }
}

// "Listedeki Kayıt Sayısı" groups the thousands ("#,#").
TEST_F(KasaTest, TheCashListsCountGroupsTheThousands)
{
    ctx.Database1 = db;
    ctx.YerelPara = QStringLiteral("TL");
    ctx.AktifKullanici.diger09 = QStringLiteral("Y");
    db.exec(QStringLiteral("INSERT INTO CARI (CARI_KOD, FIRMA_ADI) VALUES ('120.01', 'Ayşe Yılmaz')"));
    // 1001 voucher lines give 1001 cash rows on one day.
    kasaliFisKaydet(QDate(2026, 3, 10), 1001, [](int) { return 1.0; });
    TFormKasaHrkBr liste(ctx, 0);
    liste.show();
    // The count groups thousands with a dot: 1001 shows as "1.001".
    EXPECT_EQ(liste.LblSayi->text(), QStringLiteral("1.001"));
}

TEST_F(KasaTest, TheCashListOffersTheTransferBetweenBoxes)
{
    ctx.Database1 = db;
    ctx.AktifKullanici.diger21 = QStringLiteral("Y");
    ctx.YerelPara = QStringLiteral("TL");
    TFormKasaHrkBr liste(ctx, 0);
    liste.show();
    liste.btnNew->click();
    // "&Yeni" opens the popup of new movement kinds.
    ASSERT_TRUE(liste.PopupYeni->isVisible());
    QStringList secenekler;
    QAction* virman = nullptr;
    for (QAction* a : liste.PopupYeni->actions())
        if (a->isVisible()) {
            secenekler << a->text();
            if (a->text() == QStringLiteral("Kasa Virman (Borç)"))
                virman = a;
        }
    // Only these four actions are visible, in this order.
    EXPECT_EQ(secenekler, (QStringList{QStringLiteral("İlk Açılış (Borç)"), QStringLiteral("İlk Açılış (Alacak)"),
                                       QStringLiteral("Kasa Virman (Borç)"), QStringLiteral("Kasa Virman (Alacak)")}));
    liste.PopupYeni->close();
    ASSERT_NE(virman, nullptr);

    // The box picker, then the entry form, which picks the other box with its "Kasa Seç".
    // Each step closes what it found open, so that a failing step never waits.
    const auto kapat = [](QWidget* m) {
        if (auto* d = qobject_cast<QDialog*>(m); d && d == QApplication::activeModalWidget())
            d->reject();
    };
    // Positions the box picker on the code and selects it; a missing picker or an unknown code
    // fails the check but still closes the dialog.
    const auto kasaSec = [kapat](const QString& kod) {
        QWidget* m = QApplication::activeModalWidget();
        auto* secici = qobject_cast<TFormKasaBr*>(m);
        EXPECT_NE(secici, nullptr);
        if (secici) {
            EXPECT_TRUE(secici->konumlan(kod)) << kod.toStdString();
            secici->btnSelect->click();
        }
        kapat(m);
    };
    // Runs once the action's modal box picker is open; the nested shot runs once the entry form
    // that follows it is open.
    QTimer::singleShot(0, [&] {
        kasaSec(QStringLiteral("MERKEZ"));
        QTimer::singleShot(0, [&] {
            QWidget* m = QApplication::activeModalWidget();
            auto* f = qobject_cast<TFormKasaHrkYaz*>(m);
            EXPECT_NE(f, nullptr);
            if (f) {
                EXPECT_TRUE(f->PanelVirman->isVisible());
                f->TUTAR->setText(QStringLiteral("250"));
                // Queued before the click, since the click opens the picker modally and blocks
                // until it is closed.
                QTimer::singleShot(0, [&] { kasaSec(QStringLiteral("SERVIS")); });
                f->BtnKasaSec->click();
                EXPECT_EQ(f->KARSIKOD->text(), QStringLiteral("SERVIS"));
                f->BtnSakla->click();
            }
            kapat(m);
        });
    });
    // Starts the chain: picking MERKEZ for "Kasa Virman (Borç)" makes it the receiving box.
    virman->trigger();
    // The save wrote the B row on MERKEZ from SERVIS and the mirrored V row on SERVIS, both for
    // 250.
    EXPECT_EQ(say(QStringLiteral("HRK_TURU = 'B' AND KASAKOD = 'MERKEZ' AND KARSIKOD = 'SERVIS' AND TUTAR = 250")), 1)
        << messages.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(say(QStringLiteral("HRK_TURU = 'V' AND KASAKOD = 'SERVIS' AND KARSIKOD = 'MERKEZ' AND TUTAR = 250")), 1);
}

} // namespace
