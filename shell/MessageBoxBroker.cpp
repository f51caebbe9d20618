/*
 * Brings message boxes asked for on any thread onto the GUI thread. Start registers a message
 * target whose handler runs ShowQueued, stores the show function and becomes the notice sink.
 * Queue adds a shared Request under m_mutex and posts UM_SHOW_QUEUED_BOXES to the target.
 * ShowQueued pops the requests one by one, shows each, stores its answer and signals its event; a
 * waiting Ask is blocked on that event. Stop takes the target away and signals each request still
 * queued, and each waiter then reads the time-out answer that was preset in Queue.
 */
#include "shell/MessageBoxBroker.h"

#include "link/LinkGlobals.h"
#include "platform/core/Debug.h"
#include "platform/core/Notice.h"
#include "platform/core/PostedMessages.h"
#include "shell/MessageBoxRules.h"

CMessageBoxBroker g_messageBoxBroker;

namespace {

constexpr UINT UM_SHOW_QUEUED_BOXES = 0x8001;

}  // namespace

// Shared by the asking thread and the GUI thread, so it outlives its removal from the queue by
// Stop or ShowQueued.
struct CMessageBoxBroker::Request {
    CString text;
    UINT nType;
    UINT nCode;
    // Preset to the time-out answer, which a waiter reads if the box is never shown.
    int nAnswer;
    // Manual-reset and initially unset: once signalled it stays signalled for the waiter.
    CEvent done{FALSE, TRUE};
};

CMessageBoxBroker::~CMessageBoxBroker()
{
    // Stop returns at once if the broker was never started.
    Stop();
}

void CMessageBoxBroker::Start(ShowFunction show)
{
    // A second Start first tears down the earlier target and releases its waiters.
    Stop();
    // The handler acts only on UM_SHOW_QUEUED_BOXES; every message returns 0.
    HWND hTarget = RegisterMessageTarget([this](UINT message, WPARAM, LPARAM) -> LRESULT {
        if (message == UM_SHOW_QUEUED_BOXES)
            ShowQueued();
        return 0;
    });
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        m_show = std::move(show);
        m_hTarget = hTarget;
    }
    // Notices come in as type 0 and go through Post, so nobody waits on them.
    SetNoticeSink([this](const CString& text, int captionCode) {
        Post(text, 0, static_cast<UINT>(captionCode));
    });
}

void CMessageBoxBroker::Stop()
{
    // Swapped out under the lock so that a new Queue call finds an empty queue. The events are set
    // after the lock is released.
    std::deque<std::shared_ptr<Request>> abandoned;
    HWND hTarget;
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        hTarget = m_hTarget;
        m_hTarget = nullptr;
        abandoned.swap(m_queue);
    }
    // Not started: the swapped queue is empty as well, since Queue adds nothing without a target.
    if (!hTarget)
        return;
    SetNoticeSink({});
    UnregisterMessageTarget(hTarget);
    // Each abandoned waiter wakes and returns the time-out answer preset in Queue.
    for (auto& request : abandoned)
        request->done.SetEvent();
}

BOOL CMessageBoxBroker::IsStarted() const
{
    std::lock_guard<std::mutex> guard(m_mutex);
    return m_hTarget != nullptr;
}

std::shared_ptr<CMessageBoxBroker::Request> CMessageBoxBroker::Queue(LPCTSTR lpszText, UINT nType, UINT nCode)
{
    auto request = std::make_shared<Request>();
    request->text = lpszText;
    request->nType = nType;
    request->nCode = nCode;
    // Example: type 4 presets IDNO, type 0 presets IDOK.
    request->nAnswer = MessageBoxAnswer(nType, MessageBoxEnd::Timer);
    HWND hTarget;
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        hTarget = m_hTarget;
        // Without a target nothing is queued or posted. A null result tells the caller there is no
        // GUI.
        if (!hTarget)
            return nullptr;
        m_queue.push_back(request);
    }
    ::PostMessage(hTarget, UM_SHOW_QUEUED_BOXES, 0, 0);
    return request;
}

int CMessageBoxBroker::Ask(LPCTSTR lpszText, UINT nType, UINT nCode)
{
    // On the GUI thread the box is shown directly, since waiting there would block the thread that
    // has to show it. Without a show function the request falls through to the queue.
    if (IsGuiThread()) {
        ShowFunction show;
        {
            std::lock_guard<std::mutex> guard(m_mutex);
            show = m_show;
        }
        if (show)
            return show(lpszText, nType, nCode);
    }
    // The GUI thread may need g_sendLock to get on: its holder never waits.
    const bool bWait = MessageBoxNeedsAnswer(nType) && !g_sendLock.IsHeldByCurrentThread();
    auto request = Queue(lpszText, nType, nCode);
    if (!request) {
        TRACE("message box without a GUI: %s\n", lpszText ? lpszText : "");
        return MessageBoxAnswer(nType, MessageBoxEnd::Timer);
    }
    // A type with a single answer, or a caller that holds g_sendLock, is queued but not waited
    // for.
    if (!bWait)
        return MessageBoxAnswer(nType, MessageBoxEnd::Timer);
    // Blocks until ShowQueued or Stop signals the event.
    request->done.Lock();
    return request->nAnswer;
}

void CMessageBoxBroker::Post(LPCTSTR lpszText, UINT nType, UINT nCode)
{
    if (!Queue(lpszText, nType, nCode))
        TRACE("notice without a GUI: %s\n", lpszText ? lpszText : "");
}

void CMessageBoxBroker::ShowQueued()
{
    // One box at a time: a box's own loop may run this again.
    if (m_bShowing)
        return;
    // m_bShowing is read and written only here, outside the mutex.
    m_bShowing = true;
    for (;;) {
        std::shared_ptr<Request> request;
        ShowFunction show;
        {
            std::lock_guard<std::mutex> guard(m_mutex);
            // A stopped broker ends the loop; Stop has already swapped the queue out.
            if (m_queue.empty() || !m_hTarget)
                break;
            request = m_queue.front();
            m_queue.pop_front();
            // Copied under the lock and called outside it, so a box's own message loop can queue
            // more requests without blocking on m_mutex.
            show = m_show;
        }
        if (show)
            request->nAnswer = show(request->text, request->nType, request->nCode);
        // Signalled even when no show function is set; the waiter then gets the preset time-out
        // answer.
        request->done.SetEvent();
    }
    m_bShowing = false;
}
