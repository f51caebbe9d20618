#pragma once
// The command notification of the numeric controls: WM_COMMAND sent to the
// parent with the control id (code 0) and the low word of its handle.

#include "platform/gui/Wnd.h"

#include <cstdint>

inline void SendCommandToParent(CWnd& ctl)
{
    CWnd* pParent = ctl.GetParent();
    if (!pParent)
        return;
    auto lowWord = static_cast<LPARAM>(reinterpret_cast<std::uintptr_t>(ctl.m_hWnd) & 0xFFFF);
    pParent->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(ctl.GetDlgCtrlID()), 0), lowWord);
}
