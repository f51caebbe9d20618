// The input pages' shared pointers as the program starts: no page window.

#include "support/CleanGlobals.h"

#include "input/InPutDlg.h"

namespace {

void ResetInputGlobals()
{
    g_pAdvSetingDlg = nullptr;
    g_pInPutDlg = nullptr;
    g_pChannelDlg = nullptr;
}

const CGlobalsReset registered(GLOBALS_PAGES, &ResetInputGlobals);

}  // namespace
