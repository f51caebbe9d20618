/*
 * Keeps the two list fonts the shell hands over and returns the one for the current interface
 * language on each call.
 */
#include "controls/ListFonts.h"

#include "model/AppGlobals.h"

namespace {

CFont* g_pListFontChinese = nullptr;
CFont* g_pListFontLatin = nullptr;

} // namespace

void SetListFonts(CFont* pChinese, CFont* pLatin)
{
    g_pListFontChinese = pChinese;
    g_pListFontLatin = pLatin;
}

CFont* GetListFont()
{
    return g_nLanguage == 1 ? g_pListFontChinese : g_pListFontLatin;
}
