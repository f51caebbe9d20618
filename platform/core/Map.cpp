/*
 * Defines the run-time class records of the two pointer map classes.
 */
#include "platform/core/Map.h"

IMPLEMENT_DYNAMIC(CMapPtrToPtr, CObject)
IMPLEMENT_DYNAMIC(CMapWordToPtr, CObject)
