// The pages' keyboard walk: a walk key posts the step from a focused edit
// only, Esc takes the focus to the page, other keys are left alone.

#include "../controls/ControlTestKit.h"

#include "model/AppMessages.h"
#include "pages/FocusWalk.h"

#include <gtest/gtest.h>

namespace {

constexpr UINT IDC_WALK_EDIT = 1400;
constexpr UINT IDC_WALK_BUTTON = 1401;

// A recording parent at (100, 100) holding one edit and one button. TearDown destroys the page and
// pumps, so its windows are gone before the next test.
class FocusWalkTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_page.CreateAt(100, 100, 300, 120);
        CreateAttached(m_edit, "EDIT", "", ES_AUTOHSCROLL, CRect(10, 10, 100, 28), &m_page, IDC_WALK_EDIT);
        CreateAttached(m_button, "BUTTON", "Go", BS_PUSHBUTTON, CRect(10, 40, 100, 60), &m_page, IDC_WALK_BUTTON);
    }
    void TearDown() override
    {
        m_page.DestroyWindow();
        Pump();
    }

    CRecordingParent m_page;
    CEdit m_edit;
    CButton m_button;
};

TEST_F(FocusWalkTest, KeysPostTheirStepFromAnEditOnly)
{
    // Each case gives the key, whether the edit or the button has focus, whether TakeWalkStep
    // reports the key taken, and the message and direction expected. Tab posts the same VK_RIGHT
    // direction as Right. From the button, keys are taken but nothing is posted. 'A' is not taken
    // at all.
    const struct {
        WPARAM nKey;
        bool bFromEdit;
        bool bTaken;
        UINT nPosted;
        LPARAM lDirection;
    } cases[] = {
        {VK_RETURN, true, true, UM_FOCUS_ENTER, 0},
        {VK_TAB, true, true, UM_FOCUS_MOVE, VK_RIGHT},
        {VK_RIGHT, true, true, UM_FOCUS_MOVE, VK_RIGHT},
        {VK_LEFT, true, true, UM_FOCUS_MOVE, VK_LEFT},
        {VK_LEFT, false, true, 0, 0},
        {VK_RETURN, false, true, 0, 0},
        {'A', true, false, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "key " << c.nKey << (c.bFromEdit ? " from the edit" : " from a button"));
        (c.bFromEdit ? static_cast<CWnd&>(m_edit) : m_button).SetFocus();
        Pump();
        m_page.m_log.clear();
        EXPECT_EQ(TakeWalkStep(m_page, StepOfKey(ARROW_WALK_KEYS, c.nKey)), c.bTaken);
        Pump();
        // Both kinds of message are taken every round, so leftovers cannot carry into the next
        // case. Exactly one message must appear when one is expected.
        const std::vector<RecordedMsg> moves = m_page.Take(UM_FOCUS_MOVE);
        const std::vector<RecordedMsg> enters = m_page.Take(UM_FOCUS_ENTER);
        const std::vector<RecordedMsg>& posted = c.nPosted == UM_FOCUS_ENTER ? enters : moves;
        EXPECT_EQ(moves.size() + enters.size(), c.nPosted ? 1u : 0u);
        if (c.nPosted && posted.size() == 1) {
            // The posted wParam names the edit's control id.
            EXPECT_EQ(posted[0].wParam, IDC_WALK_EDIT);
            EXPECT_EQ(posted[0].lParam, c.lDirection);
        }
    }
}

TEST_F(FocusWalkTest, EscapeTakesTheFocusToThePage)
{
    m_edit.SetFocus();
    // Esc moves the focus to the page window itself, after which FocusedEdit reports no edit.
    EXPECT_TRUE(TakeWalkStep(m_page, StepOfKey(ARROW_WALK_KEYS, VK_ESCAPE)));
    EXPECT_EQ(::GetFocus(), m_page.m_hWnd);
    EXPECT_EQ(FocusedEdit(), nullptr);
}

} // namespace
