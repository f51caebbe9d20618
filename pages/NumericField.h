#pragma once
// A numeric field as every page makes it: an edit showing a raw value in
// its type's unit, the spin that steps it and, on some pages, a slider. One
// record says how the value is shown and entered; one routine binds the
// controls from it, so two pages showing the same kind of value agree.

#include "controls/NumEdit.h"

class CBitmapSlider;
class CNumSpin;

struct NumericField {
    int nType = NUM_TYPE_INT;
    double dStep = 0.0;
    double dOffset = 0.0;
    LPCTSTR lpszUnit = "";
    int nMin = 0;
    int nMax = 0;
    // Typed characters; 0 leaves the edit's own limit.
    int nTextLimit = 0;
};

// A field of a page's table with the ids of its edit and spin.
struct NumericFieldRow {
    UINT nEdit;
    UINT nSpin;
    NumericField field;
};

// Makes the spin the edit's stepper over the field's range (the value goes
// to the minimum) and the spin's stepping rule the field's type; a slider
// given is tied both ways, so the focus look of either shows on the other.
void BindNumericField(const NumericField& field, CNumEdit& edit, CNumSpin& spin, CBitmapSlider* pSlider = nullptr);

// A channel's level as the output, routing and level pages show it: tenths
// of a dB above -60, 0 shows OFF.
constexpr NumericField CHANNEL_LEVEL_FIELD{NUM_TYPE_DBU_OFF_ZERO, 0.1, 60.0, "", 0, 600, 6};
