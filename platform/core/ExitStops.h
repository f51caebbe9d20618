#pragma once
// Threads that use the program's globals (the posted-message queue, the
// device image, the send queue) must end before exit() destroys those, also
// when the process ends other than through its own close: Qt calls exit()
// when the display connection is lost. An owner arms a CExitStop while its
// thread may run; exit() runs the armed stops on its own thread, newest
// first, before the statics made up to the arming go.

#include <cstdint>
#include <functional>

class CExitStop {
public:
    CExitStop() = default;
    ~CExitStop() { Disarm(); }
    CExitStop(const CExitStop&) = delete;
    CExitStop& operator=(const CExitStop&) = delete;

    // The stop to run at exit in place of any armed before.
    void Arm(std::function<void()> stop);
    void Disarm();

private:
    std::uint64_t m_nId = 0;
};

// Runs every armed stop once, newest first, and drops it from the table. exit() runs it
// after taking the posted-message wakeup away (the event loop is going).
void AfxRunExitStops();
