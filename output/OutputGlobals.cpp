/*
 * Storage for the output editor's shared distance flags, view pointer and speaker-type menu.
 */
#include "output/OutputGlobals.h"

#include "output/OutputView.h"

int g_bDistanceDelays = 0;
int g_bDistanceReset = 0;

IOutputView* g_pOutputView = nullptr;

CMenu g_menuSpeakerType;
