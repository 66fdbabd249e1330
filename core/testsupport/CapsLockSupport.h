#pragma once
#include "util/FormHelpers.h"

#include <QList>

namespace tornaly::test {

// Records each switch of Caps Lock the program asks for while it lives (the
// offscreen platform itself lets no program switch it), then lets the
// program switch it itself again.
class CapsLockIstekleri {
public:
    CapsLockIstekleri()
    {
        SetCapsLockHook([this](bool on) {
            istenen << on;
            return true;
        });
    }
    ~CapsLockIstekleri() { SetCapsLockHook({}); }
    CapsLockIstekleri(const CapsLockIstekleri&) = delete;
    CapsLockIstekleri& operator=(const CapsLockIstekleri&) = delete;

    QList<bool> istenen;
};

} // namespace tornaly::test
