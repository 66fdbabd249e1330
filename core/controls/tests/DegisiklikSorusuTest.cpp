#include "controls/DegisiklikSorusu.h"
#include "guard/IslemReddi.h"
#include "messages/ScriptedMessages.h"
#include "testsupport/KapanisSupport.h"
#include "util/Utf8.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace tornaly;
using namespace tornaly::test;

namespace {

using tornaly::text::S;

const QString kSoru = S("Çalıştığınız Kaydı Saklamadınız. İptal Edilsin mi?");

// An editor that asks its question while a field holds unsaved text.
template <class Taban>
class OrnekEditor : public Taban {
public:
    OrnekEditor()
    {
        auto* satir = new QHBoxLayout(this);
        alan = new QLineEdit(this);
        kapat = new QPushButton(S("&Kapat"), this);
        kaydet = new QPushButton(S("Kaydet"), this);
        satir->addWidget(alan);
        satir->addWidget(kaydet);
        satir->addWidget(kapat);
        QObject::connect(alan, &QLineEdit::textEdited, this, [this] { degisti = true; });
        QObject::connect(kapat, &QPushButton::clicked, this, &QWidget::close);
    }

    QLineEdit* alan = nullptr;
    QPushButton* kapat = nullptr;
    QPushButton* kaydet = nullptr;
    bool degisti = false;
    bool bozuk = false;

protected:
    bool kapanisSorusu() override
    {
        if (bozuk)
            throw IslemReddi(S("Kayıt okunamadı."));
        return !degisti || AskYesNo(kSoru, MsgNo);
    }
};

using Diyalog = OrnekEditor<DuzenlemeDiyalogu>;

class DegisiklikSorusuTest : public ::testing::Test {
protected:
    void SetUp() override { SetMessageService(&messages); }
    void TearDown() override { SetMessageService(nullptr); }
    ScriptedMessages messages;
};

// Esc, "Kapat" and the close box ask the one question of a dirty dialog;
// "Hayır" keeps it open with the work, "Evet" lets it go, a clean one goes
// without a question.
TEST_F(DegisiklikSorusuTest, EveryWayOutOfADialogAsksTheOneQuestion)
{
    for (const KapanisDenemesi& d : kKapanisYollari) {
        SCOPED_TRACE(d.ad);
        Diyalog f;
        f.show();
        QTest::keyClicks(f.alan, S("yeni satir"));
        HerYoldaSorar(&f, f.kapat, messages, kSoru, MsgNo);
        EXPECT_EQ(f.alan->text(), S("yeni satir"));

        messages.clear();
        messages.answer(MsgYes);
        Birak(&f, d.yol, f.kapat);
        EXPECT_EQ(messages.texts(), QStringList{kSoru});
        EXPECT_FALSE(f.isVisible());
        EXPECT_EQ(f.result(), QDialog::Rejected);

        Diyalog temiz;
        temiz.show();
        messages.clear();
        Birak(&temiz, d.yol, temiz.kapat);
        EXPECT_EQ(messages.count(), 0);
        EXPECT_FALSE(temiz.isVisible());
    }
}

// A save closes with accept() and asks nothing; a dialog never shown asks
// on close as well; a fault while asking keeps the window and says so.
TEST_F(DegisiklikSorusuTest, SavingClosesQuietlyAndAFaultKeepsTheWindow)
{
    Diyalog kayit;
    kayit.show();
    QTest::keyClicks(kayit.alan, S("x"));
    kayit.accept();
    EXPECT_FALSE(kayit.isVisible());
    EXPECT_EQ(kayit.result(), QDialog::Accepted);
    EXPECT_EQ(messages.count(), 0);

    Diyalog gizli;
    gizli.degisti = true;
    messages.answer(MsgNo);
    EXPECT_FALSE(gizli.close());
    EXPECT_EQ(messages.texts(), QStringList{kSoru});

    Diyalog bozuk;
    bozuk.show();
    bozuk.bozuk = true;
    messages.clear();
    QTest::keyClick(&bozuk, Qt::Key_Escape);
    EXPECT_EQ(messages.texts(), QStringList{S("Kayıt okunamadı.")});
    EXPECT_TRUE(bozuk.isVisible());
}

} // namespace
