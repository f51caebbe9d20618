#pragma once
// Private messages the skinned controls send to their parents. The shared
// numbers (UM_CTRL_MOUSEMOVE, UM_DROPLIST_SELCHANGE) live with the model's.

#include "model/AppMessages.h"

// Bitmap button 2844 to its parent: wParam the mouse message of the click
// (WM_LBUTTONDOWN single, WM_LBUTTONDBLCLK double, WM_RBUTTONDOWN right).
constexpr UINT UM_CLICK_KIND = 0x4DC;
// To a bitmap slider: take the focus and show the focus look (no sender).
constexpr UINT UM_SLIDER_TAKE_FOCUS = 0x4C9;
// XP button to its parent while held with auto-repeat: wParam id, lParam tick.
constexpr UINT UM_XPBTN_REPEAT = 0x52D;

// The one control id whose bitmap button reports click kinds.
constexpr int IDC_CLICK_KIND_BUTTON = 2844;
// The application's hand cursor resource.
constexpr UINT IDC_APP_HAND = 213;
