#include "grid/InPlaceKeys.h"

#include "platform/gui/Wnd.h"

bool IsKeyDown(int vk)
{
    return (::GetKeyState(vk) & 0x8000) != 0;
}

bool IsArrowOrPageKey(UINT nChar)
{
    return nChar == VK_PRIOR || nChar == VK_NEXT || nChar == VK_DOWN || nChar == VK_UP || nChar == VK_RIGHT ||
           nChar == VK_LEFT;
}

bool IsCellMoveKey(UINT nChar)
{
    return IsArrowOrPageKey(nChar) || nChar == VK_END || nChar == VK_HOME;
}

EditStart StartOfEdit(UINT nFirstKey, int nTextLength, bool bTabAndSpaceMove)
{
    // A click or Enter keeps the text, the caret at its end; Backspace then
    // takes its last character.
    if (nFirstKey == VK_LBUTTON || nFirstKey == VK_RETURN)
        return {nTextLength, false};
    if (nFirstKey == VK_BACK)
        return {nTextLength, true};
    const bool bMove = IsCellMoveKey(nFirstKey) || (bTabAndSpaceMove && (nFirstKey == VK_TAB || nFirstKey == VK_SPACE));
    // Anything typed replaces the whole text.
    return {0, !bMove};
}
