#pragma once
// Notices: the program's message box (text plus caption code) requested from
// any thread without waiting. The window layer installs a sink that shows the
// box on the GUI thread; without a sink the notices are kept for tests.
// System boxes are the same for the system's own message box, which has a
// caption of the caller's and may show the error icon.

#include "platform/core/CString.h"

#include <functional>
#include <vector>

struct Notice {
    CString text;
    int captionCode;
};

using NoticeSink = std::function<void(const CString& text, int captionCode)>;

// Never waits for the box. The sink runs on the posting thread, so it must
// only hand the notice over to the GUI thread.
void PostNotice(const CString& text, int captionCode);
// Installs the sink (empty: record again) and returns the previous one.
NoticeSink SetNoticeSink(NoticeSink sink);
// The notices recorded while no sink was installed, oldest first; clears them.
std::vector<Notice> TakeRecordedNotices();

struct SystemBox {
    CString text;
    CString caption;
    bool bErrorIcon;
};

using SystemBoxSink = std::function<void(const SystemBox& box)>;

// Never waits for the box; the sink runs on the posting thread.
void PostSystemBox(const CString& text, const CString& caption, bool bErrorIcon);
SystemBoxSink SetSystemBoxSink(SystemBoxSink sink);
std::vector<SystemBox> TakeRecordedSystemBoxes();
