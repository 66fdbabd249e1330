#pragma once
#include <QList>
#include <QString>

class QAbstractItemView;
class QApplication;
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

// Enter (Return or the keypad's Enter) on a row of `liste` does what a double
// click on that row does: the list's doubleClicked signal (and a table
// widget's cellDoubleClicked) fires for the current row. A cell being typed
// keeps its own Enter.
void EnterCiftTiklamaGibi(QAbstractItemView* liste);

} // namespace tornaly
