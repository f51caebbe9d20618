#pragma once
// Application-wide state the model and the link share with the shell.

#include "platform/core/Sync.h"
#include "platform/core/WinTypes.h"

#include <atomic>

// Interface language: 0 English, 1 Chinese, 2 German.
extern int g_nLanguage;
// The system's default locale; picks the source of German texts
// (0x0407 German, 0x0804 Chinese).
extern int g_nSystemLcid;

// 1 or 2 while a main view is shown, which is always; the EQ graphs track
// and draw only then.
extern int g_nWorkMode;

// The working folder when the main view first showed (the folder exports
// start from).
extern char g_szStartDir[260];

// The main view's message handle: the model and the link post UM_ messages
// to it. The view sets it; null while nobody listens.
extern HWND g_hMainViewWnd;

// Held by every producer of the send queue while it builds and appends, and by
// the I/O worker while it takes the queue head, builds the next frame or
// applies a reply (never while it waits for the unit). Recursive.
extern CCriticalSection g_sendLock;

// A write of what the I/O worker reads (channel values, pending marks, the
// live image, the live preset name). The model's setters take it for the
// write only, never across a message box, a repaint or a send; a caller that
// already holds g_sendLock takes it again.
class CParamWriteGuard
{
public:
    CParamWriteGuard() : m_guard(g_sendLock) {}
    CParamWriteGuard(const CParamWriteGuard&) = delete;
    CParamWriteGuard& operator=(const CParamWriteGuard&) = delete;

private:
    CCriticalSectionGuard m_guard;
};

// The unit's version was accepted and the link is up; the model's setters
// copy it into pending marks.
extern std::atomic<int> g_bDeviceConnected;

enum
{
    CONNECTION_NONE = 0,
    CONNECTION_USB = 1,
    CONNECTION_TCP = 2,
    CONNECTION_SERIAL = 3,
};
extern std::atomic<int> g_nConnectionKind;

// Curve colours (GDI+ ARGB).
extern const ARGB g_clrChannel1;
extern const ARGB g_clrChannel2;
extern const ARGB g_clrChannel3;
extern const ARGB g_clrChannel4;
extern const ARGB g_clrChannel5;
extern const ARGB g_clrChannel6;
extern const ARGB g_clrChannel7;
extern const ARGB g_clrChannel8;
extern const ARGB g_clrChannel9;
extern const ARGB g_clrChannel10;
extern const ARGB g_clrMic1;
extern const ARGB g_clrMic2;
extern const ARGB g_clrInput1;
extern const ARGB g_clrInput2;
extern const ARGB g_clrInput3;
extern const ARGB g_clrInput4;
extern const ARGB g_clrInput5;
extern const ARGB g_clrInput6;
extern const ARGB g_clrInput7;
extern const ARGB g_clrEffectCurve;
extern const ARGB g_clrSumCurve;
// Per-output overlay colours of the EQ graph: black until the model's
// defaults copy the channel colours in.
extern ARGB g_clrCurves[10];
