/*
 * Tests for rules that write account codes onto cards. MuhKodYazSorgusu builds a statement from a
 * MuhBag rule; the tests run it through MuhKodYazEtkilenen, MuhKodYaz and MuhKodYazMetni. They
 * also cover TFormMuhKodYaz, the window that edits, stores, copies and applies such rules. The
 * fixture adds stock, labour and model cards to MuhTest's company. Each rule case first resets the
 * code columns, so the cards found carry only that rule's codes. Window tests press buttons and
 * answer questions through messages, checking both what is shown and what reaches MUHBAG and the
 * cards.
 */
#include "accounting/chart/MuhKodYazForm.h"
#include "accounting/tests/MuhFixture.h"

#include "guard/FormGuard.h"
#include "testsupport/KapanisSupport.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

namespace tornaly::accounting::test {
namespace {

// Stock cards of two types and groups, labour cards of two groups, and
// models with engine sizes that sort differently as text and as numbers.
class MuhKodYazTest : public MuhTest {
protected:
    void SetUp() override
    {
        MuhTest::SetUp();
        struct Stok {
            int no;
            const char *pay, *grup;
            int kdv;
            const char* muhS;
        };
        // Card 2 already holds MUH_S, card 3 is of type P and card 4 has VAT 8, so each filter of
        // the rules below excludes a different card.
        for (const Stok& s : {Stok{1, "A", "G1", 18, nullptr}, Stok{2, "A", "G2", 18, "600.02"},
                              Stok{3, "P", "G1", 18, nullptr}, Stok{4, "A", "G1", 8, nullptr}})
            db.exec(QStringLiteral("INSERT INTO STOK (STOK_NO, STOK_KOD_NO, PAY, GRUP_NO, KDV, MUH_S) VALUES (:N, :K, :P, :G, :V, :S)"),
                    {{QStringLiteral("N"), s.no}, {QStringLiteral("K"), QStringLiteral("S%1").arg(s.no)},
                     {QStringLiteral("P"), QLatin1String(s.pay)}, {QStringLiteral("G"), QLatin1String(s.grup)},
                     {QStringLiteral("V"), s.kdv},
                     {QStringLiteral("S"), s.muhS ? QVariant(QLatin1String(s.muhS)) : QVariant(QMetaType(QMetaType::QString))}});
        // Two labour cards in groups M and K, so a group rule picks exactly one.
        for (const auto& [kod, grup] : {std::pair{"L1", "M"}, std::pair{"L2", "K"}})
            db.exec(QStringLiteral("INSERT INTO FRT (FRT_KODU, MODEL_KODU, FRT_ADI, KBMY) VALUES (:K, 'A', 'İŞ', :G)"),
                    {{QStringLiteral("K"), QLatin1String(kod)}, {QStringLiteral("G"), QLatin1String(grup)}});
        // A size read by its leading number: "1400 cc" is 1400, "cc 1600" is no size.
        for (const auto& [kod, hacim] : {std::pair{"M900", "900"}, std::pair{"M1600", "1600"},
                                         std::pair{"M2000", "2000"}, std::pair{"MYOK", "?"},
                                         std::pair{"MB1400", "1400 cc"}, std::pair{"MB1600", " 1600cc"},
                                         std::pair{"MB2000", "2000cc"}, std::pair{"MCC", "cc 1600"}})
            db.exec(QStringLiteral("INSERT INTO MODEL (ARC_MODEL_KODU, ARC_MODEL_ADI, MARKA, MODEL, OZEL1, MOTOR_HACIM, KDV, OTV) "
                                   "VALUES (:K, :K, 'MRK', 'MDL', '-', :H, 18, 45)"),
                    {{QStringLiteral("K"), QLatin1String(kod)}, {QStringLiteral("H"), QLatin1String(hacim)}});
    }
    // Returns the first column of each row as text, in the query's order.
    QStringList kartlar(const QString& sql) const
    {
        Query q(db, sql);
        q.exec();
        QStringList out;
        while (q.next())
            out << q.value(0).toString();
        return out;
    }
};

TEST_F(MuhKodYazTest, ARuleWritesItsCodesOnExactlyTheCardsItSelects)
{
    struct Case {
        const char* ad;
        MuhBag bag;
        bool sadeceBoslara;
        QString secim; // the cards that must carry the rule's code afterwards
        QStringList beklenen;
    };
    // The cases use BAG_TIP 1 for stock, 2 for labour and 3 for models. hesap maps a card column
    // to the code written into it. A BAG_KDV of 0 selects cards of any VAT.
    const auto bag = [](int tip, const char* g1, const char* g2, const char* g3, int kdv,
                        QMap<QString, QString> hesap) {
        MuhBag b;
        b.BAG_TIP = tip;
        b.BAG_GRUP1 = QLatin1String(g1);
        b.BAG_GRUP2 = QLatin1String(g2);
        b.BAG_GRUP3 = QLatin1String(g3);
        b.BAG_KDV = kdv;
        b.hesap = std::move(hesap);
        return b;
    };
    const QString stokA = QStringLiteral("SELECT STOK_NO FROM STOK WHERE MUH_A='153.01' ORDER BY STOK_NO");
    // Worked: type A with VAT 18 selects cards 1 and 2. Restricted to empties it skips card 2,
    // whose MUH_S is already set. Type "0" within G1 takes 1, 3 and 4. A rule with only a VAT code
    // reaches all four cards and leaves MUH_A null. On models, GRUP3 "1" gives the sizes under
    // 1600 and "2" those of 1600 and over.
    const QList<Case> cases{
        {"type A, VAT 18, every card", bag(1, "A", "", "", 18, {{"MUH_A", "153.01"}, {"MUH_S", "600.01"}}), false,
         stokA, {"1", "2"}},
        {"only cards without those codes", bag(1, "A", "", "", 18, {{"MUH_A", "153.01"}, {"MUH_S", "600.01"}}), true,
         stokA, {"1"}},
        {"type 0 is every type of the group", bag(1, "0", "G1", "", 0, {{"MUH_A", "153.01"}}), false, stokA,
         {"1", "3", "4"}},
        {"only the VAT set", bag(1, "", "", "", 0, {{"MUH_KDV_A", "K1"}}), false,
         QStringLiteral("SELECT STOK_NO FROM STOK WHERE MUH_KDV_A='K1' AND MUH_A IS NULL ORDER BY STOK_NO"),
         {"1", "2", "3", "4"}},
        {"labour group", bag(2, "M", "", "", 0, {{"MUH_GRSAT", "601.01"}}), false,
         QStringLiteral("SELECT FRT_KODU FROM FRT WHERE MUH_GRSAT='601.01'"), {"L1"}},
        {"engines under 1600 cc as numbers", bag(3, "MRK", "", "1", 0, {{"MUH_OTV_S", "391.02"}}), false,
         QStringLiteral("SELECT ARC_MODEL_KODU FROM MODEL WHERE MUH_OTV_S='391.02' ORDER BY ARC_MODEL_KODU"),
         {"M900", "MB1400"}},
        {"engines of 1600 cc and over", bag(3, "MRK", "MDL", "2", 0, {{"MUH_S", "600.02"}}), false,
         QStringLiteral("SELECT ARC_MODEL_KODU FROM MODEL WHERE MUH_S='600.02' ORDER BY ARC_MODEL_KODU"),
         {"M1600", "M2000", "MB1600", "MB2000"}},
    };
    for (const Case& c : cases) {
        for (const char* t : {"STOK", "FRT", "MODEL"})
            db.exec(QStringLiteral("UPDATE %1 SET MUH_A=NULL, MUH_KDV_A=NULL").arg(QLatin1String(t)));
        // The CASE has no ELSE, so every card except 2 gets NULL. Card 2's preset code is restored
        // for each case.
        db.exec(QStringLiteral("UPDATE STOK SET MUH_S=CASE WHEN STOK_NO=2 THEN '600.02' END"));
        db.exec(QStringLiteral("UPDATE FRT SET MUH_GRSAT=NULL"));
        db.exec(QStringLiteral("UPDATE MODEL SET MUH_S=NULL, MUH_OTV_S=NULL"));
        const MuhKodYazimi y = MuhKodYazSorgusu(db, c.bag, c.sadeceBoslara);
        const int adet = MuhKodYazEtkilenen(db, y);
        // The count shown before writing must match the rows the write reports.
        EXPECT_EQ(MuhKodYaz(db, y), adet) << c.ad;
        EXPECT_EQ(kartlar(c.secim), c.beklenen) << c.ad;
    }
}

// The diagnostic start shows the statement with the rule's codes and values.
TEST_F(MuhKodYazTest, TheStatementShownCarriesTheRulesValues)
{
    MuhBag b;
    b.BAG_TIP = 3;
    // The apostrophe checks that text values are inlined with the quote doubled.
    b.BAG_GRUP1 = QStringLiteral("MR'K");
    b.BAG_GRUP3 = QStringLiteral("1");
    b.BAG_KDV = 18;
    b.hesap = {{QStringLiteral("MUH_A"), QStringLiteral("153.01")}};
    const QString metin = MuhKodYazMetni(MuhKodYazSorgusu(db, b, false));
    EXPECT_TRUE(metin.contains(QStringLiteral("'153.01'"))) << metin.toStdString();
    EXPECT_TRUE(metin.contains(QStringLiteral("'MR''K'"))) << metin.toStdString();
    EXPECT_TRUE(metin.contains(QStringLiteral("=18"))) << metin.toStdString();
    // No named placeholder may remain; the shown statement carries only literal values.
    EXPECT_FALSE(metin.contains(QRegularExpression(QStringLiteral(":[A-Z]")))) << metin.toStdString();
}

// A rule begun with "Yeni" is not dropped unasked: Esc asks as "Kapat" and
// the close box do, "Hayır" keeps it, "Evet" lets it go.
TEST_F(MuhKodYazTest, EveryWayOutOfAnUnsavedRuleAsksFirst)
{
    TFormMuhKodYaz f(ctx);
    f.show();
    f.BtnYeni->click();
    f.EdTanim->setText(QStringLiteral("Aksesuar"));
    const QString soru = QStringLiteral("Yapılan Değişiklikleri Kaydetmeden Çıkmak İstiyor Musunuz?");
    // The shared helper checks "Kapat" and the close box, each answered "Hayır" so the window
    // stays open. Esc is then answered "Evet" and must close it after the same single question.
    tornaly::test::HerYoldaSorar(&f, f.BtnKapat, messages, soru, MsgNo);
    messages.clear();
    messages.answer(MsgYes);
    QTest::keyClick(&f, Qt::Key_Escape);
    EXPECT_EQ(messages.texts(), QStringList{soru});
    EXPECT_FALSE(f.isVisible());
}

// A click on another page while a rule is being typed asks first, as leaving
// the window does: "Hayır" stays on the page with the rule as typed (and
// "Sakla" stores it there), "Evet" drops it and shows the other page.
TEST_F(MuhKodYazTest, APageChangeAsksBeforeDroppingTheRuleBeingTyped)
{
    MuhBag eski;
    eski.BAG_TIP = 1;
    eski.BAG_TANIM = QStringLiteral("Eski");
    // A stored rule exists, so the non-new cases edit a rule that is already in MUHBAG.
    MuhBagSakla(db, eski);
    const QString soru = QStringLiteral("Yapılan Değişiklikleri Kaydetmeden Çıkmak İstiyor Musunuz?");
    struct Case { const char* tanim; bool yeni; MsgButton cevap; };
    const Case cases[] = {
        {"Yeni Tutulan", true, MsgNo},
        {"Degisen Tutulan", false, MsgNo},
        {"Yeni Birakilan", true, MsgYes},
        {"Degisen Birakilan", false, MsgYes},
    };
    const QString kurallar = QStringLiteral("SELECT COUNT(*) FROM MUHBAG");
    for (const Case& c : cases) {
        const QString tanim = QLatin1String(c.tanim);
        const QString oncekiSayi = kartlar(kurallar).value(0);
        TFormMuhKodYaz f(ctx);
        f.show();
        if (c.yeni)
            f.BtnYeni->click();
        f.EdTanim->setFocus();
        // Selecting first makes the typed name replace the field's text instead of adding to it.
        f.EdTanim->selectAll();
        QTest::keyClicks(f.EdTanim, tanim);
        ASSERT_TRUE(f.duzenleniyor()) << c.tanim;
        messages.clear();
        messages.answer(c.cevap);
        QTabBar* sekmeler = f.PageControl1->tabBar();
        // The click goes through the tab bar as a user's would. sayfa() counts from 1, so tab
        // index 1 is page 2.
        QTest::mouseClick(sekmeler, Qt::LeftButton, {}, sekmeler->tabRect(1).center());
        EXPECT_EQ(messages.texts(), QStringList{soru}) << c.tanim;
        const QString bulunan = QStringLiteral("SELECT BAG_TIP FROM MUHBAG WHERE BAG_TANIM='%1'").arg(tanim);
        if (c.cevap == MsgYes) {
            EXPECT_EQ(f.sayfa(), 2) << c.tanim;
            EXPECT_FALSE(f.duzenleniyor()) << c.tanim;
            EXPECT_NE(f.EdTanim->text(), tanim) << c.tanim;
            EXPECT_TRUE(kartlar(bulunan).isEmpty()) << c.tanim;
            EXPECT_EQ(kartlar(kurallar).value(0), oncekiSayi) << c.tanim;
            continue;
        }
        EXPECT_EQ(f.sayfa(), 1) << c.tanim;
        EXPECT_TRUE(f.duzenleniyor()) << c.tanim;
        EXPECT_EQ(f.EdTanim->text(), tanim) << c.tanim;
        f.BtnSakla->click();
        EXPECT_EQ(kartlar(bulunan), QStringList{QStringLiteral("1")}) << c.tanim;
        // Saving adds a row only for a new rule; a changed one updates its own row.
        EXPECT_EQ(kartlar(kurallar).value(0).toInt(), oncekiSayi.toInt() + (c.yeni ? 1 : 0)) << c.tanim;
    }
}

TEST_F(MuhKodYazTest, TheWindowWritesAtOnceAndRefusesARuleWithoutCodes)
{
    TFormMuhKodYaz f(ctx);
    // No code: refused, nothing written.
    f.BtnYeni->click();
    f.EdTanim->setText(QStringLiteral("Aksesuar"));
    // A rule with no account code is refused before anything is written.
    f.BtnYaz->click();
    EXPECT_EQ(messages.texts().last(), QStringLiteral("Hata : En az bir adet muhasebe kodu girmelisiniz!"));
    // A code: written at once, without a question, then said so.
    f.CbGrup1->setCurrentIndex(f.CbGrup1->findData(QStringLiteral("A")));
    f.SpKdv->setValue(18);
    f.Hesap.value(QStringLiteral("MUH_A"))->setText(QStringLiteral("153.01"));
    // With these settings the write reaches cards 1 and 2, as the "every card" rule case does.
    f.RadioButton2->setChecked(true);
    messages.clear();
    f.BtnYaz->click();
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Muhasebe kodları kartlara aktarıldı.")});
    EXPECT_EQ(kartlar(QStringLiteral("SELECT STOK_NO FROM STOK WHERE MUH_A='153.01' ORDER BY STOK_NO")),
              (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
    // Stored, the rule takes the next number over all pages; a copy keeps its codes.
    db.exec(QStringLiteral("INSERT INTO MUHBAG (BAG_NO, BAG_TIP) VALUES (7, 3)"));
    f.Hesap.value(QStringLiteral("MUH_KDV_A"))->setText(QStringLiteral("K1"));
    f.BtnSakla->click();
    EXPECT_EQ(kartlar(QStringLiteral("SELECT BAG_NO FROM MUHBAG WHERE BAG_TIP=1")), QStringList{QStringLiteral("8")});
    // The copy is saved as 9 with the same VAT code and group as rule 8.
    f.BtnKopyala->click();
    f.BtnSakla->click();
    EXPECT_EQ(kartlar(QStringLiteral("SELECT BAG_NO FROM MUHBAG WHERE BAG_TIP=1 AND MUH_KDV_A='K1' AND BAG_GRUP1='A' "
                                     "ORDER BY BAG_NO")),
              (QStringList{QStringLiteral("8"), QStringLiteral("9")}));
    // "Yeni" while editing asks to save or cancel first.
    f.BtnYeni->click();
    f.BtnYeni->click();
    EXPECT_EQ(messages.texts().last(), QStringLiteral("Saklayın yada iptal edin!"));
    // Pages enable the picker buttons they write.
    f.PageControl1->setCurrentIndex(2);
    EXPECT_TRUE(f.HesapSecDugmesi.value(QStringLiteral("MUH_OTV_S"))->isEnabled());
    EXPECT_FALSE(f.HesapSecDugmesi.value(QStringLiteral("MUH_GRSAT"))->isEnabled());
}

} // namespace
} // namespace tornaly::accounting::test
