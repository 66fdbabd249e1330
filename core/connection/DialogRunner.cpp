/*
 * Runs a modal dialog through a replaceable runner; while that runner is empty, the dialog's own
 * exec() runs it.
 */
#include "connection/DialogRunner.h"
#include "services/ProgramHooks.h"

#include <QDialog>

namespace tornaly {

namespace {
ModalRunner& runner()
{
    static ModalRunner& r = NewProgramHook<ModalRunner>();
    return r;
}
} // namespace

int RunModal(QDialog& dialog)
{
    if (runner())
        return runner()(dialog);
    return dialog.exec();
}

ModalRunner SetModalRunner(ModalRunner r)
{
    // Hands back the runner it replaces, so a caller can put it back afterwards.
    ModalRunner old = std::move(runner());
    runner() = std::move(r);
    return old;
}

} // namespace tornaly
