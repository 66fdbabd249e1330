/*
 * Keeps the process-wide table of module openers: one hash of routines and one of form factories,
 * with each name in at most one of them. Each register and clear emits changed, while unregister
 * and restore emit it only when the names change, so listeners can re-enable or disable commands.
 * save and restore let a test put the table back.
 */
#include "mainwindow/Targets.h"

namespace tornaly {

TargetRegistry& TargetRegistry::instance()
{
    static TargetRegistry registry;
    return registry;
}

void TargetRegistry::registerRoutine(const QString& name, RoutineOpener opener)
{
    // Registering a name already used by a form drops that form, so the two kinds never overlap;
    // registering the same name again replaces the opener.
    m_forms.remove(name);
    m_routines.insert(name, std::move(opener));
    emit changed();
}

void TargetRegistry::registerForm(const QString& name, FormFactory factory)
{
    m_routines.remove(name);
    m_forms.insert(name, std::move(factory));
    emit changed();
}

void TargetRegistry::unregister(const QString& name)
{
    // A plain + is used so both removes run; the signal fires only when one of them removed
    // something.
    if (m_routines.remove(name) + m_forms.remove(name) > 0)
        emit changed();
}

void TargetRegistry::clear()
{
    m_routines.clear();
    m_forms.clear();
    emit changed();
}

void TargetRegistry::restore(const Saved& saved)
{
    // Openers cannot be compared, so only the key lists decide whether listeners hear of the
    // change.
    const bool same = saved.routines.keys() == m_routines.keys() && saved.forms.keys() == m_forms.keys();
    m_routines = saved.routines;
    m_forms = saved.forms;
    if (!same)
        emit changed();
}

bool TargetRegistry::isRegistered(const QString& name) const
{
    return m_routines.contains(name) || m_forms.contains(name);
}

RoutineOpener TargetRegistry::routine(const QString& name) const { return m_routines.value(name); }

FormFactory TargetRegistry::form(const QString& name) const { return m_forms.value(name); }

// Sorted, so the order does not depend on hashing.
QStringList TargetRegistry::names() const
{
    QStringList out = m_routines.keys();
    out += m_forms.keys();
    out.sort();
    return out;
}

} // namespace tornaly
