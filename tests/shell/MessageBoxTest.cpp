/*
 * Runs real CMessageBox dialogs modally and checks what each one shows and answers. After the base
 * OnInitDialog, CProbeBox copies the caption, text, button labels, visibility and positions. It
 * then sets a 1 ms timer whose handler leaves by a button, a key or WM_CLOSE. With Act::Wait no
 * timer is set, and the box's own timer ends it. RunCases sets g_nLanguage for each case, runs
 * DoModal, and compares m_nResult and the copied values with the table. TearDown restores the
 * language and clears the timer period override.
 */
#include "shell/MessageBox.h"

#include "model/AppGlobals.h"
#include "shell/ShellResources.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// How the probe leaves: one of the two buttons, a key sent to the focused control, WM_CLOSE, or
// Wait, which leaves closing to the box's own timer.
enum class Act { Ok, Cancel, Esc, Enter, Close, Wait };

// A box that records what it shows and then leaves the way a user would.
class CProbeBox : public CMessageBox {
public:
    CProbeBox(LPCTSTR lpszText, UINT nType, UINT nCode, Act act)
        : CMessageBox(lpszText, nType, "Nerio", nCode), m_act(act)
    {
    }

    Act m_act;
    CString m_strShownCaption, m_strShownText, m_strOk, m_strCancel;
    bool m_bOkVisible = false, m_bCancelVisible = false;
    CRect m_rcWnd, m_rcOk, m_rcCancel;

    // Read after the base OnInitDialog, which sets the caption, labels, visibility and layout.
    // Button rectangles are turned into the box's client coordinates. Only the width of the window
    // rectangle is used.
    BOOL OnInitDialog() override
    {
        CMessageBox::OnInitDialog();
        GetWindowText(m_strShownCaption);
        m_stcText.GetWindowText(m_strShownText);
        m_btnOK.GetWindowText(m_strOk);
        m_btnCancel.GetWindowText(m_strCancel);
        m_bOkVisible = m_btnOK.GetStyle() & WS_VISIBLE;
        m_bCancelVisible = m_btnCancel.GetStyle() & WS_VISIBLE;
        GetWindowRect(&m_rcWnd);
        m_btnOK.GetWindowRect(&m_rcOk);
        ScreenToClient(&m_rcOk);
        m_btnCancel.GetWindowRect(&m_rcCancel);
        ScreenToClient(&m_rcCancel);
        if (m_act != Act::Wait)
            SetTimer(kActTimer, 1);
        return TRUE;
    }

protected:
    // Any other timer id goes on to CMessageBox::OnTimer, so the box's own timer still runs.
    static constexpr UINT_PTR kActTimer = 77;

    afx_msg void OnTimer(UINT_PTR nIDEvent)
    {
        if (nIDEvent != kActTimer) {
            CMessageBox::OnTimer(nIDEvent);
            return;
        }
        // The timer is killed first so the action runs once. SendMessage carries out the action at
        // once, inside the modal loop.
        KillTimer(kActTimer);
        switch (m_act) {
        case Act::Ok: SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0); break;
        case Act::Cancel: SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0); break;
        case Act::Esc: Key(VK_ESCAPE); break;
        case Act::Enter: Key(VK_RETURN); break;
        case Act::Close: SendMessage(WM_CLOSE); break;
        case Act::Wait: break;
        }
    }

    // The key goes to the focused control when it is a child of the box, and otherwise to the box
    // itself.
    void Key(UINT vk)
    {
        CWnd* pFocus = GetFocus();
        MSG msg{};
        msg.hwnd = pFocus && IsChild(pFocus) ? pFocus->m_hWnd : m_hWnd;
        msg.message = WM_KEYDOWN;
        msg.wParam = vk;
        DispatchMessage(&msg);
    }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CProbeBox, CMessageBox)
    ON_WM_TIMER()
END_MESSAGE_MAP()

class MessageBoxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        AfxEnsureGuiApplication();
        RegisterShellResources();
        m_nLanguage = g_nLanguage;
    }
    void TearDown() override
    {
        g_nLanguage = m_nLanguage;
        // SelfClosingBoxAnswersAsItsCancelSide sets the override to 20, and this puts it back to
        // 0.
        CMessageBox::SetTimerPeriodOverride(0);
    }
    int m_nLanguage = 0;
};

// A null ok or cancel label in a case means that button must be hidden.
constexpr const char* HIDDEN = nullptr;

struct BoxCase {
    UINT type;
    int code;
    int language;
    Act act;
    int answer;
    const char* caption;
    const char* ok;      // HIDDEN: not shown
    const char* cancel;
};

void ExpectShown(const CProbeBox& box, const BoxCase& c)
{
    EXPECT_EQ(std::string(box.m_strShownCaption), c.caption);
    EXPECT_EQ(std::string(box.m_strShownText), "Text");
    EXPECT_EQ(box.m_bOkVisible, c.ok != HIDDEN);
    EXPECT_EQ(box.m_bCancelVisible, c.cancel != HIDDEN);
    if (c.ok) {
        EXPECT_EQ(std::string(box.m_strOk), c.ok);
    }
    if (c.cancel) {
        EXPECT_EQ(std::string(box.m_strCancel), c.cancel);
    }
    // A single button stands in the middle of the box.
    if (c.ok && !c.cancel) {
        // Centred means the left edge is half of window width minus button width: a 300-wide box
        // with an 80-wide button needs left 110.
        EXPECT_EQ(box.m_rcOk.left, (box.m_rcWnd.Width() - box.m_rcOk.Width()) / 2);
    }
    if (c.cancel && !c.ok) {
        EXPECT_EQ(box.m_rcCancel.left, (box.m_rcWnd.Width() - box.m_rcCancel.Width()) / 2);
    }
}

void RunCases(const BoxCase* cases, size_t count)
{
    for (size_t i = 0; i < count; ++i) {
        const BoxCase& c = cases[i];
        SCOPED_TRACE("type " + std::to_string(c.type) + " code " + std::to_string(c.code) + " language " +
                     std::to_string(c.language));
        g_nLanguage = c.language;
        CProbeBox box("Text", c.type, static_cast<UINT>(c.code), c.act);
        box.DoModal();
        EXPECT_EQ(box.m_nResult, c.answer);
        ExpectShown(box, c);
    }
}

// Esc and WM_CLOSE answer as the Cancel side: 1 for type 0, 2 for type 1, 7 for type 4 and 2 for
// type 6. Enter on type 0 gives 1. Icon-bit types keep "OK"/"Cancel" and "Nerio" in any language.
TEST_F(MessageBoxTest, CaptionsButtonsAndAnswersWhenTheUserLeaves)
{
    const BoxCase cases[] = {
        {0, -3, 0, Act::Esc, 1, "Message!", "OK", HIDDEN},
        {0, -3, 0, Act::Ok, 1, "Message!", "OK", HIDDEN},
        {0, -3, 1, Act::Close, 1, "Message!", "确定", HIDDEN},
        {0, -1, 0, Act::Enter, 1, "Nerio", "OK", HIDDEN},
        {0, 0, 2, Act::Ok, 1, "Nerio", "Ja", HIDDEN},
        {1, -6, 2, Act::Ok, 1, "Nachricht!", "Ja", "Abbrechen"},
        {1, -4, 0, Act::Esc, 2, "警告", "OK", "Cancel"},
        {4, -5, 0, Act::Ok, 6, "Warning", "YES", "NO"},
        {4, -2, 1, Act::Cancel, 7, "提示", "是", "否"},
        {4, -7, 2, Act::Close, 7, "Achtung!", "Ja", "Nein"},
        {6, 0, 0, Act::Cancel, 2, "Nerio", HIDDEN, "Quit"},
        {6, -2, 1, Act::Esc, 2, "提示", HIDDEN, "退出"},
        {6, -7, 2, Act::Close, 2, "Achtung!", HIDDEN, "Abbrechen"},
        // The framework's own messages keep the template's labels.
        {0x30, 0, 1, Act::Ok, 1, "Nerio", "OK", "Cancel"},
        {0x31, 0, 2, Act::Cancel, 2, "Nerio", "OK", "Cancel"},
    };
    RunCases(cases, std::size(cases));
}

TEST_F(MessageBoxTest, SelfClosingBoxAnswersAsItsCancelSide)
{
    // The 20 ms override is assumed to replace the period taken from the code, so the 61704 case
    // does not wait about a minute.
    CMessageBox::SetTimerPeriodOverride(20);
    // Each box closes by itself and answers as Cancel would: IDOK (1) for type 0, IDNO (7) for
    // type 4, and IDCANCEL (2) for the rest.
    const BoxCase cases[] = {
        {4, 2001, 2, Act::Wait, 7, "Achtung!", "Ja", "Nein"},
        {0, 2000, 1, Act::Wait, 1, "提示", "确定", HIDDEN},
        {1, 2000, 0, Act::Wait, 2, "Message!", "OK", "Cancel"},
        {1, 2001, 1, Act::Wait, 2, "警告", "确定", "取消"},
        {6, 2000, 2, Act::Wait, 2, "Nachricht!", HIDDEN, "Abbrechen"},
        // A framework message: its string id is the period.
        {0x10, 61704, 0, Act::Wait, 2, "Nerio", "OK", "Cancel"},
        {3, 1500, 0, Act::Wait, 2, "Nerio", "OK", "Cancel"},
    };
    RunCases(cases, std::size(cases));
}

TEST_F(MessageBoxTest, SecondWayOfBuildingTakesTheApplicationTitle)
{
    g_nLanguage = 0;
    // Built without text, the box takes its content from SetMessage. Its caption becomes the
    // application title, and the "ignored" argument is dropped.
    CMessageBox box(static_cast<CWnd*>(nullptr));
    box.SetMessage("Text", 4, "ignored", 0);
    EXPECT_STREQ(box.m_strCaption, "Nerio");
    EXPECT_EQ(box.m_nType, 4u);
    // Nothing answered yet: the answer is already defined.
    EXPECT_EQ(box.m_nResult, IDCANCEL);
}

}  // namespace
