#pragma once
#include <functional>
#include <vector>

namespace tornaly {

namespace detail {
// `save` returns what puts the hook back as it is now; `clear` empties it.
void RegisterProgramHook(std::function<std::function<void()>()> save, std::function<void()> clear);
} // namespace detail

// The slot of a hook a library installs for the whole program (a picker that
// another library opens, the posting of documents, a window it shows). Call
// it once, as the initializer of a function's static reference:
//     static PickerFn& fn = NewProgramHook<PickerFn>();
// Every slot made so is known here, so that the test main can put all of them
// back as they were when a test started.
template <typename Fn>
Fn& NewProgramHook()
{
    auto* slot = new Fn(); // lives as long as the program
    detail::RegisterProgramHook([slot] { return std::function<void()>([slot, was = *slot] { *slot = was; }); },
                                [slot] { *slot = Fn{}; });
    return *slot;
}

// The hooks as they are now; putting them back empties the hooks made since.
struct SavedProgramHooks {
    std::vector<std::function<void()>> putBack;
};
SavedProgramHooks SaveProgramHooks();
void RestoreProgramHooks(const SavedProgramHooks& saved);

} // namespace tornaly
