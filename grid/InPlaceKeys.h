#pragma once
// Keys as the in-place editors and the grid read them when an edit starts
// or ends, or a key moves the focus cell.

#include "platform/core/WinMessages.h"

// The key (VK_CONTROL, VK_SHIFT, ...) held down now.
bool IsKeyDown(int vk);
// Arrow and page keys: they end an edit with Ctrl held, or in an editor a
// key opened.
bool IsArrowOrPageKey(UINT nChar);
// Arrow, page, Home and End keys: an edit ended by one moves on to the next
// cell, and one that opens an editor is not typed into it.
bool IsCellMoveKey(UINT nChar);

// How an in-place editor opened by a key (or VK_LBUTTON, a click) starts:
// its selection from nSelStart to the end of the text, then the key typed
// into it or not.
struct EditStart {
    int nSelStart;
    bool bTypeKey;
};
// The plain editor takes Tab and Space as moving keys (bTabAndSpaceMove);
// the list's field types them.
EditStart StartOfEdit(UINT nFirstKey, int nTextLength, bool bTabAndSpaceMove);
