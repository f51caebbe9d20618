#include "output/OutputGlobals.h"

#include "output/OutputView.h"

int g_bDistanceDelays = 0;
int g_bDistanceReset = 0;
int g_nDistanceUnit = DISTANCE_UNIT_CM;

IOutputView* g_pOutputView = nullptr;

CMenu g_menuSpeakerType;
