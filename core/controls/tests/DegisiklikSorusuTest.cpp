#include "controls/DegisiklikSorusu.h"
#include "controls/KartDiyalogu.h"
#include "guard/IslemReddi.h"
#include "messages/ScriptedMessages.h"
#include "testsupport/KapanisSupport.h"
#include "util/Utf8.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QSpinBox>
#include <QTableWidget>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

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

// A card with one field of each kind and a list its own command stores.
class OrnekKart : public KartDiyalogu {
public:
    OrnekKart()
    {
        auto* satir = new QHBoxLayout(this);
        metin = new QLineEdit(QStringLiteral("kayıtlı"), this);
        secim = new QComboBox(this);
        secim->addItems({QStringLiteral("A"), QStringLiteral("B")});
        isaret = new QCheckBox(this);
        sayi = new QSpinBox(this);
        tarih = new QDateEdit(QDate(2026, 12, 15), this);
        tablo = new QTableWidget(1, 1, this);
        tablo->setItem(0, 0, new QTableWidgetItem(QStringLiteral("hücre")));
        saklanan = new QTableWidget(0, 1, this);
        kayittanBagimsiz(saklanan);
        kapat = new QPushButton(S("&Vazgeç"), this);
        for (QWidget* w : std::initializer_list<QWidget*>{metin, secim, isaret, sayi, tarih, tablo, saklanan, kapat})
            satir->addWidget(w);
        QObject::connect(kapat, &QPushButton::clicked, this, &QDialog::reject);
    }
    void sakla() { kaydedildi(); }
    QLineEdit* metin;
    QComboBox* secim;
    QCheckBox* isaret;
    QSpinBox* sayi;
    QDateEdit* tarih;
    QTableWidget* tablo;
    QTableWidget* saklanan;
    QPushButton* kapat;
};

// Every kind of field typed counts as a change and is asked about with the
// kit's question; a value put back, a list stored by its own command and a
// save count as none.
TEST_F(DegisiklikSorusuTest, ACardAsksAboutAnyFieldTypedAndNotPutBack)
{
    struct Durum {
        const char* ad;
        std::function<void(OrnekKart&)> yaz;
        bool sorar;
    };
    const Durum durumlar[] = {
        {"nothing", [](OrnekKart&) {}, false},
        {"focus only", [](OrnekKart& k) { k.sayi->setFocus(); QTest::keyClick(k.sayi, Qt::Key_Tab); }, false},
        {"text", [](OrnekKart& k) { QTest::keyClicks(k.metin, QStringLiteral("x")); }, true},
        {"text put back",
         [](OrnekKart& k) {
             QTest::keyClicks(k.metin, QStringLiteral("x"));
             QTest::keyClick(k.metin, Qt::Key_Backspace);
         },
         false},
        {"drop-down", [](OrnekKart& k) { QTest::keyClick(k.secim, Qt::Key_Down); }, true},
        {"check box", [](OrnekKart& k) { QTest::keyClick(k.isaret, Qt::Key_Space); }, true},
        {"number", [](OrnekKart& k) { QTest::keyClick(k.sayi, Qt::Key_Up); }, true},
        {"date", [](OrnekKart& k) { QTest::keyClick(k.tarih, Qt::Key_Up); }, true},
        {"cell", [](OrnekKart& k) { k.tablo->item(0, 0)->setText(QStringLiteral("yeni")); }, true},
        {"line added", [](OrnekKart& k) { k.tablo->insertRow(1); }, true},
        {"stored list", [](OrnekKart& k) { k.saklanan->insertRow(0); }, false},
        {"saved",
         [](OrnekKart& k) {
             QTest::keyClicks(k.metin, QStringLiteral("x"));
             k.sakla();
         },
         false},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        OrnekKart k;
        k.show();
        d.yaz(k);
        messages.clear();
        messages.answer(MsgNo);
        QTest::keyClick(&k, Qt::Key_Escape);
        EXPECT_EQ(messages.texts(), d.sorar ? QStringList{VarsayilanKapanisSorusu()} : QStringList{});
        EXPECT_EQ(k.isVisible(), d.sorar);
    }
}

} // namespace
