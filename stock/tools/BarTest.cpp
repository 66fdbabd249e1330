#include "stock/tools/BarTest.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tornaly::stock {

namespace {

bool harfRakam(int k)
{
    return (k >= Qt::Key_A && k <= Qt::Key_Z) || (k >= Qt::Key_0 && k <= Qt::Key_9);
}

// The key a letter or digit was typed with: a shifted digit comes as its sign
// (Shift+5 as "%"), so the digit is read back from the key pressed, its
// virtual key on Windows, its key code on the digit row elsewhere.
int TusKodu(const QKeyEvent& e)
{
    if (harfRakam(e.key()) || !(e.modifiers() & Qt::ShiftModifier))
        return e.key();
    if (QGuiApplication::platformName() == QLatin1String("windows"))
        return harfRakam(int(e.nativeVirtualKey())) ? int(e.nativeVirtualKey()) : e.key();
    // X11 and Wayland key codes of the digit row: 10 for "1" ... 18 for "9", 19 for "0".
    const quint32 kod = e.nativeScanCode();
    if (kod >= 10 && kod <= 18)
        return Qt::Key_1 + int(kod - 10);
    return kod == 19 ? int(Qt::Key_0) : e.key();
}

} // namespace

QString TusSatiri(const QKeyEvent& e)
{
    const Qt::KeyboardModifiers mods = e.modifiers() & ~Qt::KeypadModifier;
    if (e.key() >= Qt::Key_F1 && e.key() <= Qt::Key_F10 && mods == Qt::NoModifier)
        return QStringLiteral("F%1 TUŞU").arg(e.key() - Qt::Key_F1 + 1);
    const int key = TusKodu(e);
    if (!harfRakam(key))
        return {};
    if (mods == Qt::AltModifier)
        return QStringLiteral("Alt Tuşu + %1 --- Int Değeri:%2").arg(QChar(key)).arg(key);
    if (mods == Qt::ControlModifier)
        return QStringLiteral("Ctrl Tuşu + %1 --- Int Değeri:%2").arg(QChar(key)).arg(key);
    if (mods == Qt::ShiftModifier)
        return QStringLiteral("Shift Tuşu + %1--- Int Değeri:%2").arg(QChar(key)).arg(key);
    return {};
}

TBarTest::TBarTest(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("BarTest"));
    setWindowTitle(QStringLiteral("Barkod Okuyucu ve Tuş Takımı Testi"));
    auto* v = new QVBoxLayout(this);
    v->addWidget(new QLabel(QStringLiteral("ASCII Tuşlar için Test"), this));
    EditTest = new QLineEdit(this);
    EditTest->setObjectName(QStringLiteral("EditTest"));
    v->addWidget(EditTest);
    v->addWidget(new QLabel(QStringLiteral("Test Sonucu"), this));
    MemoAscii = new QPlainTextEdit(this);
    MemoAscii->setObjectName(QStringLiteral("MemoAscii"));
    MemoAscii->setReadOnly(true);
    v->addWidget(MemoAscii, 1);
    v->addWidget(new QLabel(QStringLiteral("Fonksiyon Tuşları için Test "), this));
    MemoFonksiyon = new QPlainTextEdit(this);
    MemoFonksiyon->setObjectName(QStringLiteral("MemoFonksiyon"));
    MemoFonksiyon->setReadOnly(true);
    v->addWidget(MemoFonksiyon, 1);
    auto* kapat = new QPushButton(QStringLiteral("&Kapat"), this);
    kapat->setAutoDefault(false);
    connect(kapat, &QPushButton::clicked, this, &QDialog::accept); // unguarded: ui only
    v->addWidget(kapat, 0, Qt::AlignRight);
    // The form sees keys before its controls.
    qApp->installEventFilter(this);
    resize(480, 520);
}

bool TBarTest::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress && isActiveWindow() && o->isWidgetType()
        && static_cast<QWidget*>(o)->window() == this) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (!e->spontaneous() && o != EditTest && o != this)
            return QDialog::eventFilter(o, e);
        const QString satir = TusSatiri(*k);
        if (!satir.isEmpty())
            MemoFonksiyon->appendPlainText(satir);
        // Every character typed into the field, a shifted one too.
        const bool yazar = !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
        if (o == EditTest && yazar && !k->text().isEmpty() && k->text().at(0).isPrint())
            MemoAscii->appendPlainText(k->text());
    }
    return QDialog::eventFilter(o, e);
}

} // namespace tornaly::stock
