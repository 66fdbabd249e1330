#include "controls/ColorButton.h"
#include "controls/DBCurEdit.h"
#include "company/FirSecO.h"
#include "connection/ConnectionSettings.h"
#include "connection/VeriTabLogin.h"
#include "context/SessionContext.h"
#include "currency/Takv.h"
#include "criteria/FreeText.h"
#include "dialogs/MesajGoster.h"
#include "dialogs/MesajInput.h"
#include "login/Sifre2.h"
#include "tools/AboutBox.h"
#include "platform/Desktop.h"
#include "testsupport/HucreTiklama.h"
#include "testsupport/TestSupport.h"

#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QLabel>
#include <QLayout>
#include <QVBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <functional>
#include <memory>

using namespace tornaly;

namespace {

TEST(CustomControls, MoneyEditDropsTheMinusSign)
{
    struct C {
        const char* text;
        bool ok;
        QVariant value;
    } const cases[] = {
        {"1.234,56", true, 1234.56}, {"-5", true, 5.0}, {"5-", true, 5.0}, {"-1.000,5", true, 1000.5},
        {"0,07", true, 0.07},        {"", true, QVariant()}, {"12a", false, QVariant()}, {"1,2,3", false, QVariant()},
    };
    for (const auto& c : cases) {
        QVariant v;
        EXPECT_EQ(CurrencyEditTextToValue(QString::fromUtf8(c.text), &v), c.ok) << c.text;
        if (c.ok && c.value.isValid()) {
            EXPECT_DOUBLE_EQ(v.toDouble(), c.value.toDouble()) << c.text;
        }
        if (c.ok && !c.value.isValid()) {
            EXPECT_TRUE(v.isNull()) << c.text;
        }
    }

    QStandardItemModel model(1, 1);
    model.setData(model.index(0, 0), 10.0);
    TDBCurrencyEdit edit;
    edit.setDataField(&model, model.index(0, 0));
    EXPECT_EQ(edit.text(), QStringLiteral("10,00"));
    // Only digits and the comma are written back: the minus sign is dropped.
    edit.setText(QStringLiteral("-250,5"));
    ASSERT_TRUE(edit.writeBack());
    EXPECT_DOUBLE_EQ(model.data(model.index(0, 0)).toDouble(), 250.5);
    edit.setText(QStringLiteral("x"));
    EXPECT_FALSE(edit.writeBack());
    EXPECT_DOUBLE_EQ(model.data(model.index(0, 0)).toDouble(), 250.5);
}

// The money edit is read only until a key puts its row into edit, and only
// where the field can be changed; an amount only looked at is not rounded by
// passing through, a typed one is written when the record is updated, and a
// display format the form sets is shown.
TEST(CustomControls, MoneyEditEditsOnlyWhatIsTyped)
{
    QWidget host;
    auto* lay = new QVBoxLayout(&host);
    auto* edit = new TDBCurrencyEdit(&host);
    auto* next = new QLineEdit(&host);
    lay->addWidget(edit);
    lay->addWidget(next);
    QStandardItemModel model(2, 1);
    model.setData(model.index(0, 0), 12.345);
    model.setData(model.index(1, 0), 7.0);
    model.item(1, 0)->setEditable(false);
    edit->setDataField(&model, model.index(0, 0));
    host.show();
    QApplication::setActiveWindow(&host);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&host));
    QSignalSpy started(edit, &TDBCurrencyEdit::editStarted);

    EXPECT_TRUE(edit->isReadOnly());
    edit->setFocus();
    next->setFocus();
    EXPECT_DOUBLE_EQ(model.data(model.index(0, 0)).toDouble(), 12.345) << "passing through changes nothing";
    EXPECT_EQ(started.count(), 0);

    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("20,5"));
    EXPECT_EQ(started.count(), 1) << "the first key puts the row into edit";
    EXPECT_FALSE(edit->isReadOnly());
    ASSERT_TRUE(edit->updateRecord());
    EXPECT_DOUBLE_EQ(model.data(model.index(0, 0)).toDouble(), 20.5) << "written as the record is updated";

    edit->setEditing(false);
    edit->setDataField(&model, model.index(1, 0));
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_9);
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_EQ(started.count(), 1) << "a field that cannot be changed is not put into edit";
    EXPECT_TRUE(edit->isReadOnly());
    next->setFocus();
    EXPECT_DOUBLE_EQ(model.data(model.index(1, 0)).toDouble(), 7.0);

    edit->DisplayFormat = QStringLiteral("#,##0.000");
    edit->setValue(1.5);
    EXPECT_EQ(edit->text(), QStringLiteral("1,500"));
}

// Each record starts read only: a written amount ends the edit, a new record
// is not in edit, and a refused character does not put the row into edit.
TEST(CustomControls, MoneyEditStartsEachRecordReadOnly)
{
    QWidget host;
    auto* lay = new QVBoxLayout(&host);
    auto* edit = new TDBCurrencyEdit(&host);
    lay->addWidget(edit);
    QStandardItemModel model(2, 1);
    model.setData(model.index(0, 0), 1.0);
    model.setData(model.index(1, 0), 2.0);
    edit->setDataField(&model, model.index(0, 0));
    host.show();
    QApplication::setActiveWindow(&host);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&host));
    QSignalSpy started(edit, &TDBCurrencyEdit::editStarted);

    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_A);
    EXPECT_EQ(started.count(), 0) << "a refused character does not put the row into edit";
    EXPECT_FALSE(edit->editing());
    EXPECT_TRUE(edit->isReadOnly());

    QTest::keyClicks(edit, QStringLiteral("5"));
    ASSERT_EQ(started.count(), 1);
    ASSERT_TRUE(edit->updateRecord());
    EXPECT_DOUBLE_EQ(model.data(model.index(0, 0)).toDouble(), 5.0);
    EXPECT_FALSE(edit->editing()) << "a written amount ends the edit";
    EXPECT_TRUE(edit->isReadOnly());

    QTest::keyClicks(edit, QStringLiteral("6"));
    EXPECT_EQ(started.count(), 2) << "the next key puts the row into edit again";
    edit->setDataField(&model, model.index(1, 0));
    EXPECT_FALSE(edit->editing()) << "a new record is not in edit";
    EXPECT_TRUE(edit->isReadOnly());
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("7"));
    EXPECT_EQ(started.count(), 3) << "the first key on the new record starts its edit";
}

TEST(CustomControls, ColorButtonKeysAndColours)
{
    QWidget host;
    auto* b = new TColorButton(&host);
    b->setText(QStringLiteral("Dövi&z Kurları"));
    host.show();
    QApplication::setActiveWindow(&host);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&host));
    QSignalSpy clicks(b, &QAbstractButton::clicked);
    EXPECT_EQ(b->shortcut(), QKeySequence(Qt::ALT | Qt::Key_Z));
    QTest::keyClick(host.windowHandle(), Qt::Key_Z, Qt::AltModifier);
    // An accelerator shows the pressed look before it clicks: however long a
    // busy machine takes to give the click.
    while (clicks.isEmpty())
        clicks.wait(1000);
    EXPECT_EQ(clicks.count(), 1) << "the accelerator letter clicks";
    b->setFocus();
    QTest::keyClick(b, Qt::Key_Space);
    QTest::keyClick(b, Qt::Key_Return);
    EXPECT_EQ(clicks.count(), 3);
    b->setEnabled(false);
    EXPECT_EQ(b->state(), TColorButton::bsDisabled);
    QTest::keyClick(b, Qt::Key_Space);
    QTest::keyClick(b, Qt::Key_Return);
    QTest::keyClick(host.windowHandle(), Qt::Key_Z, Qt::AltModifier);
    QTest::qWait(400); // an accelerator clicks with the pressed look first
    EXPECT_EQ(clicks.count(), 3);
    EXPECT_EQ(TColorButton::lightColor(QColor(200, 10, 100)), QColor(255, 74, 164));
    EXPECT_EQ(TColorButton::darkColor(QColor(200, 10, 100)), QColor(136, 0, 36));
    const QRect area(0, 0, 100, 40);
    EXPECT_EQ(TColorButton::pictureRect(TColorButton::alMiddleLeft, area, QSize(10, 10)).right(), area.right());
    EXPECT_EQ(TColorButton::pictureRect(TColorButton::alBottomCenter, area, QSize(10, 10)).top(), 0);
    b->grab(); // paints without a picture or focus
}

} // namespace

namespace tornaly {
namespace {

// Each small dialog, at the size it first opens with, shows all it holds:
// the dialog gets at least its preferred size and no visible control is
// squeezed below its minimum or cut off at the dialog's edge.
TEST(SmallDialogs, ShowTheirWholeContentAtTheirFirstSize)
{
    SessionContext ctx;
    TConnectionSettings settings;
    TDbParamLists lists;
    const QString shots = qEnvironmentVariable("TORNALY_SHOTS");
    const std::vector<std::pair<const char*, std::function<QDialog*()>>> dialogs = {
        {"VeriTabLogin", [] { return new TFormVeriTabLogin; }},
        {"FirmaSec", [&] { return new TFormFirmaSec(settings, lists, ctx); }},
        {"MesajGoster", [] { return new TFormMesajGoster; }},
        {"MesajInput", [] { return new TFormMesajInput; }},
        {"Takvim", [] { return new TTkvmForm; }},
        {"Sifre", [&] { return new TPassWordDlg(ctx, false); }},
        {"Hakkinda", [] { return new TAboutBox; }},
    };
    for (const auto& [name, make] : dialogs) {
        std::unique_ptr<QDialog> d(make());
        d->show();
        QApplication::processEvents();
        EXPECT_GE(d->width(), d->sizeHint().width()) << name;
        EXPECT_GE(d->height(), d->sizeHint().height()) << name;
        const QRect inside = d->rect();
        for (QWidget* w : d->findChildren<QWidget*>()) {
            // The controls the dialog lays out (not the parts inside a control).
            const QLayout* laidOutBy = w->parentWidget() ? w->parentWidget()->layout() : nullptr;
            if (!w->isVisibleTo(d.get()) || w->isWindow() || !laidOutBy || laidOutBy->indexOf(w) < 0)
                continue;
            const QSize min = w->minimumSizeHint();
            if (min.isValid()) {
                EXPECT_GE(w->width(), min.width()) << name << " " << w->objectName().toStdString() << " "
                                                   << w->metaObject()->className();
                EXPECT_GE(w->height(), min.height()) << name << " " << w->objectName().toStdString() << " "
                                                     << w->metaObject()->className();
            }
            const QRect at(w->mapTo(d.get(), QPoint(0, 0)), w->size());
            EXPECT_TRUE(inside.contains(at)) << name << " " << w->objectName().toStdString() << " "
                                             << w->metaObject()->className();
        }
        if (!shots.isEmpty())
            d->grab().save(QDir(shots).filePath(QString::fromLatin1(name) + QStringLiteral(".png")));
    }
}

// Enter in a field of the server settings and of the company choice moves to
// the next control as Tab does, and from the last field to "Tamam"; the
// dialog stays open.
TEST(SmallDialogs, EnterMovesBetweenTheFieldsOfTheSettingsAndCompanyDialogs)
{
    SessionContext ctx;
    TConnectionSettings settings;
    TDbParamLists lists;
    TFormVeriTabLogin ayar;
    TFormFirmaSec firma(settings, lists, ctx);
    struct Case {
        const char* ad;
        QDialog* d;
        QList<QWidget*> sira;
    } cases[] = {
        {"VeriTabLogin", &ayar,
         {ayar.EditTur, ayar.EditServer, ayar.EditDatabase, ayar.EditAdi, ayar.EditSifre, ayar.OKBtn}},
        {"FirmaSec", &firma, {firma.DBLookupComboBF, firma.DBLookupComboBY, firma.BtnTamam}},
    };
    for (const Case& c : cases) {
        c.d->show();
        c.d->activateWindow();
        QApplication::setActiveWindow(c.d);
        QApplication::processEvents();
        for (int i = 0; i + 1 < c.sira.size(); ++i) {
            c.sira[i]->setFocus();
            QApplication::processEvents();
            ASSERT_EQ(QApplication::focusWidget(), c.sira[i]) << c.ad << " " << i;
            for (Qt::Key tus : {Qt::Key_Return, Qt::Key_Enter}) {
                c.sira[i]->setFocus();
                QTest::keyClick(c.sira[i], tus);
                EXPECT_EQ(QApplication::focusWidget(), c.sira[i + 1]) << c.ad << " " << i;
                EXPECT_TRUE(c.d->isVisible()) << c.ad << " " << i;
            }
        }
        c.d->hide();
    }
}

// The running program's free-text question: the box "Kullanıcı Giriş" with
// the prompt over a text of several lines. A blank text is refused in the box
// ("Lütfen giriş yapınız!", the box stays); "Vazgeç", Esc and the close box
// answer with nothing; a double-click on the text copies it whole.
class EkrandakiKutu : public WidgetMessageService {
public:
    QStringList uyarilar;
    MsgButton show(MsgIcon, const QString& text, MsgButtons, MsgButton, const QString&) override
    {
        uyarilar << text;
        return MsgOk;
    }
};

TEST(SharedDialogs, TheFreeTextBoxTakesSeveralLinesAndRefusesABlankText)
{
    EkrandakiKutu ekran;
    SetMessageService(&ekran);
    struct Geri {
        ~Geri() { SetMessageService(nullptr); }
    } geri;

    bool goruldu = false;
    test::UsttekiPencereyle([&](QWidget* w) {
        auto* f = qobject_cast<TFormMesajInput*>(w);
        if (!f)
            return false;
        goruldu = true;
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Kullanıcı Giriş"));
        EXPECT_EQ(f->cxLabel1->text(), QStringLiteral("Lütfen iş emri açma nedenini giriniz!"));
        EXPECT_EQ(f->BtnOnayla->text(), QStringLiteral("Onayla"));
        EXPECT_TRUE(f->BtnOnayla->isDefault());
        EXPECT_EQ(f->BtnVazgec->text(), QStringLiteral("Vazgeç"));
        EXPECT_EQ(f->focusWidget(), f->Memo1);
        QTest::keyClicks(f->Memo1, QStringLiteral("  "));
        QTest::keyClick(f->Memo1, Qt::Key_Return);
        QTest::mouseClick(f->BtnOnayla, Qt::LeftButton);
        EXPECT_EQ(ekran.uyarilar, QStringList{QStringLiteral("Lütfen giriş yapınız!")});
        EXPECT_TRUE(f->isVisible()) << "a blank text keeps the box open";
        f->Memo1->selectAll();
        QTest::keyClicks(f->Memo1, QStringLiteral("Musteri aradi,"));
        QTest::keyClick(f->Memo1, Qt::Key_Return);
        QTest::keyClicks(f->Memo1, QStringLiteral("arac yarin gelecek"));
        EXPECT_TRUE(f->isVisible()) << "Enter starts a new line";
        // A double-click copies the whole text and leaves nothing selected.
        QApplication::clipboard()->clear();
        QTest::mouseDClick(f->Memo1->viewport(), Qt::LeftButton, {}, QPoint(10, 8));
        EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("Musteri aradi,\narac yarin gelecek"));
        EXPECT_FALSE(f->Memo1->textCursor().hasSelection());
        QTest::mouseClick(f->BtnOnayla, Qt::LeftButton);
        return true;
    });
    const TSorgu s = AskFreeText(QStringLiteral("Lütfen iş emri açma nedenini giriniz!"));
    EXPECT_TRUE(goruldu);
    EXPECT_EQ(s.str1, QStringLiteral("1"));
    EXPECT_EQ(s.str2, QStringLiteral("Musteri aradi,\narac yarin gelecek"));

    enum class Cikis { Vazgec, Esc, KapatmaKutusu };
    for (Cikis cikis : {Cikis::Vazgec, Cikis::Esc, Cikis::KapatmaKutusu}) {
        SCOPED_TRACE(int(cikis));
        test::UsttekiPencereyle([&](QWidget* w) {
            auto* f = qobject_cast<TFormMesajInput*>(w);
            if (!f)
                return false;
            QTest::keyClicks(f->Memo1, QStringLiteral("yazildi ama"));
            if (cikis == Cikis::Vazgec)
                QTest::mouseClick(f->BtnVazgec, Qt::LeftButton);
            else if (cikis == Cikis::Esc)
                QTest::keyClick(f->Memo1, Qt::Key_Escape);
            else
                f->windowHandle()->close();
            return true;
        });
        const TSorgu iptal = AskFreeText(QStringLiteral("Not"));
        EXPECT_TRUE(iptal.str1.isEmpty());
        EXPECT_TRUE(iptal.str2.isEmpty());
    }
    EXPECT_EQ(ekran.uyarilar.size(), 1);
}

// "Mesaj Panosu" copies its whole text on a double-click as the free-text box does.
TEST(SharedDialogs, TheTextPanelCopiesItsTextOnADoubleClick)
{
    TFormMesajGoster f;
    f.Memo1->setPlainText(QStringLiteral("satir 1\nsatir 2"));
    f.show();
    QApplication::clipboard()->clear();
    QTest::mouseDClick(f.Memo1->viewport(), Qt::LeftButton, {}, QPoint(10, 8));
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("satir 1\nsatir 2"));
    EXPECT_FALSE(f.Memo1->textCursor().hasSelection());
}

} // namespace
} // namespace tornaly
