#pragma once
// Shows message boxes asked for on any thread on the GUI thread. A caller on
// the GUI thread gets its box at once; a caller on another thread has its box
// queued for the GUI thread and waits for the answer only when the answer can
// differ and it does not hold g_sendLock (the GUI thread may need that lock
// to get on). A caller that does not wait gets the answer of a box that
// timed out. Notices (platform/core/Notice.h) are queued and never waited for.

#include "platform/core/CString.h"
#include "platform/core/Sync.h"

#include <deque>
#include <functional>
#include <memory>
#include <mutex>

class CMessageBoxBroker {
public:
    // Shows one box modally on the GUI thread and returns its answer.
    using ShowFunction = std::function<int(LPCTSTR lpszText, UINT nType, UINT nCode)>;

    CMessageBoxBroker() = default;
    ~CMessageBoxBroker();
    CMessageBoxBroker(const CMessageBoxBroker&) = delete;
    CMessageBoxBroker& operator=(const CMessageBoxBroker&) = delete;

    // On the GUI thread: starts taking boxes and becomes the notice sink.
    void Start(ShowFunction show);
    // Ends the service; callers still waiting get the time-out answer.
    void Stop();
    BOOL IsStarted() const;

    // Any thread.
    int Ask(LPCTSTR lpszText, UINT nType, UINT nCode);
    // Any thread; never waits.
    void Post(LPCTSTR lpszText, UINT nType, UINT nCode);

private:
    struct Request;
    std::shared_ptr<Request> Queue(LPCTSTR lpszText, UINT nType, UINT nCode);
    void ShowQueued();

    mutable std::mutex m_mutex;
    HWND m_hTarget = nullptr;
    ShowFunction m_show;
    std::deque<std::shared_ptr<Request>> m_queue;
    bool m_bShowing = false;
};

extern CMessageBoxBroker g_messageBoxBroker;
