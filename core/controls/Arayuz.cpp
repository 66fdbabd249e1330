#include "controls/Arayuz.h"
#include "guard/IslemReddi.h"

#include <QLabel>
#include "export/GridKomutlari.h"
#include "help/Yardim.h"

#include <QApplication>
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QColorDialog>
#include <QComboBox>
#include <QDialog>
#include <QFileDialog>
#include <QFocusEvent>
#include <QFontDialog>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QShortcut>
#include <QTranslator>

namespace tornaly {

namespace {

// Qt's own dialogs keep their own default buttons (a message box answers Enter).
bool kendiDialogumuz(const QObject* o)
{
    const auto* d = qobject_cast<const QDialog*>(o);
    return d && d->isWindow() && !qobject_cast<const QMessageBox*>(d) && !qobject_cast<const QFileDialog*>(d)
           && !qobject_cast<const QInputDialog*>(d) && !qobject_cast<const QColorDialog*>(d)
           && !qobject_cast<const QFontDialog*>(d) && !qobject_cast<const QProgressDialog*>(d);
}

class EnterSuzgeci : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        // A dialog picks its first auto-default button as default right after
        // its Show event, so the buttons are changed here, before that.
        if (e->type() == QEvent::Show && kendiDialogumuz(o)) {
            VarsayilanDugmeleriKapat(static_cast<QWidget*>(o));
        } else if (e->type() == QEvent::KeyPress) {
            const auto* k = static_cast<QKeyEvent*>(e);
            auto* b = qobject_cast<QPushButton*>(o);
            if (b && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && !b->autoDefault()
                && !b->isDefault() && kendiDialogumuz(b->window())) {
                b->click();
                return true;
            }
        }
        return false;
    }
};

// Qt's own buttons and dialog texts in Turkish, whether or not Qt's
// translation files are installed: consulted before them, it answers the
// texts it knows and leaves every other to them.
class TurkceQtMetinleri : public QTranslator {
public:
    using QTranslator::QTranslator;
    bool isEmpty() const override { return false; }
    QString translate(const char* baglam, const char* metin, const char* = nullptr, int = -1) const override
    {
        struct Ceviri {
            const char* baglam;
            const char* metin;
            const char* turkce;
        };
        static constexpr Ceviri tablo[] = {
            {"QPlatformTheme", "OK", "Tamam"},
            {"QPlatformTheme", "Save", "Kaydet"},
            {"QPlatformTheme", "Save All", "Tümünü Kaydet"},
            {"QPlatformTheme", "Open", "Aç"},
            {"QPlatformTheme", "&Yes", "&Evet"},
            {"QPlatformTheme", "Yes to &All", "&Tümüne Evet"},
            {"QPlatformTheme", "&No", "&Hayır"},
            {"QPlatformTheme", "N&o to All", "Tümüne Ha&yır"},
            {"QPlatformTheme", "Abort", "Durdur"},
            {"QPlatformTheme", "Retry", "Yeniden Dene"},
            {"QPlatformTheme", "Ignore", "Yoksay"},
            {"QPlatformTheme", "Close without Saving", "Kaydetmeden Kapat"},
            {"QPlatformTheme", "Discard", "Vazgeç"},
            {"QPlatformTheme", "Don't Save", "Kaydetme"},
            {"QPlatformTheme", "Close", "Kapat"},
            {"QPlatformTheme", "Cancel", "İptal"},
            {"QPlatformTheme", "Apply", "Uygula"},
            {"QPlatformTheme", "Reset", "Sıfırla"},
            {"QPlatformTheme", "Restore Defaults", "Varsayılanlara Dön"},
            {"QPlatformTheme", "Help", "Yardım"},
            {"QMessageBox", "Show Details...", "Ayrıntıları Göster..."},
            {"QMessageBox", "Hide Details...", "Ayrıntıları Gizle..."},
            {"QFileDialog", "&Open", "&Aç"},
            {"QFileDialog", "&Save", "&Kaydet"},
            {"QFileDialog", "&Choose", "&Seç"},
            {"QFileDialog", "Open", "Aç"},
            {"QFileDialog", "Save As", "Farklı Kaydet"},
            {"QFileDialog", "Look in:", "Konum:"},
            {"QFileDialog", "File &name:", "Dosya &adı:"},
            {"QFileDialog", "Files of type:", "Dosya türü:"},
            {"QFileDialog", "Back", "Geri"},
            {"QFileDialog", "Forward", "İleri"},
            {"QFileDialog", "Parent Directory", "Üst Klasör"},
            {"QFileDialog", "Create New Folder", "Yeni Klasör Oluştur"},
            {"QFileDialog", "New Folder", "Yeni Klasör"},
            {"QFileDialog", "List View", "Liste Görünümü"},
            {"QFileDialog", "Detail View", "Ayrıntılı Görünüm"},
            {"QColorDialog", "Select Color", "Renk Seç"},
            {"QColorDialog", "&Basic colors", "&Temel renkler"},
            {"QColorDialog", "&Custom colors", "&Özel renkler"},
            {"QColorDialog", "&Add to Custom Colors", "Özel Renklere &Ekle"},
            {"QColorDialog", "&Pick Screen Color", "Ekrandan Renk &Al"},
            {"QColorDialog", "Hu&e:", "Ton:"},
            {"QColorDialog", "&Sat:", "&Doy:"},
            {"QColorDialog", "&Val:", "&Par:"},
            {"QColorDialog", "&Red:", "&Kırmızı:"},
            {"QColorDialog", "&Green:", "&Yeşil:"},
            {"QColorDialog", "Bl&ue:", "&Mavi:"},
            {"QColorDialog", "A&lpha channel:", "&Saydamlık:"},
            {"QColorDialog", "&HTML:", "&HTML:"},
            {"QFontDialog", "Select Font", "Yazı Tipi Seç"},
            {"QFontDialog", "&Font", "&Yazı tipi"},
            {"QFontDialog", "Font st&yle", "Yazı &biçemi"},
            {"QFontDialog", "&Size", "&Boyut"},
            {"QFontDialog", "Effects", "Efektler"},
            {"QFontDialog", "Stri&keout", "Üstü &çizili"},
            {"QFontDialog", "&Underline", "&Altı çizili"},
            {"QFontDialog", "Sample", "Örnek"},
            {"QFontDialog", "Wr&iting System", "&Yazı Sistemi"},
            {"QWizard", "&Next", "&İleri"},
            {"QWizard", "< &Back", "< &Geri"},
            {"QWizard", "&Finish", "&Bitir"},
            {"QWizard", "Cancel", "İptal"},
            {"QWizard", "Help", "Yardım"},
        };
        if (!baglam || !metin)
            return {};
        for (const Ceviri& c : tablo)
            if (qstrcmp(c.baglam, baglam) == 0 && qstrcmp(c.metin, metin) == 0)
                return QString::fromUtf8(c.turkce);
        return {};
    }
};

} // namespace

void VarsayilanDugmeleriKapat(QWidget* dialog)
{
    if (!dialog)
        return;
    for (QPushButton* b : dialog->findChildren<QPushButton*>())
        if (b->window() == dialog && !b->isDefault())
            b->setAutoDefault(false);
}

bool QtCevirisiniYukle(QApplication& app, const QString& klasor)
{
    const QString yer = klasor.isEmpty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) : klasor;
    auto* ceviri = new QTranslator(&app);
    if (!ceviri->load(QStringLiteral("qtbase_tr"), yer)) {
        delete ceviri;
        return false;
    }
    QApplication::installTranslator(ceviri);
    return true;
}

void ArayuzuHazirla(QApplication& app)
{
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    QtCevirisiniYukle(app);
    // Installed last, asked first.
    QApplication::installTranslator(new TurkceQtMetinleri(&app));
    app.installEventFilter(new EnterSuzgeci(&app));
    GridKomutlariniKur(app);
    // F1 anywhere opens the help at the window in front.
    YardimTusunuKur(app);
}

namespace {

// A press of Enter (Return or the keypad's) with no other modifier.
bool yalinEnter(const QEvent* e)
{
    if (e->type() != QEvent::KeyPress)
        return false;
    const auto* k = static_cast<const QKeyEvent*>(e);
    return (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) &&
           (k->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

// Runs its work on a plain Enter in the object it watches; the work answers
// whether it took the key.
class EnterIsi : public QObject {
public:
    EnterIsi(bool (*is)(QObject*), QObject* parent) : QObject(parent), m_is(is) {}

protected:
    bool eventFilter(QObject* o, QEvent* e) override { return yalinEnter(e) && m_is(o); }

private:
    bool (*m_is)(QObject*);
};

// Enter in a field: a step to the next control.
bool sonrakineGec(QObject* o)
{
    auto* w = qobject_cast<QWidget*>(o);
    if (!w)
        return false;
    if (auto* c = qobject_cast<QComboBox*>(w); c && c->view() && c->view()->isVisible())
        return false;
    QWidget* next = w->nextInFocusChain();
    while (next && next != w && (!(next->focusPolicy() & Qt::TabFocus) || !next->isEnabled() ||
                                 !next->isVisible() || next->focusProxy()))
        next = next->nextInFocusChain();
    if (next && next != w)
        next->setFocus(Qt::TabFocusReason);
    return true;
}

// Reads a list's state (editing or not), which the list keeps to itself.
struct DurumOkur : QAbstractItemView {
    using QAbstractItemView::state;
    static constexpr State kYaziliyor = EditingState;
};

// Enter on a list: a double click on its current row.
bool cifteTikla(QObject* o)
{
    // The Enter of a cell being typed reaches the list as well once its
    // editor lets it go: it stays the cell's.
    auto* liste = qobject_cast<QAbstractItemView*>(o);
    if (!liste || (liste->*(&DurumOkur::state))() == DurumOkur::kYaziliyor)
        return false;
    const QModelIndex satir = liste->currentIndex();
    if (satir.isValid())
        emit liste->doubleClicked(satir);
    return true;
}

// The first focus a search box gets keeps its text unselected.
class IlkOdakSecmez : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() != QEvent::FocusIn)
            return false;
        o->removeEventFilter(this);
        deleteLater();
        const Qt::FocusReason neden = static_cast<QFocusEvent*>(e)->reason();
        if (neden != Qt::TabFocusReason && neden != Qt::BacktabFocusReason && neden != Qt::ShortcutFocusReason)
            return false;
        QFocusEvent secmeden(QEvent::FocusIn, Qt::OtherFocusReason);
        QCoreApplication::sendEvent(o, &secmeden);
        return true;
    }
};

} // namespace

void AramayaBasla(QLineEdit* kutu, const QString& metin)
{
    if (!kutu)
        return;
    kutu->setText(metin);
    kutu->setFocus(Qt::OtherFocusReason);
    if (!kutu->hasFocus())
        kutu->installEventFilter(new IlkOdakSecmez(kutu));
}

void EnterIleCiftTikla(QAbstractItemView* liste)
{
    if (liste)
        liste->installEventFilter(new EnterIsi(cifteTikla, liste));
}

void EnterIleIlerle(const QList<QWidget*>& alanlar)
{
    for (QWidget* w : alanlar)
        if (w)
            w->installEventFilter(new EnterIsi(sonrakineGec, w));
}

QLabel* BaslikYazisi(QLabel* etiket)
{
    QFont f = etiket->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.3);
    etiket->setFont(f);
    return etiket;
}

void RetteOdaklan(const std::function<void()>& is, const QList<QPair<QString, QWidget*>>& odaklar)
{
    try {
        is();
    } catch (const IslemReddi& r) {
        for (const auto& [metin, alan] : odaklar)
            if (alan && r.text() == metin) {
                alan->setFocus(Qt::OtherFocusReason);
                break;
            }
        throw;
    }
}

namespace {

// Makes the fields of the button's window give the key up to the shortcut.
class PencereTusu : public QObject {
public:
    PencereTusu(QAbstractButton* dugme, const QKeySequence& tus) : QObject(dugme), m_dugme(dugme), m_tus(tus) {}

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() != QEvent::ShortcutOverride || !o->isWidgetType())
            return false;
        if (static_cast<QWidget*>(o)->window() != m_dugme->window()
            || QKeySequence(static_cast<QKeyEvent*>(e)->keyCombination()) != m_tus)
            return false;
        e->ignore();
        return true;
    }

private:
    QAbstractButton* m_dugme;
    QKeySequence m_tus;
};

} // namespace

void PencereKisayolu(QAbstractButton* dugme, const QKeySequence& tus)
{
    // The key presses the button at once (a button's own shortcut would
    // press it after a pause), while the button is enabled and in sight.
    auto* k = new QShortcut(tus, dugme);
    k->setObjectName(dugme->objectName() + QStringLiteral("Tusu"));
    QObject::connect(k, &QShortcut::activated, dugme, [dugme] { dugme->click(); }); // unguarded: ui only
    qApp->installEventFilter(new PencereTusu(dugme, tus));
}

} // namespace tornaly
