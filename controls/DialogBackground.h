#pragma once
// A dialog painted in one colour: its own background takes the dialog's
// brush, its controls keep what they answer themselves.

#include "platform/gui/Gdi.h"
#include "platform/gui/Wnd.h"

// The answer of a dialog's OnCtlColor.
HBRUSH DialogBackgroundBrush(CWnd& dlg, CBrush& brush, CDC* pDC, CWnd* pWnd, UINT nCtlColor);
