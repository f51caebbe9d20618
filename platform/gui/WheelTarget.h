#pragma once
// Where the mouse wheel goes. As on Win32 it goes to the focus window; a
// window that asks for it here takes the wheel turned over it instead (a
// slider, an open list), as Windows does for the window under the pointer.

#include "platform/core/WinTypes.h"

void AfxTakeWheelUnderPointer(HWND hWnd, BOOL bTake = TRUE);
