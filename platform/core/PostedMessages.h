#pragma once
// Numbered messages to windows from any thread. Every window (and every
// headless stand-in for one) registers a handler and gets an HWND; posts are
// queued and run on the GUI thread in post order by DispatchPostedMessages.

#include "platform/core/WinTypes.h"

#include <functional>

using MessageHandler = std::function<LRESULT(UINT message, WPARAM wParam, LPARAM lParam)>;

// A new, never reused handle whose messages go to the handler.
HWND RegisterMessageTarget(MessageHandler handler);
// Later posts to the handle fail; queued ones are dropped when their turn comes.
void UnregisterMessageTarget(HWND hWnd);
BOOL IsWindow(HWND hWnd);

// Thread-safe. FALSE when the handle is not registered.
BOOL PostMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
// On the GUI thread the handler runs at once; from any other thread the
// message is posted instead (a blocking cross-thread send could deadlock
// against a GUI thread that waits for that thread) and 0 is returned. The
// text of such a WM_SETTEXT is copied, so the sender's buffer may go at once.
LRESULT SendMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

// Runs every message posted so far, in post order, on the calling thread.
// Returns how many handlers ran. Messages posted while it runs wait for the
// next call, so a handler that posts to itself cannot starve the caller.
int DispatchPostedMessages();
// Messages waiting to be dispatched.
int PendingPostedMessageCount();

// A pump that picks its own messages (PeekMessage): the first queued message,
// in post order, that passes the filter; with bRemove it leaves the queue.
// The text of a WM_SETTEXT sent from another thread stays valid until the
// next call on this thread. FALSE when none passes.
struct QueuedMessage {
    HWND hWnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};
BOOL PeekPostedMessage(QueuedMessage& msg, const std::function<bool(const QueuedMessage&)>& filter, bool bRemove);

// Drops every waiting post of that number to that window (none of them
// runs); returns how many. Posts to other windows and of other numbers wait
// on in their order.
int RemovePostedMessages(HWND hWnd, UINT message);

// While one lives, DispatchPostedMessages leaves the queue to such a pump
// (which runs the event loop meanwhile); when the last one goes, the wakeup
// runs for the messages that wait.
class CPostedMessageHold {
public:
    CPostedMessageHold();
    ~CPostedMessageHold();
    CPostedMessageHold(const CPostedMessageHold&) = delete;
    CPostedMessageHold& operator=(const CPostedMessageHold&) = delete;
};

// Called on the posting thread after each post, so an event loop can wake and
// call DispatchPostedMessages on the GUI thread.
void SetPostedMessageWakeup(std::function<void()> wakeup);

// The thread SendMessage treats as the GUI thread: the first thread that
// registers a target, unless set explicitly.
void SetGuiThread();
bool IsGuiThread();
