#pragma once
#include <QDialog>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QUrl>

class QApplication;
class QObject;
class QTextBrowser;
class QWidget;

namespace tornaly {

// The program's help: one Turkish document with a short section for every
// window, each under the name of the window's class (its anchor).

// The document's address, at `bolum` (the contents when empty).
QUrl YardimAdresi(const QString& bolum = {});
// The sections the document holds, by the class names they are written for.
const QSet<QString>& YardimBolumleri();
bool YardimBolumuVar(const QString& sinif);

// The class of `o` as the sources name it, with its namespaces
// ("tornaly::TFormIsEmri"), and a class name without them: the name a
// window's section is written under.
QString TamSinifAdi(const QObject* o);
QString KisaSinifAdi(const QString& ad);

// The section for the window `w` stands in: its window's class, else a form
// of ours shown inside that window around `w`, else a class the window is
// built on, else the same for the window it was opened over; empty (the
// contents) when none has a section.
QString YardimBolumu(const QWidget* w);

// Opens the help window at the section of `w`'s window (the contents for
// none): one window for the whole program, brought to the front. Over a modal
// window the help window opens beside it, usable while it waits.
void YardimAc(const QWidget* w);
void YardimBolumunuAc(const QString& bolum);

// F1 anywhere in the program opens the help at the window in front.
// ArayuzuHazirla installs it once for the program and the test programs.
void YardimTusunuKur(QApplication& app);

// The help window: the document in a viewer, with "Geri", "İçindekiler" and "Kapat".
class TFormYardim : public QDialog {
    Q_OBJECT
public:
    explicit TFormYardim(QWidget* parent = nullptr);
    void bolumeGit(const QString& bolum);
    // The section shown: the anchor the viewer was sent to (empty: the contents).
    QString bolum() const;
    QTextBrowser* Browser = nullptr;
};
extern QPointer<TFormYardim> FormYardim;

} // namespace tornaly
