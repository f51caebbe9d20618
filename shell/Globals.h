#pragma once
// Process-wide objects many windows share: the fonts, the dialog brush and
// the speaker-type menu made at start, the version tag and captions, the file
// types of the PC files, the unit's default address, a few paths and small
// helpers. The curve colours and the language live in model/AppGlobals.h.
// Written on the GUI thread only.

#include "controls/SharedFonts.h"
#include "output/OutputGlobals.h"
#include "platform/core/CString.h"
#include "platform/gui/Gdi.h"
#include "platform/gui/Menu.h"

namespace Gdiplus {
class Image;
}

extern CFont g_fontArial16;
extern CFont g_fontListChinese;
extern CFont g_fontListLatin;
extern CFont g_fontArial16Heavy;

constexpr COLORREF DIALOG_BACK_COLOR = 0xEEE4E3;  // red 227, green 228, blue 238
extern CBrush g_brushDialog;

extern const CString g_strVersionTag;
extern const CString g_strSoftwareVersionZh;
extern const CString g_strSoftwareVersionEn;

extern const CString g_strAppTitle;
extern const CString g_strCaptionInfoZh;
extern const CString g_strCaptionInfoEn;
extern const CString g_strCaptionInfoDe;
extern const CString g_strCaptionWarnZh;
extern const CString g_strCaptionWarnEn;
extern const CString g_strCaptionWarnDe;

extern const CString g_strPresetExt;
extern const CString g_strPresetFilter;
extern const CString g_strAllPresetsExt;
extern const CString g_strAllPresetsFilter;
extern const CString g_strOutputMapExt;
extern const CString g_strOutputMapFilter;
extern const CString g_strFirmwareExt;
extern const CString g_strFirmwareFilter;


extern char g_szHelpPathZh[260];
extern char g_szHelpPathEn[260];
extern LONGLONG g_perfFrequency;

extern BOOL g_bReopenLink;

// Creates the six shared fonts (Swiss family, ANSI set) in their fixed order.
void CreateSharedFonts();
// Releases the fonts, the brush and the menu at exit, while the window
// layer's object tables still exist (they go before these globals would).
void ReleaseSharedObjects();
// Weights outside what a font takes (0..1000) are cut to that range.
int ClampFontWeight(int nWeight);

// An image made from the resource of that id and type ("PNG"). The bytes it
// reads stay in the resource table for the program's life, so the image may
// read them again whenever it draws. FALSE leaves *ppImage untouched.
BOOL LoadResourceImage(UINT nID, LPCTSTR lpszType, Gdiplus::Image** ppImage);

// "延时(秒)=%f " of a counter difference over g_perfFrequency.
CString FormatCounterSeconds(LONGLONG llDifference);
// The value in the radix, upper case; radix 16 pads to four digits.
CString IntToText(int nValue, int nRadix);
