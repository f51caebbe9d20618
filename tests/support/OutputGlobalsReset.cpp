// The output editor's shared state as the program starts with it.

#include "support/CleanGlobals.h"

#include "output/OutputGlobals.h"
#include "output/OutputView.h"

namespace {

void ResetOutputGlobals()
{
    g_bDistanceDelays = 0;
    g_bDistanceReset = 0;
    g_nDistanceUnit = DISTANCE_UNIT_CM;
    g_pOutputView = nullptr;
}

const CGlobalsReset registered(GLOBALS_PAGES, &ResetOutputGlobals);

}  // namespace
