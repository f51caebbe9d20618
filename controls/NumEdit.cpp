// Numeric edit: the value, the commit on focus loss, keys, clicks, focus
// looks, colours, visibility and the embedded spin button.

#include "controls/NumEdit.h"

#include "controls/BitmapSlider.h"
#include "controls/CommandNotify.h"
#include "controls/SkinFace.h"
#include "model/AppMessages.h"
#include "platform/core/CodePage.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CNumEdit, CEdit)

namespace {

// The types whose commit stores the typed value even when nothing was typed.
bool StoresUntyped(int nType)
{
    return nType == NUM_TYPE_INT || nType == NUM_TYPE_FREQ_HZ || nType == NUM_TYPE_FREQ_HZ_20K ||
           nType == NUM_TYPE_FREQ_LOW || nType == NUM_TYPE_FREQ_HIGH;
}

bool IsDelayType(int nType)
{
    return nType == NUM_TYPE_DELAY_MS || nType == NUM_TYPE_DELAY_MS_60 || nType == NUM_TYPE_DELAY_CM ||
           nType == NUM_TYPE_DELAY_INCH;
}

} // namespace

BEGIN_MESSAGE_MAP(CNumEdit, CEdit)
    ON_WM_KILLFOCUS()
    ON_WM_CHAR()
    ON_WM_KEYDOWN()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_MOUSEMOVE()
    ON_CONTROL_REFLECT(EN_UPDATE, OnUpdate)
    ON_CONTROL_REFLECT(EN_SETFOCUS, OnSetFocusReflect)
    ON_WM_CTLCOLOR_REFLECT()
END_MESSAGE_MAP()

CNumEdit::CNumEdit()
{
    m_brHighlight.CreateSolidBrush(m_clrHighlight);
}

CNumEdit::~CNumEdit() = default;

int CNumEdit::GetValue()
{
    // Only text marked pending is read. A refused typo puts the shown value back; a parse that
    // yields nothing keeps the old value. Either way the pending mark is cleared.
    if (m_bPending) {
        CString strText;
        GetWindowText(strText);
        if (RefusesText(strText))
            ShowValueAgain();
        else if (std::optional<int> v = ParseTyped(strText, false))
            m_nValue = *v;
        m_bPending = FALSE;
    }
    return m_nValue;
}

int CNumEdit::GetDelayValue()
{
    // Other types return the stored value without reading the text, even while typing is pending.
    if (IsDelayType(m_nType))
        Commit();
    return m_nValue;
}

void CNumEdit::Commit()
{
    CString strText;
    GetWindowText(strText);
    if (RefusesText(strText)) {
        // Nothing stored and nothing told; text the program wrote stays.
        if (m_bPending)
            ShowValueAgain();
        return;
    }
    std::optional<int> v = ParseTyped(strText, true);
    if (!v)
        return;
    // Text the program wrote, with nothing typed, is stored only by the integer and frequency
    // types, and silently; every other type keeps its value.
    if (!m_bPending) {
        if (StoresUntyped(m_nType))
            m_nValue = *v;
        return;
    }
    m_nValue = *v;
    Redisplay();
    // Taken: the page's GetValue after the notification returns this value,
    // not a parse of the text written back.
    m_bPending = FALSE;
    // The quiet case covers types 0, 19 and 1 only; the inch type is still told.
    bool bQuiet = m_bNoCommitNotify &&
                  (m_nType == NUM_TYPE_DELAY_MS || m_nType == NUM_TYPE_DELAY_MS_60 || m_nType == NUM_TYPE_DELAY_CM);
    if (!bQuiet)
        NotifyParent();
}

void CNumEdit::ShowValueAgain()
{
    m_bPending = FALSE;
    Redisplay();
}

void CNumEdit::RepaintArea()
{
    InvalidateParentArea(*this);
}

void CNumEdit::NotifyParent()
{
    SendCommandToParent(*this);
}

void CNumEdit::SetHighlight(BOOL bHighlight)
{
    if (m_bHighlight == bHighlight)
        return;
    m_bHighlight = bHighlight;
    RepaintArea();
}

void CNumEdit::CreateSpinButton(UINT nID)
{
    CRect rc;
    GetClientRect(&rc);
    // The button covers the edit's whole client area. It stays hidden until SetReadOnly makes the
    // edit read-only, and m_bSpinCreated gates every later use of it.
    if (!m_spinButton.Create("", WS_CHILD | WS_VISIBLE | BS_TOP, rc, this, nID))
        return;
    m_spinButton.ShowWindow(SW_HIDE);
    m_spinButton.SetFont(GetFont());
    m_bSpinCreated = TRUE;
}

void CNumEdit::SetSpinBuddy(UINT nSpinID, CNumSpin* pSpin)
{
    if (m_bSpinCreated)
        m_spinButton.SetSpin(nSpinID, pSpin);
}

BOOL CNumEdit::ShowWindow(int nCmdShow)
{
    // Only SW_HIDE and SW_SHOW are handled; other commands change nothing and return the
    // remembered state. The WS_VISIBLE style is also checked, so a window shown or hidden by other
    // means is brought back in line.
    if (nCmdShow != SW_HIDE && nCmdShow != SW_SHOW)
        return m_bShown;
    BOOL bShow = nCmdShow == SW_SHOW;
    BOOL bVisible = (GetStyle() & WS_VISIBLE) != 0;
    if (bShow != m_bShown) {
        m_bShown = bShow;
        return CEdit::ShowWindow(nCmdShow);
    }
    if (bVisible != bShow)
        return CEdit::ShowWindow(nCmdShow);
    return m_bShown;
}

BOOL CNumEdit::EnableWindow(BOOL bEnable)
{
    return CEdit::EnableWindow(bEnable);
}

BOOL CNumEdit::SetReadOnly(BOOL bReadOnly)
{
    RepaintArea();
    if (m_bSpinCreated)
        m_spinButton.ShowWindow(bReadOnly ? SW_SHOW : SW_HIDE);
    return CEdit::SetReadOnly(bReadOnly);
}

void CNumEdit::StepValue(int nDelta)
{
    // The upper bound is never below the minimum, so an inverted range pins the value on m_nMin.
    // For example, with range 0..10, value 9 and delta +3, the sum 12 clamps to 10.
    m_nValue = std::clamp(m_nValue + nDelta, m_nMin, std::max(m_nMin, m_nMax));
    Redisplay();
    NotifyParent();
}

void CNumEdit::OnKillFocus(CWnd* pNewWnd)
{
    CEdit::OnKillFocus(pNewWnd);
    // The commit runs after the base handling. Then the focus looks are dropped: the highlight
    // goes off, and the spin button and buddy slider lose their focus state.
    Commit();
    if (m_bSpinCreated)
        m_spinButton.SetFocusLook(FALSE);
    m_bHighlight = FALSE;
    RepaintArea();
    if (m_pBuddySlider)
        m_pBuddySlider->SetFocusState(FALSE);
}

void CNumEdit::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // Its lead byte is swallowed: only single-byte characters can be typed.
    if (IsDBCSChar(nChar))
        return;
    // The parent area is repainted for every typed character, since outside the highlight the edit
    // paints with a hollow brush over the parent.
    RepaintArea();
    CEdit::OnChar(nChar, nRepCnt, nFlags);
}

void CNumEdit::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    bool bShift = ::GetKeyState(VK_SHIFT) < 0;
    // While Shift is held, a read-only field ignores keys entirely.
    if (bShift && (GetStyle() & ES_READONLY))
        return;
    CEdit::OnKeyDown(nChar, nRepCnt, nFlags);
    // Keys pressed without Shift or Ctrl are passed on to the parent after the edit has handled
    // them, as UM_FOCUS_MOVE carrying the control ID and the key code.
    if (!bShift && ::GetKeyState(VK_CONTROL) >= 0)
        if (CWnd* pParent = GetParent())
            pParent->PostMessage(UM_FOCUS_MOVE, static_cast<WPARAM>(GetDlgCtrlID()), static_cast<LPARAM>(nChar));
}

void CNumEdit::OnLButtonDown(UINT nFlags, CPoint point)
{
    // Without click notification the click is handled normally. A WM_KILLFOCUS is then posted to
    // the edit itself, which runs OnKillFocus and so commits and drops the focus looks.
    if (!m_bClickNotify) {
        CEdit::OnLButtonDown(nFlags, point);
        PostMessage(WM_KILLFOCUS, 0, 0);
        return;
    }
    if (GetParent()) {
        // The flag is raised only during the synchronous notification, so the parent can use
        // IsClickNotice to tell this notice from a commit.
        m_bClickNotice = TRUE;
        NotifyParent();
        m_bClickNotice = FALSE;
    }
    if (::GetFocus() != m_hWnd) {
        // The click only focuses; it does not place the caret.
        SetFocus();
        return;
    }
    CEdit::OnLButtonDown(nFlags, point);
    // A read-only field keeps its caret hidden after the click.
    if (GetStyle() & ES_READONLY)
        HideCaret();
}

void CNumEdit::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    CEdit::OnLButtonDblClk(nFlags, point);
    PostMessage(WM_SETFOCUS, 0, 0);
}

void CNumEdit::OnMouseMove(UINT nFlags, CPoint point)
{
    // Read-only fields skip the base handling, so dragging selects nothing, and the caret is
    // hidden again.
    if (GetStyle() & ES_READONLY) {
        HideCaret();
        return;
    }
    CEdit::OnMouseMove(nFlags, point);
}

void CNumEdit::OnUpdate()
{
    // Only a change the user made marks the text pending.
    if (GetModify())
        m_bPending = TRUE;
}

void CNumEdit::OnSetFocusReflect()
{
    m_bHighlight = TRUE;
    RepaintArea();
    if (m_pBuddySlider)
        m_pBuddySlider->SetFocusState(TRUE);
    if (!(GetStyle() & ES_READONLY)) {
        // An editable field selects all its text on focus, so typing replaces the number. A
        // read-only one hides the caret and gives the focus look to its spin button.
        SetSel(0, -1);
        return;
    }
    HideCaret();
    if (m_bSpinCreated)
        m_spinButton.SetFocusLook(TRUE);
}

HBRUSH CNumEdit::CtlColor(CDC* pDC, UINT)
{
    // When highlighted, the text is black on the edit's own solid brush. Otherwise the text is
    // white, or grey when click notification is off, over a hollow stock brush with a transparent
    // background.
    if (m_bHighlight) {
        pDC->SetTextColor(RGB(0, 0, 0));
        pDC->SetBkColor(m_clrHighlight);
        return m_brHighlight;
    }
    pDC->SetTextColor(m_bClickNotify ? RGB(255, 255, 255) : RGB(200, 200, 200));
    pDC->SetBkMode(TRANSPARENT);
    return static_cast<HBRUSH>(::GetStockObject(HOLLOW_BRUSH));
}
