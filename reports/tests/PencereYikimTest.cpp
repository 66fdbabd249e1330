// A window taken down while it is shown (the program closing with it open,
// its owner going away) with the cursor in one of its fields goes quietly:
// the field lets go of the cursor while the window is half gone, and nothing
// the field says then may reach the window.
#include "reports/ReportsEntry.h"
#include "reports/ReportsSchema.h"

#include "accounting/chart/MasMer.h"
#include "accounts/cards/CariSakla.h"
#include "accounts/cash/KasaBr.h"
#include "accounts/codes/CariGrupBr.h"
#include "invoicing/purchases/forms/AlisA.h"
#include "invoicing/sales/forms/SatisA.h"
#include "invoicing/sales/Satis.h"
#include "mainwindow/Commands.h"
#include "mainwindow/Targets.h"
#include "stock/slips/StkFis.h"
#include "testsupport/TestSupport.h"
#include "reports/tests/DemoOturumu.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <QTextEdit>

#include <cstdlib>
#include <iostream>

#include <functional>
#include <memory>

using namespace tornaly;
using tornaly::accounting::TFormMasMerKarti;
using tornaly::accounts::TFormCariSakla;
using tornaly::accounts::TFormCarigrupSakla;
using tornaly::accounts::TFormKasaSakla;
using tornaly::invoicing::SatisTipleri;
using tornaly::invoicing::TFormAlisA;
using tornaly::invoicing::TFormSatisA;
using tornaly::stock::TFormStkFis;

namespace pencere_yikimi {

QString S(const char* s) { return QString::fromUtf8(s); }

// A window of the table, made anew for each field tried.
struct Pencere {
    QString ad;
    std::function<QWidget*(SessionContext&, QWidget* sahip)> yap;
};

// Every window the main window's commands make, as the main window asks for it.
QList<Pencere> anaPencereninPencereleri()
{
    QList<Pencere> liste;
    QSet<QString> gorulen;
    for (const Command& c : MainCommands()) {
        FormFactory yap = Targets().form(c.target);
        const QString anahtar = c.target + QLatin1Char('/') + QString::number(c.mode) + QLatin1Char('/') + c.key;
        if (!yap || gorulen.contains(anahtar))
            continue;
        gorulen.insert(anahtar);
        liste << Pencere{c.id, [c, yap](SessionContext& ctx, QWidget* sahip) {
                             OpenRequest r;
                             r.target = c.target;
                             r.ctx = &ctx;
                             r.owner = sahip;
                             r.mode = c.mode;
                             r.key = c.key;
                             r.codeType = c.codeType;
                             if (c.today)
                                 r.day = QDate::currentDate();
                             QWidget* w = yap(r);
                             if (w && !w->isWindow())
                                 w->setWindowFlag(Qt::Window, true);
                             return w;
                         }};
    }
    return liste;
}

// The document editors that open beside the main window, a new document each.
QList<Pencere> belgeEditorleri()
{
    QList<Pencere> liste;
    for (const char* tip : {"F", "İ"})
        liste << Pencere{S("FormSatisA ") + S(tip), [tip](SessionContext& ctx, QWidget* sahip) -> QWidget* {
                             auto* f = new TFormSatisA(ctx, 0, sahip);
                             f->cariSecici = [] { return QString(); }; // the clerk picks none yet
                             f->show();
                             f->cxRgTip[int(SatisTipleri().indexOf(S(tip)))]->setChecked(true);
                             f->cxButton1->click();
                             return f;
                         }};
    for (const char16_t tip : {u'F', u'G', u'C'})
        liste << Pencere{S("FormStkFis ") + QChar(tip), [tip](SessionContext& ctx, QWidget* sahip) -> QWidget* {
                             return new TFormStkFis(ctx, 0, QChar(tip), sahip);
                         }};
    for (const int tip : {1, 2})
        liste << Pencere{S("FormAlisA %1").arg(tip), [tip](SessionContext& ctx, QWidget* sahip) -> QWidget* {
                             auto* f = new TFormAlisA(ctx, sahip);
                             f->belgeAc(0, tip);
                             return f;
                         }};
    return liste;
}

// Cards the lists open, a new record each.
QList<Pencere> kartlar()
{
    return {
        {S("FormCariSakla"),
         [](SessionContext& ctx, QWidget* sahip) -> QWidget* { return new TFormCariSakla(ctx, {}, 1, sahip); }},
        {S("FormKasaSakla"),
         [](SessionContext& ctx, QWidget* sahip) -> QWidget* { return new TFormKasaSakla(ctx, {}, true, sahip); }},
        {S("FormCarigrupSakla"),
         [](SessionContext& ctx, QWidget* sahip) -> QWidget* { return new TFormCarigrupSakla(ctx, {}, {}, sahip); }},
        {S("FormMasMerKarti"),
         [](SessionContext& ctx, QWidget* sahip) -> QWidget* { return new TFormMasMerKarti(ctx, {}, true, sahip); }},
    };
}

// What the clerk types into: text, a date, a number, an editable list.
QString alanTuru(const QWidget* w)
{
    if (qobject_cast<const QDateTimeEdit*>(w))
        return S("date");
    if (qobject_cast<const QAbstractSpinBox*>(w))
        return S("number");
    if (auto* k = qobject_cast<const QComboBox*>(w))
        return k->isEditable() ? S("list") : QString();
    if (qobject_cast<const QLineEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w)
        || qobject_cast<const QTextEdit*>(w)) {
        for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget())
            if (qobject_cast<const QAbstractSpinBox*>(p) || qobject_cast<const QComboBox*>(p))
                return {}; // the inside of a field counted above
        return S("text");
    }
    return {};
}

// The fields of `pencere` the cursor can be put in as it shows, by their place
// among its widgets.
QList<int> alanlar(QWidget* pencere)
{
    QList<int> sira;
    const QList<QWidget*> hepsi = pencere->findChildren<QWidget*>();
    for (int i = 0; i < hepsi.size(); ++i) {
        QWidget* w = hepsi.at(i);
        if (w->window() == pencere && !alanTuru(w).isEmpty() && w->isVisible() && w->isEnabled()
            && w->focusPolicy() != Qt::NoFocus)
            sira << i;
    }
    return sira;
}

class WindowTeardownTest : public test::DbTest {
protected:
    void registerSchema() override { reports::RegisterSchema(); }

    void SetUp() override
    {
        reports::RegisterEntryPoints();
        DbTest::SetUp();
        ASSERT_TRUE(DemoSirketiAc(ctx, db, QDate::currentDate()));
        messages.clear();
    }

    // `p` made and shown in front, or null when it opens nothing to keep.
    QWidget* goster(const Pencere& p, QWidget* sahip)
    {
        QWidget* w = p.yap(ctx, sahip);
        if (!w)
            return nullptr;
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        w->show();
        QApplication::setActiveWindow(w);
        return w;
    }
};

// Each window, once for each field it shows: the cursor put in the field and
// a key typed, then the window freed while still shown (as its owner frees it).
TEST_F(WindowTeardownTest, AWindowFreedWhileShownWithTheCursorInAFieldGoesQuietly)
{
    QList<Pencere> tablo = anaPencereninPencereleri();
    ASSERT_FALSE(tablo.isEmpty());
    tablo << belgeEditorleri() << kartlar();
    int denenen = 0;
    for (const Pencere& p : tablo) {
        SCOPED_TRACE(p.ad.toStdString());
        QWidget sahip;
        QPointer<QWidget> ilk = goster(p, &sahip);
        if (!ilk)
            continue;
        const QList<int> sira = alanlar(ilk);
        delete ilk.data();
        for (const int i : sira) {
            QPointer<QWidget> w = goster(p, &sahip);
            ASSERT_TRUE(w);
            const QList<QWidget*> hepsi = w->findChildren<QWidget*>();
            ASSERT_LT(i, hepsi.size());
            QWidget* alan = hepsi.at(i);
            SCOPED_TRACE((alan->metaObject()->className() + S(" ") + alan->objectName()).toStdString());
            alan->setFocus();
            if (QApplication::focusWidget() != alan && !alan->isAncestorOf(QApplication::focusWidget())) {
                delete w.data();
                continue;
            }
            ++denenen;
            QTest::keyClicks(QApplication::focusWidget(), S("1"));
            if (std::getenv("TORNALY_YIKIM_IZI"))
                std::cerr << p.ad.toStdString() << " " << alan->metaObject()->className() << " "
                          << alan->objectName().toStdString() << std::endl;
            messages.clear();
            delete w.data();
            EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(S(" | ")).toStdString();
        }
        messages.clear();
    }
    EXPECT_GT(denenen, 0);
}

} // namespace pencere_yikimi
