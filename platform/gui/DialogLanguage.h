#pragma once
// The language of the dialogs the toolkit itself shows (file, print and
// colour dialogs, the standard buttons): on Windows they speak the system's
// language; here they follow the program's.

#include "platform/gui/Resources.h"

// 0x0804 Chinese, 0x0407 German, anything else English (the toolkit's own
// texts). FALSE when the translation could not be loaded; the dialogs then
// stay English.
BOOL AfxSetToolkitDialogLanguage(LANGID wLanguage);
