#pragma once
#include <QList>
#include <QPair>
#include <QString>

#include <functional>

class QAbstractButton;
class QAbstractItemView;
class QKeySequence;
class QApplication;
class QLabel;
class QLineEdit;
class QWidget;

namespace tornaly {

// Turkish for the whole program: the default locale, Qt's own texts
// ("Tamam"/"İptal", the calendar) and Enter in dialogs. The program and the
// test programs call it once after the application object exists.
void ArayuzuHazirla(QApplication& app);

// Loads Qt's Turkish translation from `klasor` (Qt's translations folder when
// empty); false when the file is not there.
bool QtCevirisiniYukle(QApplication& app, const QString& klasor = {});

// Enter in a dialog does what the focused field does, never a button the
// clerk did not choose: a dialog's push buttons lose the "auto default" that
// made the first of them fire on Enter in any line edit. A button a form
// names as default with setDefault(true) stays so, and Enter on a focused
// button still presses it. ArayuzuHazirla applies it to every dialog shown.
void VarsayilanDugmeleriKapat(QWidget* dialog);

// Enter (Return or the keypad's Enter) in one of `alanlar` moves the focus to
// the next control, as Tab does, instead of confirming the dialog. An open
// drop-down list still takes its Enter as a choice.
void EnterIleIlerle(const QList<QWidget*>& alanlar);

// A window's panel title: the label's text in bold, a third larger.
QLabel* BaslikYazisi(QLabel* etiket);

// Enter (Return or the keypad's Enter) on a row of `liste` does what a double
// click on that row does: the list's doubleClicked is sent for its current
// row. A cell being typed in keeps its own Enter.
void EnterIleCiftTikla(QAbstractItemView* liste);

// A search begun elsewhere (the key a clerk typed where a picker was opened):
// `metin` in the picker's search box `kutu`, which takes the focus with the
// cursor after the text, so that what the clerk types next goes on from it.
// Shown as a dialog, the box is entered as if by Tab, which would have
// selected the text for the next key to replace.
void AramayaBasla(QLineEdit* kutu, const QString& metin);

// Runs `is`; a refusal (IslemReddi) whose text is one of `odaklar` puts the
// focus on that message's field before it goes on to be shown, so that the
// clerk lands where the missing value belongs.
void RetteOdaklan(const std::function<void()>& is, const QList<QPair<QString, QWidget*>>& odaklar);

// A button's key that wins over the field in focus: `tus` presses `dugme`
// from anywhere in its window, also in a text field that would take the key
// for itself (Ctrl+C, which a field takes to copy).
void PencereKisayolu(QAbstractButton* dugme, const QKeySequence& tus);

} // namespace tornaly
