#pragma once
// Painters of the main window's button faces. Each paints a whole cx x cy
// bitmap; top is the control's top row in the form, so the corners blend
// with the title strip behind the button.

#include "controls/SkinPainters.h"
#include "platform/core/WinTypes.h"

class CDC;

namespace skin {

enum PageTabLook { TAB_NORMAL, TAB_HOVER, TAB_DOWN };

// A drop-down menu button: label and a chevron.
void PaintMenuButton(CDC& dc, int cx, int cy, int top, LPCTSTR lpszLabel, bool bHover);
// The input-mix button: a fader icon and a label.
void PaintInputMixButton(CDC& dc, int cx, int cy, int top, LPCTSTR lpszLabel, bool bHover);
// The language button: a globe, the current language and a chevron.
void PaintLanguageButton(CDC& dc, int cx, int cy, int top, LPCTSTR lpszLabel, bool bHover);
// The connect button: a status lamp and a label.
void PaintConnectButton(CDC& dc, int cx, int cy, int top, LPCTSTR lpszLabel, bool bConnected, bool bHover);
void PaintWindowButton(CDC& dc, int cx, int cy, int top, bool bClose, bool bHover);
// The input-source drop-down's field; the control writes the text over the
// left part, the right 20 pixels hold the arrow.
void PaintSourceField(CDC& dc, int cx, int cy, int top, bool bHover);
void PaintMixSwitch(CDC& dc, int cx, int cy, int top, MixSwitchLook look);
// The preset-name plate; the view writes the name in white, indented 10.
void PaintNamePlate(CDC& dc, int cx, int cy, int top, bool bShown);
void PaintPageTab(CDC& dc, int cx, int cy, int top, LPCTSTR lpszLabel, PageTabLook look);

}  // namespace skin
