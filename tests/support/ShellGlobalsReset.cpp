// The shell's settings words and resources as the program has them once
// started. Pointers to live windows are left to the windows that set them.

#include "support/CleanGlobals.h"

#include "platform/core/CodePage.h"
#include "platform/gui/DialogLanguage.h"
#include "platform/gui/Resources.h"
#include "shell/Globals.h"
#include "shell/Language.h"
#include "shell/Settings.h"
#include "shell/ShellResources.h"
#include "shell/SkinIds.h"
#include "shell/VelmarView.h"

namespace {

void ResetShellGlobals()
{
    g_strLanguageName.Empty();
    g_bReopenLink = FALSE;
    g_strUpdateFilePath.Empty();
    g_nLineSet = 1;
    g_strAllPresetsPath.Empty();
    AfxResetResources();
    RegisterShellResources();
    RegisterSkins();
    AfxSetToolkitDialogLanguage(static_cast<LANGID>(LCID_ENGLISH_US));
}

const CGlobalsReset registered(GLOBALS_SHELL, &ResetShellGlobals);

}  // namespace
