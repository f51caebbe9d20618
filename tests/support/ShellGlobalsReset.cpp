// The shell's settings words as the program starts. Pointers to live windows
// are left to the windows that set them.

#include "support/CleanGlobals.h"

#include "shell/Globals.h"
#include "shell/Language.h"
#include "shell/Settings.h"
#include "shell/VelmarView.h"

namespace {

void ResetShellGlobals()
{
    g_strLanguageName.Empty();
    g_nWorkMode = 1;
    g_bReopenLink = FALSE;
    g_strUpdateFilePath.Empty();
    g_nLineSet = 1;
    g_strAllPresetsPath.Empty();
}

const CGlobalsReset registered(GLOBALS_SHELL, &ResetShellGlobals);

}  // namespace
