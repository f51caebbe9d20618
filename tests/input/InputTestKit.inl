// Template part of the input pages' test kit.

#include "link/LinkGlobals.h"
#include "platform/core/Sync.h"

#include <atomic>
#include <chrono>
#include <thread>

template <class T, class Act, class Read>
LockedRead<T> ReadWhileLocked(Act act, Read read)
{
    LockedRead<T> result{};
    std::atomic<bool> bHeld{false};
    std::thread worker([&] {
        CCriticalSectionGuard guard(g_sendLock);
        bHeld = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(60));
        result.whileHeld = read();
    });
    while (!bHeld)
        std::this_thread::yield();
    act();
    worker.join();
    result.after = read();
    return result;
}

template <class Dlg>
void DestroyDialog(std::unique_ptr<Dlg>& pDlg)
{
    if (pDlg && pDlg->m_hWnd)
        pDlg->DestroyWindow();
    pDlg.reset();
    Pump();
}
