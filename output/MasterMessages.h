#pragma once
// What the master level strip and the delay-unit selector post to the
// output page.

#include "platform/core/WinTypes.h"

// wParam the strip's control id, lParam the level 0..66.
constexpr UINT UM_MASTER_LEVEL_CHANGED = 0x2358;
// wParam the sender's control id, lParam the unit: 1 ms, 2 cm, 3 inch.
constexpr UINT UM_DELAY_UNIT_SELECTED = 0x2359;
