#pragma once
// Painter of the main form's background: the title strip with the logo and
// the captions of the drop-down and the mixing switch, and the page panel.

#include "platform/core/WinTypes.h"

class CDC;

namespace skin {

struct BackgroundTexts {
    LPCTSTR lpszSource;  // caption before the input-source drop-down
    LPCTSTR lpszMix;     // caption before the Hi.Level mixing switch
};

void PaintBackground(CDC& dc, int cx, int cy, const BackgroundTexts& texts);

}  // namespace skin
