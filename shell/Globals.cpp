/*
 * Defines the shared fonts, brush, version and caption strings, file-type filters and paths
 * declared in the header, plus helpers that build and release the GDI objects and format numbers.
 * CreateSharedFonts must run before any window selects these fonts, because it also hands the two
 * list fonts to the list controls through SetListFonts. ReleaseSharedObjects undoes that hand-off
 * first and then deletes the objects. Of the two text helpers, only FormatCounterSeconds reads
 * shared state, namely g_perfFrequency.
 */
#include "shell/Globals.h"

#include "controls/ListFonts.h"
#include "platform/gui/GdiPlus.h"
#include "platform/gui/Resources.h"

#include <algorithm>

CFont g_fontArial16;
CFont g_fontListChinese;
CFont g_fontListLatin;
CFont g_fontArial16Heavy;

CBrush g_brushDialog;

// A letter, the maker code, "-GV" and the version.
const CString g_strVersionTag = "PQOR-GV1.08";
// Built during static initialisation from g_strVersionTag, which is defined earlier in this same
// file and so is constructed first.
const CString g_strSoftwareVersionZh = CString("软件版本 ") + g_strVersionTag;
const CString g_strSoftwareVersionEn = CString("Software Version ") + g_strVersionTag;

const CString g_strAppTitle = "Nerio";
const CString g_strCaptionInfoZh = "提示";
const CString g_strCaptionInfoEn = "Message!";
const CString g_strCaptionInfoDe = "Nachricht!";
const CString g_strCaptionWarnZh = "警告";
const CString g_strCaptionWarnEn = "Warning";
const CString g_strCaptionWarnDe = "Achtung!";

const CString g_strPresetExt = "qams";
// Each filter is a "label|pattern" pair ended by "||", the form the file dialogs take.
const CString g_strPresetFilter = ".qams|*.qams||";
const CString g_strAllPresetsExt = "qama";
const CString g_strAllPresetsFilter = ".qama|*.qama||";
const CString g_strOutputMapExt = "qamc";
const CString g_strOutputMapFilter = ".qamc|*.qamc||";
const CString g_strFirmwareExt = "bin";
const CString g_strFirmwareFilter = ".bin|*.bin||";


char g_szHelpPathZh[260];
char g_szHelpPathEn[260];
LONGLONG g_perfFrequency;

BOOL g_bReopenLink = FALSE;

// std::clamp turns negative weights into 0 and anything above 1000 into 1000, so the requested
// 1200 becomes 1000.
int ClampFontWeight(int nWeight)
{
    return std::clamp(nWeight, 0, 1000);
}

namespace {

void CreateSharedFont(CFont& font, const char* pszFace, int nHeight, int nWeight)
{
    // Deleting first lets CreateSharedFonts run again without leaving the previous font handle
    // behind.
    font.DeleteObject();
    font.CreateFont(nHeight, 0, 0, 0, ClampFontWeight(nWeight), 0, 0, 0, ANSI_CHARSET, 0, 0, 0, FF_SWISS, pszFace);
}

}  // namespace

void CreateSharedFonts()
{
    CreateSharedFont(g_fontArial16, "Arial", 16, FW_NORMAL);
    CreateSharedFont(g_fontArial14, "Arial", 14, FW_NORMAL);
    CreateSharedFont(g_fontArial12, "Arial", 12, FW_NORMAL);
    CreateSharedFont(g_fontListChinese, "宋体", 16, FW_NORMAL);
    CreateSharedFont(g_fontListLatin, "Arial", 16, FW_NORMAL);
    // Asked for as 1200; a font takes at most 1000.
    CreateSharedFont(g_fontArial16Heavy, "Arial", 16, 1200);
    SetListFonts(&g_fontListChinese, &g_fontListLatin);
}

BOOL LoadResourceImage(UINT nID, LPCTSTR lpszType, Gdiplus::Image** ppImage)
{
    if (!ppImage)
        return FALSE;
    Gdiplus::Bitmap* pImage = AfxLoadImageResource(nID, lpszType);
    // A null pointer and a bad status both count as failure. The bitmap is deleted here so the
    // caller never receives it, and deleting a null pointer does nothing.
    if (!pImage || pImage->GetLastStatus() != Gdiplus::Ok) {
        delete pImage;
        return FALSE;
    }
    *ppImage = pImage;
    return TRUE;
}

void ReleaseSharedObjects()
{
    // The list controls' font pointers are cleared first so they cannot draw with fonts deleted
    // below.
    SetListFonts(nullptr, nullptr);
    for (CFont* pFont : {&g_fontArial16, &g_fontArial14, &g_fontArial12, &g_fontListChinese, &g_fontListLatin,
                         &g_fontArial16Heavy})
        pFont->DeleteObject();
    g_brushDialog.DeleteObject();
    g_menuSpeakerType.DestroyMenu();
}

CString FormatCounterSeconds(LONGLONG llDifference)
{
    // Ticks divided by ticks per second: 3,000,000 ticks at 10,000,000 per second gives
    // "0.300000". If the frequency was never set (zero or less), the text shows 0.
    const double seconds = g_perfFrequency > 0 ? static_cast<double>(llDifference) / g_perfFrequency : 0.0;
    CString text;
    text.Format("延时(秒)=%f ", seconds);
    return text;
}

CString IntToText(int nValue, int nRadix)
{
    // Outside 2..36 the digit set 0-9, A-Z has no symbols to use, so the result is empty.
    if (nRadix < 2 || nRadix > 36)
        return CString();
    // As the C library's _itoa: only radix 10 is signed.
    const bool bNegative = nRadix == 10 && nValue < 0;
    // Other radixes use the bit pattern, so -1 in radix 16 becomes 4294967295 and prints
    // "FFFFFFFF". Negating through long long keeps INT_MIN from overflowing.
    unsigned long long value = bNegative ? -static_cast<long long>(nValue) : static_cast<unsigned>(nValue);
    std::string digits;
    // Digits are produced lowest first and inserted at the front. The do-while loop means a value
    // of 0 still gives "0".
    do {
        const int d = static_cast<int>(value % nRadix);
        digits.insert(digits.begin(), static_cast<char>(d < 10 ? '0' + d : 'A' + d - 10));
        value /= nRadix;
    } while (value);
    // 255 in radix 16 becomes "FF" and is padded to "00FF"; values with four or more digits are
    // left as they are.
    if (nRadix == 16 && digits.size() < 4)
        digits.insert(0, 4 - digits.size(), '0');
    if (bNegative)
        digits.insert(digits.begin(), '-');
    return CString(digits);
}
