#pragma once
// What the skinned controls share: the private hand cursor, the bitmap face
// that sizes its window, and a font that falls back instead of failing.

#include "platform/gui/Wnd.h"

// Kind of a skinned button from its template style: 2 check box (the two low
// bits set), 4 radio button (bits 0 and 3), else 0 (drawn by the class).
int SkinButtonKind(DWORD dwStyle);

// A private copy of the application's hand cursor, NULL when it has none.
HCURSOR LoadHandCursor();

// Sizes the window to the bitmap (position and z-order kept) and copies the
// bitmap to (0,0) stretched to the window. A bitmap that cannot be loaded
// leaves the size alone and fills the client area with the button face, so
// a missing skin shows a plain face. FALSE when the bitmap was missing.
BOOL DrawSkinFace(CWnd& wnd, CDC& dc, UINT nBitmapID);

// Sizes the window to the bitmap, position and z-order kept; nothing for 0
// or a missing bitmap.
void FitToSkin(CWnd& wnd, UINT nBitmapID);

// Invalidates, with erasing, the parent's area under the window: a control
// drawn over its page's skin shows a change of its text or look that way.
void InvalidateParentArea(CWnd& wnd);

// Fills the client area with the system button-face colour.
void FillButtonFace(CWnd& wnd, CDC& dc);

// Creates the font; when that fails the DC's default GUI font is used, so a
// paint handler never has to give up on its text. Returns the font to select.
CFont* MakeFontOrDefault(CFont& font, int nHeight, int nWeight, BYTE bUnderline, BYTE nPitchAndFamily,
                         LPCTSTR lpszFace);
