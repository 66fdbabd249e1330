#pragma once
#include <QDialog>
#include <QWidget>

class QCloseEvent;

namespace tornaly {

// A field that only picks what the window shows or how (a search box, the
// warehouse or year whose rows are listed, a print option), not what is
// stored: a change in it is no unsaved work. The mark holds for the widget
// and everything under it.
void KayittanBagimsiz(QWidget* alan);
bool KayittanBagimsizMi(const QWidget* alan);

// The one unsaved-changes check of a document editor. Esc, "Kapat" and the
// close box all end here, so the editor's own question is asked on each of
// them alike; an editor only says what it asks.
class DegisiklikSorusu {
public:
    virtual ~DegisiklikSorusu() = default;

    // Asks the editor's question through the guard: true when the window may
    // close. An error while asking keeps the window open.
    bool kapatilabilir();

protected:
    // The editor's own question (or refusal) about what is not saved: true
    // when nothing is left unsaved or the clerk lets it go.
    virtual bool kapanisSorusu() = 0;
};

// An editor that is a dialog. Esc, "Kapat" (close or reject) and the close box
// all pass through reject(), which asks first; accept() after a save does not.
// A close of the dialog while it is not shown asks as well.
// Freed while shown (its owner or the program going away), the dialog lets go
// of the focus only in QDialog's destructor, when the editor built on it is
// gone: from then on nothing its fields say (a date or code left, "editing
// finished") reaches it.
class DuzenlemeDiyalogu : public QDialog, public DegisiklikSorusu {
    Q_OBJECT
public:
    using QDialog::QDialog;
    ~DuzenlemeDiyalogu() override;
    void reject() override;

protected:
    bool kapanisSorusu() override { return true; }
    void closeEvent(QCloseEvent* e) override;
};

} // namespace tornaly
