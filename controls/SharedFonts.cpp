/*
 * Both shared fonts stay empty until created.
 */
#include "controls/SharedFonts.h"

CFont g_fontArial14;
CFont g_fontArial12;
