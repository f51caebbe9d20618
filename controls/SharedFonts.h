#pragma once
// Fonts the shell makes at start and pages set on their controls: Arial of
// height 14 (crossover, level and delay edits) and 12 (band edits). Never
// deleted by their users.

#include "platform/gui/Gdi.h"

extern CFont g_fontArial14;
extern CFont g_fontArial12;
