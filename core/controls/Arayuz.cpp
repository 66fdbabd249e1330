#include "controls/Arayuz.h"
#include "export/GridKomutlari.h"
#include "help/Yardim.h"

#include <QApplication>
#include <QAbstractItemView>
#include <QColorDialog>
#include <QComboBox>
#include <QDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QTranslator>

#include <functional>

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

// Runs `is` on a plain Enter (Return or the keypad's Enter, no other
// modifier) to the widget it watches; the key is taken when `is` says so.
class EnterIsi : public QObject {
public:
    EnterIsi(QWidget* w, std::function<bool(QWidget*)> is) : QObject(w), m_is(std::move(is)) {}

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress)
            return false;
        const auto* k = static_cast<const QKeyEvent*>(e);
        if ((k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter) ||
            (k->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        auto* w = qobject_cast<QWidget*>(o);
        return w && m_is(w);
    }

private:
    std::function<bool(QWidget*)> m_is;
};

// Enter in a field is a step to the next control.
bool sonrakineGec(QWidget* w)
{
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

// Enter on a list's row is a double click on it.
bool ciftTikla(QWidget* w)
{
    auto* v = qobject_cast<QAbstractItemView*>(w);
    if (!v || !v->currentIndex().isValid())
        return false;
    // Enter in a cell's editor reaches the list too: it only ends the edit.
    const QWidget* odak = v->window()->focusWidget();
    if (odak && odak != v && v->isAncestorOf(odak))
        return false;
    emit v->doubleClicked(v->currentIndex());
    return true;
}

} // namespace

void EnterIleIlerle(const QList<QWidget*>& alanlar)
{
    for (QWidget* w : alanlar)
        if (w)
            w->installEventFilter(new EnterIsi(w, sonrakineGec));
}

void EnterCiftTiklamaGibi(QAbstractItemView* liste)
{
    if (liste)
        liste->installEventFilter(new EnterIsi(liste, ciftTikla));
}

} // namespace tornaly
