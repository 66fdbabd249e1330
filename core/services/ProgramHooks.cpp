/*
 * Keeps a list, under one mutex, of each hook slot's save and clear functions, in the order the
 * slots were made; saving calls each save, and restoring puts the slots back by position.
 */
#include "services/ProgramHooks.h"

#include <mutex>

namespace tornaly {

namespace {
struct Hook {
    std::function<std::function<void()>()> save;
    std::function<void()> clear;
};
std::mutex& hooksLock()
{
    static std::mutex m;
    return m;
}
std::vector<Hook>& hooks()
{
    static std::vector<Hook> all;
    return all;
}
} // namespace

void detail::RegisterProgramHook(std::function<std::function<void()>()> save, std::function<void()> clear)
{
    const std::lock_guard<std::mutex> lock(hooksLock());
    hooks().push_back({std::move(save), std::move(clear)});
}

SavedProgramHooks SaveProgramHooks()
{
    const std::lock_guard<std::mutex> lock(hooksLock());
    SavedProgramHooks saved;
    for (const Hook& h : hooks())
        saved.putBack.push_back(h.save());
    return saved;
}

void RestoreProgramHooks(const SavedProgramHooks& saved)
{
    const std::lock_guard<std::mutex> lock(hooksLock());
    // Slots made after the save lie past the saved count and are cleared; for example, with three
    // saved and five slots, slots at indexes three and four are emptied.
    for (std::size_t i = 0; i < hooks().size(); ++i) {
        if (i < saved.putBack.size())
            saved.putBack[i]();
        else
            hooks()[i].clear();
    }
}

} // namespace tornaly
