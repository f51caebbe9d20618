// Numeric fields bound from their records: the edit shows the record's type
// and range, the spin steps by the type's rule, a slider given shares the
// focus look with the edit.

#include "../controls/NumEditTestKit.h"

#include "controls/BitmapSlider.h"
#include "controls/NumSpin.h"
#include "pages/NumericField.h"

#include <gtest/gtest.h>

namespace {

constexpr UINT IDC_FIELD = 1300;
constexpr UINT IDC_FIELD_SPIN = 1301;
constexpr UINT IDC_FIELD_SLIDER = 1302;
// An edit's own limit before anyone sets one.
constexpr UINT DEFAULT_TEXT_LIMIT = 30000;

class NumericFieldTest : public NumEditFixture {
protected:
    void SetUp() override
    {
        NumEditFixture::SetUp();
        Make(m_edit, IDC_FIELD);
        CreateAttached(m_spin, "msctls_updown32", "", 0, CRect(104, 10, 112, 28), &m_parent, IDC_FIELD_SPIN);
        CreateAttached(m_slider, "STATIC", "", SS_NOTIFY, CRect(10, 40, 200, 60), &m_parent, IDC_FIELD_SLIDER);
    }
    // Whether the edit shows its lit look (dark text on the highlight).
    bool EditLit() { return TextColourOf(m_edit) == RGB(0, 0, 0); }

    CNumEdit m_edit;
    CNumSpin m_spin;
    CBitmapSlider m_slider;
};

} // namespace

TEST_F(NumericFieldTest, EditAndSpinTakeTypeRangeAndLimitFromTheRecord)
{
    const struct {
        NumericField field;
        int nPos;
        const char* shown;
        UINT nLimit;
    } cases[] = {
        {CHANNEL_LEVEL_FIELD, 0, "OFF", 6},
        {CHANNEL_LEVEL_FIELD, 600, "0.0dB", 6},
        {{NUM_TYPE_FREQ_HZ, 0.0, 0.0, "", 20, 20000, 7}, 1000, "1000Hz", 7},
        {{NUM_TYPE_DELAY_CM, 0.0, 0.0, "CM", 0, 960, 10}, 960, "692CM", 10},
        {{NUM_TYPE_INT_UNIT, 1.0, 0.0, "ms", 50, 5000}, 50, "50ms", DEFAULT_TEXT_LIMIT},
        {{NUM_TYPE_RATIO, 0.0, 0.0, "", 1, 191}, 1, "1:1", DEFAULT_TEXT_LIMIT},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        CNumEdit edit;
        CNumSpin spin;
        Make(edit, IDC_FIELD + 10, 10, 80);
        CreateAttached(spin, "msctls_updown32", "", 0, CRect(104, 80, 112, 98), &m_parent, IDC_FIELD_SPIN + 10);
        BindNumericField(c.field, edit, spin);

        EXPECT_EQ(edit.GetType(), c.field.nType);
        // The stepping rule is the type's: a frequency steps along the grid,
        // a ratio by its own steps.
        EXPECT_EQ(spin.GetValueType(), c.field.nType);
        int nLower = -1, nUpper = -1;
        spin.GetRange32(nLower, nUpper);
        EXPECT_EQ(nLower, c.field.nMin);
        EXPECT_EQ(nUpper, c.field.nMax);
        EXPECT_EQ(edit.GetValue(), c.field.nMin);
        EXPECT_EQ(edit.GetLimitText(), c.nLimit);

        spin.SetPos(c.nPos);
        EXPECT_EQ(TextOf(edit), c.shown);
        EXPECT_EQ(edit.GetValue(), c.nPos);
        edit.DestroyWindow();
        spin.DestroyWindow();
    }
}

TEST_F(NumericFieldTest, ASliderGivenSharesTheFocusLookBothWays)
{
    BindNumericField(CHANNEL_LEVEL_FIELD, m_edit, m_spin, &m_slider);
    m_slider.SetFocus();
    EXPECT_TRUE(EditLit()) << "the slider's focus lights its edit";
    m_edit.SetFocus();
    EXPECT_TRUE(m_slider.GetFocusState()) << "the edit's focus lights its slider";
    LeaveEdit();
    EXPECT_FALSE(m_slider.GetFocusState());
    EXPECT_FALSE(EditLit());
}

TEST_F(NumericFieldTest, WithoutASliderTheEditKeepsItsOwnLook)
{
    BindNumericField(CHANNEL_LEVEL_FIELD, m_edit, m_spin);
    m_slider.SetFocus();
    EXPECT_FALSE(EditLit());
}
