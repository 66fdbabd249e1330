/*
 * Tests TSorgu's length limits on its short text fields and currency code, and free-text prompts
 * answered through ScriptedMessages. The scripted service is installed with SetMessageService and
 * cleared with nullptr at the end, because it is a local that dies with the test.
 */
#include "criteria/FreeText.h"
#include "criteria/Sorgu.h"
#include "messages/ScriptedMessages.h"
#include "testsupport/QtPrinters.h"

#include <gtest/gtest.h>

using namespace tornaly;

TEST(Sorgu, ShortTextsAreCutAt255AndRecordCopiesWhole)
{
    TSorgu s;
    // A freshly built TSorgu reports itself as cancelled.
    EXPECT_TRUE(s.cancelled());
    s.str1 = QString(300, QLatin1Char('x'));
    EXPECT_EQ(s.str1.str().size(), 255);
    s.SorguOzel = QString(300, QLatin1Char('y'));
    s.setCurrency(QStringLiteral("EURO1234"));
    EXPECT_EQ(s.dvz_kod, QStringLiteral("EURO123"));
    // Stored directly, the currency code is held at 7 characters all the same.
    s.dvz_kod = QStringLiteral("DOLAR-ABD");
    EXPECT_EQ(s.dvz_kod.str(), QStringLiteral("DOLAR-A"));
    s.dvz_kod = QStringLiteral("EURO123");
    // The copy keeps the 300-character SorguOzel, so that field is not cut at 255. Changing the
    // copy's str1 leaves the original's str1 untouched.
    TSorgu copy = s;
    copy.str1 = QStringLiteral("z");
    EXPECT_EQ(s.str1.str().size(), 255);
    EXPECT_EQ(copy.SorguOzel.size(), 300);
    // A date mask holding only its separators counts as no date and gives an empty string.
    EXPECT_EQ(MaskedDateText(QStringLiteral("  .  .    ")), QString());
    EXPECT_EQ(MaskedDateText(QStringLiteral("01.02.2026")), QStringLiteral("01.02.2026"));
}

TEST(Sorgu, FreeTextAnswers)
{
    ScriptedMessages m;
    SetMessageService(&m);
    m.answerText(QString(300, QLatin1Char('a')));
    // An answered prompt sets str1 to "1" and cuts the 300-character answer in str2 to 255. A
    // cancelled prompt leaves both fields empty.
    TSorgu ok = AskFreeText(QStringLiteral("Açıklama"));
    EXPECT_EQ(ok.str1, QStringLiteral("1"));
    EXPECT_EQ(ok.str2.str().size(), 255);
    EXPECT_EQ(ok.GeriDon, QLatin1Char('0')) << "only the two fields are answered";
    m.answerText(std::nullopt);
    TSorgu cancel = AskFreeText(QStringLiteral("Açıklama"));
    EXPECT_TRUE(cancel.str1.isEmpty());
    EXPECT_TRUE(cancel.str2.isEmpty());
    // A confirmed empty text is refused and asked again.
    m.clear();
    m.answerText(QStringLiteral("   "));
    m.answerText(QStringLiteral("Müşteri aradı"));
    TSorgu again = AskFreeText(QStringLiteral("Not"));
    // An answer of only spaces brings a warning and the same prompt again; the second answer is
    // the one kept.
    EXPECT_EQ(m.texts(), (QStringList{QStringLiteral("Not"), QStringLiteral("Lütfen giriş yapınız!"), QStringLiteral("Not")}));
    EXPECT_EQ(m.entries().first().caption, QStringLiteral("Kullanıcı Giriş"));
    EXPECT_EQ(again.str1, QStringLiteral("1"));
    EXPECT_EQ(again.str2, QStringLiteral("Müşteri aradı"));
    SetMessageService(nullptr);
}
