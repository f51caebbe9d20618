/*
 * Storage for the application-wide state and curve palette shared by the model, the link and the
 * shell.
 */
#include "model/AppGlobals.h"

CCriticalSection g_sendLock;
int g_nLanguage = 0;
int g_nSystemLcid = 0;
// Starts at 1, so the EQ graphs track and draw from the first view on.
int g_nWorkMode = 1;
char g_szStartDir[260];
HWND g_hMainViewWnd = nullptr;
std::atomic<int> g_bDeviceConnected{0};
std::atomic<int> g_nConnectionKind{CONNECTION_NONE};

const ARGB g_clrChannel1 = MakeARGB(255, 39, 214, 25);
const ARGB g_clrChannel2 = MakeARGB(255, 168, 255, 1);
const ARGB g_clrChannel3 = MakeARGB(255, 1, 37, 255);
const ARGB g_clrChannel4 = MakeARGB(255, 1, 192, 255);
const ARGB g_clrChannel5 = MakeARGB(255, 228, 255, 1);
const ARGB g_clrChannel6 = MakeARGB(255, 255, 150, 1);
const ARGB g_clrChannel7 = MakeARGB(255, 132, 1, 255);
const ARGB g_clrChannel8 = MakeARGB(255, 255, 67, 1);
const ARGB g_clrChannel9 = MakeARGB(255, 255, 1, 198);
const ARGB g_clrChannel10 = MakeARGB(255, 0, 255, 108);
const ARGB g_clrMic1 = MakeARGB(255, 255, 128, 51);
const ARGB g_clrMic2 = MakeARGB(255, 204, 153, 51);
const ARGB g_clrInput1 = MakeARGB(255, 0, 255, 255);
const ARGB g_clrInput2 = MakeARGB(255, 223, 18, 123);
const ARGB g_clrInput3 = MakeARGB(255, 2, 123, 192);
const ARGB g_clrInput4 = MakeARGB(255, 255, 255, 0);
const ARGB g_clrInput5 = MakeARGB(255, 255, 102, 102);
const ARGB g_clrInput6 = MakeARGB(255, 153, 0, 153);
const ARGB g_clrInput7 = MakeARGB(255, 153, 255, 0);
// The effect curve alone has alpha 220 rather than 255, so it draws partly transparent over the
// others.
const ARGB g_clrEffectCurve = MakeARGB(220, 255, 0, 0);
const ARGB g_clrSumCurve = MakeARGB(255, 255, 1, 85);

// All ten start opaque black; InitAllData overwrites them with channel colours 1 to 10 in order.
ARGB g_clrCurves[10] = {
    MakeARGB(255, 0, 0, 0), MakeARGB(255, 0, 0, 0), MakeARGB(255, 0, 0, 0), MakeARGB(255, 0, 0, 0),
    MakeARGB(255, 0, 0, 0), MakeARGB(255, 0, 0, 0), MakeARGB(255, 0, 0, 0), MakeARGB(255, 0, 0, 0),
    MakeARGB(255, 0, 0, 0), MakeARGB(255, 0, 0, 0),
};
