/*
 * Starts in centimetres until the output page chooses another unit.
 */
#include "pages/DistanceUnit.h"

int g_nDistanceUnit = DISTANCE_UNIT_CM;
