#pragma once
#include "util/FormHelpers.h"

#include <QList>

namespace tornaly::test {

// Records each Caps Lock switch a window asks for while it lives (the
// offscreen platform switches nothing); the platform's own switch comes back
// when it goes.
class CapsLockIzi {
public:
    CapsLockIzi()
    {
        SetCapsLockHook([this](bool on) {
            istenen << on;
            return true;
        });
    }
    ~CapsLockIzi() { SetCapsLockHook({}); }
    CapsLockIzi(const CapsLockIzi&) = delete;
    CapsLockIzi& operator=(const CapsLockIzi&) = delete;

    QList<bool> istenen;
};

} // namespace tornaly::test
