#include "pages/NumericField.h"

#include "controls/BitmapSlider.h"
#include "controls/NumSpin.h"

void BindNumericField(const NumericField& field, CNumEdit& edit, CNumSpin& spin, CBitmapSlider* pSlider)
{
    spin.SetBuddy(&edit);
    edit.SetStep(field.dStep);
    edit.SetOffset(field.dOffset);
    // The type first: the spin takes its stepping rule from the edit's type.
    edit.SetType(field.nType, field.lpszUnit);
    spin.SetRange(field.nMin, field.nMax);
    if (field.nTextLimit > 0)
        edit.LimitText(field.nTextLimit);
    if (pSlider) {
        edit.SetBuddySlider(pSlider);
        pSlider->SetBuddyEdit(&edit);
    }
}
