/*
 * Exercises two kits a form uses: a command table that builds a window's buttons and actions, and
 * a column table that shows and writes the fields of grid lines. OrnekForm builds its whole
 * command row in its constructor from two tables; the tests then check each widget's name,
 * caption, order, key and enabled state, and that a refusal thrown by a slot becomes one message
 * while the window stays. The column tests run one SatirKolonu table over struct members and
 * another over QVariantMap fields by name. They check captions, cell texts, alignment and the
 * three outcomes of yaz: Yazildi, Reddedildi and Yabanci. Tests that show messages set the
 * scripted service first and clear it at the end.
 */
#include "controls/FormKomutlari.h"
#include "controls/SatirKolonlari.h"
#include "guard/IslemReddi.h"
#include "messages/ScriptedMessages.h"
#include "util/Utf8.h"

#include <QApplication>
#include <QDate>
#include <QDialog>
#include <QHBoxLayout>
#include <QTest>
#include <gtest/gtest.h>

using namespace tornaly;

// A namespace of its own: batched with other tests, its names meet none of theirs.
namespace formkomutlari_test {
namespace {

using tornaly::text::S;

// A small window with a command row built from a table, as a form builds it.
class OrnekForm : public QDialog {
public:
    // Each row names the member that receives the widget, an object name, a caption, a key, a
    // right rule and the slot. Any of the last parts may be left out: with no member the button is
    // found only by name, with no key the caption's mnemonic stays, with no rule the command is
    // enabled for every user, and with no slot the kit connects nothing.
    OrnekForm(const t_user& kullanici)
    {
        auto* satir = new QHBoxLayout(this);
        using F = OrnekForm;
        const FormKomutu<F> komutlar[] = {
            {&F::BtnSakla, "BtnSakla", "Sakla - F2", Qt::Key_F2, RightRule::adds(&t_user::stok), &F::sakla},
            {&F::BtnSil, "BtnSil", "Sil", {}, RightRule::deletes(&t_user::stok), &F::sil},
            {&F::BtnSatir, "BtnSatir", "Satır Ekle", Qt::CTRL | Qt::Key_D, {}, &F::satirEkle},
            {nullptr, "BtnYazdir", "Yazdır", {}, RightRule::opens(&t_user::stok),
             [](F* f) { f->olanlar << QStringLiteral("yazdır"); }},
            {&F::BtnKapat, "BtnKapat", "&Kapat"},
        };
        // With a layout, the buttons go into it in table order, so the first row lands at index 0.
        KomutlariKur(this, kullanici, komutlar, satir);
        const FormEylemi<F> eylemler[] = {
            {&F::EylemYeni, "Yeni", "Yeni Kayıt", Qt::Key_F3, RightRule::adds(&t_user::stok),
             [](F* f) { f->olanlar << QStringLiteral("yeni"); }},
        };
        // Without a layout, the actions are added to the form itself (the test checks f.actions())
        // and are not laid out.
        KomutlariKur(this, kullanici, eylemler);
    }

    void sakla() { olanlar << QStringLiteral("sakla"); }
    // Always refuses, so the test can see the kit catch IslemReddi and turn it into a single
    // message.
    void sil() { throw IslemReddi(QStringLiteral("Muhasebeleşmiş kayıt silinemez!")); }
    // A slot that returns a value is still accepted; the count lets the test see how many times it
    // ran.
    int satirEkle() { return ++satirlar; }

    QPushButton* BtnSakla = nullptr;
    QPushButton* BtnSil = nullptr;
    QPushButton* BtnSatir = nullptr;
    QPushButton* BtnKapat = nullptr;
    QAction* EylemYeni = nullptr;
    // Each slot that runs appends its word here, so the test can compare both the order and the
    // number of runs.
    QStringList olanlar;
    int satirlar = 0;
};

// Only the stok right is set; every other field keeps its default, so administrator() fails for
// this user.
t_user kullanici(const char* stok)
{
    t_user u;
    u.stok = QString::fromLatin1(stok);
    return u;
}

// The table names each command, keeps it in its member, lays the buttons out
// in its order and runs each through the guard: a refusal is one message and
// the window stays.
TEST(FormKomutlari, NamesConnectsAndGuardsEachCommand)
{
    ScriptedMessages messages;
    SetMessageService(&messages);
    // "Y" is the letter that enables every command in the rights table below, so each click
    // reaches its slot.
    OrnekForm f(kullanici("Y"));
    f.show();
    // The keys reach the window the clerk works in.
    QApplication::setActiveWindow(&f);
    // ASSERT rather than EXPECT, because everything below dereferences these members.
    ASSERT_TRUE(f.BtnSakla && f.BtnSil && f.BtnSatir && f.BtnKapat && f.EylemYeni);
    const QStringList adlar{S("BtnSakla"), S("BtnSil"), S("BtnSatir"), S("BtnYazdir"), S("BtnKapat")};
    const QStringList basliklar{S("Sakla - F2"), S("Sil"), S("Satır Ekle"), S("Yazdır"), S("&Kapat")};
    for (int i = 0; i < adlar.size(); ++i) {
        auto* b = f.findChild<QPushButton*>(adlar[i]);
        ASSERT_NE(b, nullptr) << adlar[i].toStdString();
        EXPECT_EQ(b->text(), basliklar[i]);
        // A QDialog's autoDefault buttons would be pressed by Enter typed in a field; the kit
        // turns this off for each button.
        EXPECT_FALSE(b->autoDefault()) << "Enter in a field must not press " << adlar[i].toStdString();
        // The five buttons are the only widgets in the row, so each layout index equals its row in
        // the table.
        EXPECT_EQ(f.layout()->indexOf(b), i) << "laid out in the table's order";
    }
    EXPECT_EQ(f.BtnSakla->shortcut(), QKeySequence(Qt::Key_F2));
    EXPECT_EQ(f.BtnSatir->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_D));
    // A row without a key keeps what its caption gives: Alt+K of "&Kapat".
    EXPECT_EQ(f.BtnKapat->shortcut(), QKeySequence::mnemonic(S("&Kapat")));
    EXPECT_EQ(f.EylemYeni->objectName(), S("Yeni"));
    EXPECT_EQ(f.EylemYeni->shortcut(), QKeySequence(Qt::Key_F3));
    EXPECT_TRUE(f.actions().contains(f.EylemYeni));

    // (A button's own key presses it after a short animation, so the buttons
    // are clicked here; the action's key runs at once.)
    QTest::mouseClick(f.BtnSakla, Qt::LeftButton);
    // BtnYazdir has no member in its row, so it can only be reached through its object name.
    f.findChild<QPushButton*>(S("BtnYazdir"))->click();
    f.EylemYeni->trigger();
    // The F3 key runs the action a second time through its shortcut, which is why "yeni" appears
    // twice below.
    QTest::keyClick(&f, Qt::Key_F3);
    EXPECT_EQ(f.olanlar, (QStringList{S("sakla"), S("yazdır"), S("yeni"), S("yeni")}));
    // A member that returns a value runs too; its result is dropped.
    f.BtnSatir->click();
    QTest::mouseClick(f.BtnSatir, Qt::LeftButton);
    // One programmatic click and one mouse click give two calls: 0 → 1 → 2.
    EXPECT_EQ(f.satirlar, 2);
    // The refusal goes through the guard: one message in its own words, the window stays.
    EXPECT_EQ(messages.count(), 0);
    f.BtnSil->click();
    // The thrown text is shown once, as it was written, and the dialog is not closed.
    EXPECT_EQ(messages.texts(), QStringList{S("Muhasebeleşmiş kayıt silinemez!")});
    EXPECT_TRUE(f.isVisible());
    // A row without a slot is left to the form.
    f.BtnKapat->click();
    // BtnKapat has no slot in the table, so clicking it adds nothing to the list.
    EXPECT_EQ(f.olanlar.size(), 4);
    // The service is a local of this test; clearing it keeps later code from reaching the
    // destroyed object.
    SetMessageService(nullptr);
}

// Each command is enabled by its right letter alone.
TEST(FormKomutlari, EnablesEachCommandByItsRight)
{
    struct Case {
        const char* harf;
        bool sakla, sil, yazdir, yeni;
    };
    // Sakla and Yeni need adds, Sil needs deletes and Yazdır needs opens. For example, "D" passes
    // adds and opens but not deletes, so every command except Sil is enabled; "O" enables only
    // Yazdır; "H" and "" enable none.
    const Case cases[] = {
        {"H", false, false, false, false}, {"", false, false, false, false}, {"O", false, false, true, false},
        {"N", true, false, true, true},    {"D", true, false, true, true},   {"Y", true, true, true, true},
    };
    for (const Case& c : cases) {
        OrnekForm f(kullanici(c.harf));
        EXPECT_EQ(f.BtnSakla->isEnabled(), c.sakla) << c.harf;
        EXPECT_EQ(f.BtnSil->isEnabled(), c.sil) << c.harf;
        EXPECT_EQ(f.findChild<QPushButton*>(S("BtnYazdir"))->isEnabled(), c.yazdir) << c.harf;
        EXPECT_EQ(f.EylemYeni->isEnabled(), c.yeni) << c.harf;
        // BtnSatir's row has an empty rule, and an empty RightRule passes for any user.
        EXPECT_TRUE(f.BtnSatir->isEnabled()) << "a command without a right is always enabled";
        EXPECT_TRUE(f.BtnKapat->isEnabled());
    }
}

// Checks each rule against stok "D": the empty rule, opens, adds and changes pass, while deletes
// and the IsO test fail. administrator() reads u_type instead of stok, so it passes only after
// u_type is set.
TEST(Rights, RulesReadTheLettersAsTheMainWindowDoes)
{
    t_user u;
    u.stok = QStringLiteral("D");
    EXPECT_TRUE(RightRule{}.passes(u));
    EXPECT_TRUE(RightRule::opens(&t_user::stok).passes(u));
    EXPECT_TRUE(RightRule::adds(&t_user::stok).passes(u));
    EXPECT_TRUE(RightRule::changes(&t_user::stok).passes(u));
    EXPECT_FALSE(RightRule::deletes(&t_user::stok).passes(u));
    EXPECT_FALSE((RightRule{RightTest::IsO, &t_user::stok}.passes(u)));
    EXPECT_FALSE(RightRule::administrator().passes(u));
    u.u_type = QStringLiteral("A");
    EXPECT_TRUE(RightRule::administrator().passes(u));
}

// ---- the column table of a line grid ----------------------------------------------

struct Satir {
    QString KOD;
    QString BELGE_NO;
    QString DOVIZ;
    QString ADI;
    double BORC = 0;
    double BORC_DVZ = 0;
    // A QVariant rather than a double, so this amount can hold none (null) as well as zero.
    QVariant ALACAK;
    double KUR = 0;
    double FARK = 0;
    double MIKTAR = 0;
};

// These ids are the first field of each column row; metin, yaz and the other calls look a column
// up by its id, and 42 below is an id that no row has.
enum { K_KOD, K_ADI, K_BORC, K_BORC_DVZ, K_ALACAK, K_KUR, K_BELGE, K_DOVIZ, K_FARK, K_MIKTAR };

// The options use designated initializers: uzunluk cuts, Kirp trims, Buyuk capitalises, salt makes
// a column read-only, bicim formats, eksiOlur allows negatives and sifirGorunur shows zero.
// Columns on opposite sides (Yan) refuse a value when the other side holds one. Adı has no field,
// so the form handles it.
const SatirKolonu<Satir> kKolonlar[] = {
    {K_KOD, "Kod", &Satir::KOD, {.uzunluk = 5, .kural = MetinKurali::Kirp}},
    {K_ADI, "Adı", {}},
    {K_BORC, "Borç", &Satir::BORC, {.yan = Yan::Borc}},
    {K_BORC_DVZ, "Borç Dvz", &Satir::BORC_DVZ, {.yan = Yan::Borc}},
    {K_ALACAK, "Alacak", &Satir::ALACAK, {.yan = Yan::Alacak}},
    {K_KUR, "Kur", &Satir::KUR, {.salt = true, .bicim = ",0.####"}},
    {K_BELGE, "Belge No", &Satir::BELGE_NO, {.uzunluk = 4}},
    {K_DOVIZ, "Döviz", &Satir::DOVIZ, {.kural = MetinKurali::Buyuk}},
    {K_FARK, "Fark", &Satir::FARK, {.eksiOlur = true}},
    {K_MIKTAR, "Miktar", &Satir::MIKTAR, {.bicim = ",0.##", .sifirGorunur = true}},
};

TEST(SatirKolonlari, GivesCaptionsAndCellTexts)
{
    const SatirKolonlari<Satir> k(kKolonlar);
    EXPECT_EQ(k.basliklar(), (QStringList{S("Kod"), S("Adı"), S("Borç"), S("Borç Dvz"), S("Alacak"), S("Kur"),
                                          S("Belge No"), S("Döviz"), S("Fark"), S("Miktar")}));
    Satir s;
    s.BORC = 1234.5;
    s.KUR = 36.1234;
    s.KOD = S("A1");
    // Doubles show with dot thousands and comma decimals, two places by default: 1234.5 →
    // "1.234,50".
    EXPECT_EQ(k.metin(s, K_BORC), S("1.234,50"));
    EXPECT_EQ(k.metin(s, K_BORC_DVZ), QString()) << "a zero amount shows blank";
    EXPECT_EQ(k.metin(s, K_ALACAK), QString()) << "no amount shows blank";
    // The format ",0.####" allows up to four decimals, so 36.1234 keeps all four.
    EXPECT_EQ(k.metin(s, K_KUR), S("36,1234"));
    // ",0.##" drops trailing zeros, and sifirGorunur makes zero show as "0" rather than blank.
    EXPECT_EQ(k.metin(s, K_MIKTAR), S("0")) << "a column that shows its zero";
    s.MIKTAR = 1500.25;
    EXPECT_EQ(k.metin(s, K_MIKTAR), S("1.500,25"));
    EXPECT_EQ(k.metin(s, K_KOD), S("A1"));
    EXPECT_TRUE(k.tutarMi(K_ALACAK));
    EXPECT_FALSE(k.tutarMi(K_KOD));
    // A column with no field reports alaniVar false; the form fills it itself.
    EXPECT_FALSE(k.alaniVar(K_ADI));
    EXPECT_TRUE(k.saltMi(K_KUR));
}

// What the clerk types into each cell, and what the line keeps.
TEST(SatirKolonlari, WritesTypedCellsByTheColumnsRules)
{
    const SatirKolonlari<Satir> k(kKolonlar);
    struct Case {
        const char* ad;
        std::function<void(Satir&)> once;
        int kolon;
        const char* yazilan;
        HucreSonucu sonuc;
        std::function<bool(const Satir&)> beklenen;
    };
    // Each case starts from a default Satir, after an optional setup step. Side rules: with ALACAK
    // at 10, a 3 typed into the Borc-side BORC_DVZ is refused and both fields stay as they were. A
    // blank on the other side, or a second amount on the same side, is allowed. Cut lengths: "
    // 12345" is cut to 4 without trimming, giving " 123"; "  ABCDEFG " is trimmed, then cut to 5.
    const Case cases[] = {
        {"an amount in Turkish figures", {}, K_BORC, "1.250,75", HucreSonucu::Yazildi,
         [](const Satir& s) { return s.BORC == 1250.75; }},
        {"a blank amount clears it", [](Satir& s) { s.BORC = 5; }, K_BORC, " ", HucreSonucu::Yazildi,
         [](const Satir& s) { return s.BORC == 0; }},
        {"a blank nullable amount is none", [](Satir& s) { s.ALACAK = 5.0; }, K_ALACAK, "", HucreSonucu::Yazildi,
         [](const Satir& s) { return s.ALACAK.isNull(); }},
        {"text in an amount", {}, K_BORC, "12a", HucreSonucu::Reddedildi, [](const Satir& s) { return s.BORC == 0; }},
        {"an amount below zero", {}, K_BORC, "-5", HucreSonucu::Reddedildi, [](const Satir& s) { return s.BORC == 0; }},
        {"below zero where allowed", {}, K_FARK, "-5", HucreSonucu::Yazildi, [](const Satir& s) { return s.FARK == -5; }},
        {"debit on a credit line", [](Satir& s) { s.ALACAK = 10.0; }, K_BORC_DVZ, "3", HucreSonucu::Reddedildi,
         [](const Satir& s) { return s.BORC_DVZ == 0 && s.ALACAK.toDouble() == 10; }},
        {"credit on a debit line", [](Satir& s) { s.BORC_DVZ = 2; }, K_ALACAK, "3", HucreSonucu::Reddedildi,
         [](const Satir& s) { return s.ALACAK.isNull(); }},
        {"blank on the other side is no harm", [](Satir& s) { s.BORC = 2; }, K_ALACAK, "", HucreSonucu::Yazildi,
         [](const Satir& s) { return s.BORC == 2 && s.ALACAK.isNull(); }},
        {"a second debit amount on a debit line", [](Satir& s) { s.BORC = 2; }, K_BORC_DVZ, "7",
         HucreSonucu::Yazildi, [](const Satir& s) { return s.BORC_DVZ == 7; }},
        {"a read-only column", {}, K_KUR, "3", HucreSonucu::Reddedildi, [](const Satir& s) { return s.KUR == 0; }},
        {"a column of the form's own", {}, K_ADI, "x", HucreSonucu::Yabanci, [](const Satir& s) { return s.ADI.isEmpty(); }},
        {"an unknown column", {}, 42, "x", HucreSonucu::Yabanci, [](const Satir&) { return true; }},
        {"a code trimmed and cut", {}, K_KOD, "  ABCDEFG ", HucreSonucu::Yazildi,
         [](const Satir& s) { return s.KOD == S("ABCDE"); }},
        {"a text kept as typed but cut", {}, K_BELGE, " 12345", HucreSonucu::Yazildi,
         [](const Satir& s) { return s.BELGE_NO == S(" 123"); }},
        {"a currency code in capitals", {}, K_DOVIZ, " usd ", HucreSonucu::Yazildi,
         [](const Satir& s) { return s.DOVIZ == S("USD"); }},
    };
    for (const Case& c : cases) {
        Satir s;
        // once is optional; an empty std::function is skipped rather than called.
        if (c.once)
            c.once(s);
        EXPECT_EQ(k.yaz(s, c.kolon, QString::fromUtf8(c.yazilan)), c.sonuc) << c.ad;
        EXPECT_TRUE(c.beklenen(s)) << c.ad;
    }
}

// A line number held as a whole number: shown as it is (its zero too where
// the column shows its zero), typed as digits; anything else leaves the line
// as it was.
TEST(SatirKolonlari, ShowsAndTakesAWholeNumberField)
{
    struct Numarali {
        int SIRANO = 0;
        int FARK = 0;
    };
    // Column 2 reads the same member as column 0 but is read-only, so writes through it are
    // refused.
    const SatirKolonu<Numarali> kolonlar[] = {
        {0, "S.No", &Numarali::SIRANO, {.sifirGorunur = true}},
        {1, "Fark", &Numarali::FARK, {.eksiOlur = true}},
        {2, "Salt", &Numarali::SIRANO, {.salt = true}},
    };
    const SatirKolonlari<Numarali> k(kolonlar);
    Numarali s;
    EXPECT_EQ(k.metin(s, 0), S("0"));
    s.SIRANO = 1234;
    // An int field shows without a thousands separator, unlike a double.
    EXPECT_EQ(k.metin(s, 0), S("1234")) << "a line number is no amount: no thousands dot";
    EXPECT_TRUE(k.tutarMi(0)) << "a figure stands right as amounts do";
    EXPECT_TRUE(k.alaniVar(0));
    EXPECT_DOUBLE_EQ(k.tutar(s, 0), 1234.0);
    struct Case {
        int kolon;
        const char* yazilan;
        HucreSonucu sonuc;
        int sira, fark;
    };
    // Every case starts with SIRANO 5, so a refused write leaves 5. A blank writes 0, and "1,5" is
    // refused as not whole. "-2" is refused on column 0 but taken by the Fark column, which has
    // eksiOlur.
    const Case cases[] = {
        {0, " 7 ", HucreSonucu::Yazildi, 7, 0},
        {0, "", HucreSonucu::Yazildi, 0, 0},
        {0, "7a", HucreSonucu::Reddedildi, 5, 0},
        {0, "1,5", HucreSonucu::Reddedildi, 5, 0},
        {0, "-2", HucreSonucu::Reddedildi, 5, 0},
        {1, "-2", HucreSonucu::Yazildi, 5, -2},
        {2, "9", HucreSonucu::Reddedildi, 5, 0},
    };
    for (const Case& c : cases) {
        Numarali n;
        n.SIRANO = 5;
        EXPECT_EQ(k.yaz(n, c.kolon, S(c.yazilan)), c.sonuc) << c.yazilan;
        EXPECT_EQ(n.SIRANO, c.sira) << c.yazilan;
        EXPECT_EQ(n.FARK, c.fark) << c.yazilan;
    }
}

// ---- a column table over lines held as records ------------------------------------

enum { R_KOD, R_ADI, R_FIYAT, R_MIKTAR, R_GIRIS, R_TUTAR, R_EXP, R_ISK };

// KayitAlani names a map key. A second argument of true makes the column an amount (tutarMi), and
// a function as the third argument computes its value, which makes the column read-only.
const SatirKolonu<QVariantMap> kKayitKolonlari[] = {
    {R_KOD, "Kod", KayitAlani{"KOD"}, {.salt = true}},
    {R_ADI, "Adı", KayitAlani{"ADI"}, {.uzunluk = 6, .kural = MetinKurali::Kirp, .enAzGenislik = 260}},
    {R_FIYAT, "Fiyat", KayitAlani{"FIYAT", true}, {.sifirGorunur = true}},
    {R_MIKTAR, "Miktar", KayitAlani{"MIKTAR"}},
    {R_GIRIS, "Giriş", KayitAlani{"GIRIS"}},
    {R_TUTAR, "Tutar",
     KayitAlani{"TUTAR", true, [](const QVariantMap& s) -> QVariant {
                    // Computed from the line each time: 1234.5 × 2.0 = 2469, shown as "2.469,00".
                    return s.value(S("FIYAT")).toDouble() * s.value(S("MIKTAR")).toDouble();
                }}, {.sifirGorunur = true}},
    {R_EXP, "Exp", KayitAlani{"EXP"}, {.kural = MetinKurali::Buyuk}},
    {R_ISK, "İsk%", {}},
};

// A column names its record's field: the cell shows the field as the grids
// show a stored value (figures 1.234,56, days 31.12.2024, none blank); an
// amount column shows none blank and zero as a figure; a computed column
// shows its value and is never typed into.
TEST(SatirKolonlari, ShowsTheFieldsOfARecordLineByName)
{
    const SatirKolonlari<QVariantMap> k(kKayitKolonlari);
    EXPECT_EQ(k.basliklar(), (QStringList{S("Kod"), S("Adı"), S("Fiyat"), S("Miktar"), S("Giriş"), S("Tutar"),
                                          S("Exp"), S("İsk%")}));
    // ADI and EXP are absent and show blank; SIRA is a key that no column reads.
    const QVariantMap s{{S("KOD"), S("P-1")},
                        {S("FIYAT"), 1234.5},
                        {S("MIKTAR"), 2.0},
                        {S("GIRIS"), QDate(2024, 12, 31)},
                        {S("SIRA"), 3}};
    struct Case {
        int kolon;
        const char* metin;
        bool sagda;
    };
    // MIKTAR is not an amount column, yet its stored double still shows two decimals and stands
    // right; the date value stands left.
    const Case cases[] = {
        {R_KOD, "P-1", false},       {R_ADI, "", false},          {R_FIYAT, "1.234,50", true},
        {R_MIKTAR, "2,00", true},    {R_GIRIS, "31.12.2024", false}, {R_TUTAR, "2.469,00", true},
        {R_EXP, "", false},          {R_ISK, "", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(k.metin(s, c.kolon), QString::fromUtf8(c.metin)) << c.kolon;
        EXPECT_EQ(k.sagdaMi(s, c.kolon), c.sagda) << c.kolon;
    }
    EXPECT_EQ(k.metin({{S("FIYAT"), 0.0}}, R_FIYAT), S("0,00")) << "an amount of zero is a figure";
    EXPECT_EQ(k.metin({{S("FIYAT"), QVariant()}}, R_FIYAT), QString()) << "no amount shows blank";
    // The same field holding an int instead of a double stands left.
    EXPECT_FALSE(k.sagdaMi({{S("MIKTAR"), 2}}, R_MIKTAR)) << "a whole number of a text column stands left";
    EXPECT_TRUE(k.tutarMi(R_FIYAT));
    EXPECT_TRUE(k.tutarMi(R_TUTAR));
    EXPECT_FALSE(k.tutarMi(R_MIKTAR));
    EXPECT_TRUE(k.alaniVar(R_TUTAR));
    EXPECT_FALSE(k.alaniVar(R_ISK));
    EXPECT_TRUE(k.saltMi(R_KOD));
    EXPECT_TRUE(k.saltMi(R_TUTAR)) << "a computed column is never typed into";
    EXPECT_FALSE(k.saltMi(R_FIYAT));
    // kolonu maps a field name to its column id and gives -1 for an unknown name; alanAdi goes the
    // other way and gives empty for a column without a field.
    EXPECT_EQ(k.kolonu(S("MIKTAR")), R_MIKTAR);
    EXPECT_EQ(k.kolonu(S("TUTAR")), R_TUTAR);
    EXPECT_EQ(k.kolonu(S("YOK")), -1);
    EXPECT_EQ(k.alanAdi(R_GIRIS), S("GIRIS"));
    EXPECT_EQ(k.alanAdi(R_ISK), QString());
    EXPECT_DOUBLE_EQ(k.tutar(s, R_TUTAR), 2469);
}

// A typed cell goes into the record's field by the column's rules, as it
// goes into a struct's member.
TEST(SatirKolonlari, WritesTypedCellsIntoARecordsFields)
{
    // Not const, because saltYap below changes the table's read-only flags.
    SatirKolonlari<QVariantMap> k(kKayitKolonlari);
    struct Case {
        const char* ad;
        int kolon;
        const char* yazilan;
        HucreSonucu sonuc;
        const char* alan;
        QVariant beklenen;
    };
    // Every case starts from the map at 599, so a refused write leaves FIYAT at 5.0. The computed
    // and form-owned columns add no key, so the value read back is an invalid QVariant. "  Fren
    // balatası " is trimmed, then cut to 6: "Fren b".
    const Case cases[] = {
        {"a text trimmed and cut", R_ADI, "  Fren balatası ", HucreSonucu::Yazildi, "ADI", S("Fren b")},
        {"a mark in capitals", R_EXP, " e", HucreSonucu::Yazildi, "EXP", S("E")},
        {"an amount in Turkish figures", R_FIYAT, "1.250,75", HucreSonucu::Yazildi, "FIYAT", 1250.75},
        {"a blank amount is zero", R_FIYAT, " ", HucreSonucu::Yazildi, "FIYAT", 0.0},
        {"text in an amount", R_FIYAT, "12a", HucreSonucu::Reddedildi, "FIYAT", 5.0},
        {"an amount below zero", R_FIYAT, "-1", HucreSonucu::Reddedildi, "FIYAT", 5.0},
        {"a read-only column", R_KOD, "X", HucreSonucu::Reddedildi, "KOD", S("P-1")},
        {"a computed column", R_TUTAR, "9", HucreSonucu::Reddedildi, "TUTAR", QVariant()},
        {"a column of the form's own", R_ISK, "9", HucreSonucu::Yabanci, "ISK", QVariant()},
    };
    for (const Case& c : cases) {
        QVariantMap s{{S("KOD"), S("P-1")}, {S("FIYAT"), 5.0}};
        EXPECT_EQ(k.yaz(s, c.kolon, QString::fromUtf8(c.yazilan)), c.sonuc) << c.ad;
        // QVariantMap::value gives an invalid QVariant for an absent key, which matches the
        // QVariant() the cases expect.
        EXPECT_EQ(s.value(QString::fromLatin1(c.alan)), c.beklenen) << c.ad;
    }
    // The clerk's rights open a column for typing, or close one.
    k.saltYap(R_KOD, false);
    k.saltYap(R_FIYAT, true);
    QVariantMap s{{S("KOD"), S("P-1")}, {S("FIYAT"), 5.0}};
    EXPECT_EQ(k.yaz(s, R_KOD, S("P-2")), HucreSonucu::Yazildi);
    EXPECT_EQ(k.yaz(s, R_FIYAT, S("7")), HucreSonucu::Reddedildi);
    // Comparing the whole map shows that KOD changed, FIYAT kept its value and no key was added.
    EXPECT_EQ(s, (QVariantMap{{S("KOD"), S("P-2")}, {S("FIYAT"), 5.0}}));
}


// A whole-number field: a line's number shows even at zero, a link's line
// only when there is one; both stand right-aligned, and only a whole number
// is taken.
TEST(SatirKolonlari, AWholeNumberFieldShowsAndTakesWholeNumbers)
{
    struct Bag {
        int SIRA = 0, BAG_SIRA = 0;
    };
    enum { B_SIRA, B_BAG_SIRA };
    const SatirKolonu<Bag> kolonlar[] = {
        {B_SIRA, "Sıra", &Bag::SIRA, {.sifirGorunur = true}},
        {B_BAG_SIRA, "Bağ Sıra", &Bag::BAG_SIRA},
    };
    const SatirKolonlari<Bag> k(kolonlar);
    Bag b;
    EXPECT_EQ(k.metin(b, B_SIRA), S("0"));
    // Without sifirGorunur a zero int shows blank, while SIRA shows "0".
    EXPECT_EQ(k.metin(b, B_BAG_SIRA), QString());
    b.BAG_SIRA = 1234;
    EXPECT_EQ(k.metin(b, B_BAG_SIRA), S("1234")) << "a number, not an amount: no thousands sign";
    EXPECT_TRUE(k.tutarMi(B_SIRA));
    EXPECT_DOUBLE_EQ(k.tutar(b, B_BAG_SIRA), 1234);

    struct Case {
        const char* yazilan;
        HucreSonucu sonuc;
        int kalan;
    };
    // Each case starts with SIRA 7, so a refused text leaves 7 and a blank writes 0.
    const Case cases[] = {
        {" 12 ", HucreSonucu::Yazildi, 12},
        {"", HucreSonucu::Yazildi, 0},
        {"1,5", HucreSonucu::Reddedildi, 7},
        {"x", HucreSonucu::Reddedildi, 7},
        {"-3", HucreSonucu::Reddedildi, 7},
    };
    for (const Case& c : cases) {
        Bag s;
        s.SIRA = 7;
        EXPECT_EQ(k.yaz(s, B_SIRA, S(c.yazilan)), c.sonuc) << c.yazilan;
        EXPECT_EQ(s.SIRA, c.kalan) << c.yazilan;
    }
}

} // namespace
} // namespace formkomutlari_test
