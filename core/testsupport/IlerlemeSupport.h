#pragma once
#include "progress/UzunIs.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QPushButton>
#include <atomic>

namespace tornaly::test {

// While it lives, a person presses "İptal" on the open progress window when
// the work reports its `adim`-th step (from 1): the work's thread waits until
// the window's thread has taken the click, so the cancel lands at that step
// every time.
class IptalAdimda {
public:
    explicit IptalAdimda(int adim)
    {
        IsIzleyici::setAdimKancasi([this, adim](int, int) {
            if (++adimlar != adim || basildi.exchange(true))
                return;
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [this] {
                    TIlerlemePenceresi* p = AcikIlerlemePenceresi();
                    gorundu = p && p->isVisible() && p->BtnIptal->isEnabled();
                    if (p)
                        p->BtnIptal->click();
                },
                Qt::BlockingQueuedConnection);
        });
    }
    ~IptalAdimda() { IsIzleyici::setAdimKancasi({}); }
    IptalAdimda(const IptalAdimda&) = delete;
    IptalAdimda& operator=(const IptalAdimda&) = delete;

    std::atomic<int> adimlar{0};
    std::atomic<bool> basildi{false};
    // The window was on screen with "İptal" offered when it was pressed.
    std::atomic<bool> gorundu{false};
};

} // namespace tornaly::test
