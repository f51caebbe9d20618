#pragma once
// The preset name a file title gives: the text shown on the name button and
// the single-byte name the live preset keeps, both from at most 13 bytes of
// the title in the system code page.

#include "platform/core/CString.h"

struct PresetNameParts {
    CString strShown;  // at most 13 bytes, 12 when the 12th byte is single-byte
    CString strAscii;  // the single-byte characters below 0x80 of those 13 bytes
};

// Characters are never cut: a double-byte character that does not fit is
// left out whole, and its trail byte never counts as a letter.
PresetNameParts SplitPresetName(const CString& strTitle);
