/*
 * Turns arrow presses into new values for the buddy numeric edit. OnDeltaPos (the up-down's own
 * step) and Step (an outside caller) start from m_nPos, or from the buddy's typed text while it is
 * pending. They clamp the result to the range set by SetRange, apply the rule for m_nType (ratio
 * steps, the frequency grid or delay units), write it to the buddy and send the parent a command.
 * While the mouse holds an arrow, m_bHeld suppresses that command and m_bChanged records that a
 * change is still unreported. The timer reports it every m_nNotifyMs, and the release reports it
 * once more.
 */
#include "controls/NumSpin.h"

#include "controls/CommandNotify.h"
#include "controls/ControlClock.h"
#include "controls/NumEdit.h"
#include "model/AppGlobals.h"
#include "model/AppMessages.h"
#include "model/ValueTables.h"
#include "platform/gui/App.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CNumSpin, CSpinButtonCtrl)

namespace {

// Id of the held-arrow timer on the control clock; its period is m_nNotifyMs.
constexpr UINT_PTR TIMER_SPIN_NOTIFY = 550;
// The third argument of the range message box in SetPos, picked by g_nLanguage.
constexpr UINT CAPTION_INFO_ZH = static_cast<UINT>(-2);
constexpr UINT CAPTION_INFO_EN = static_cast<UINT>(-3);
constexpr UINT CAPTION_INFO_DE = static_cast<UINT>(-6);

bool IsFrequencyType(int nType)
{
    // These types get FrequencyStep after the plain one-unit step has moved m_nPos.
    return nType == NUM_TYPE_INT || nType == NUM_TYPE_FREQ_HZ || nType == NUM_TYPE_FREQ_HZ_20K;
}

// Down retraces up: 21, 16, 11, 10, 9 (from 11 by five would skip to 6,
// and 10 could then only be reached from below).
int RatioStep(int nOld, int nDelta)
{
    // Up from 10 gives 11 and up from 11 gives 16; down from 16 gives 11 and down from 11 gives
    // 10.
    if (nDelta > 0)
        return nOld <= 10 ? nOld + 1 : nOld + 5;
    // Values of 0 and below also step down by 5, for example 0 to -5; the caller clamps to the
    // range.
    if (nDelta < 0)
        return nOld >= 1 && nOld <= 11 ? nOld - 1 : nOld - 5;
    return nOld;
}

} // namespace

BEGIN_MESSAGE_MAP(CNumSpin, CSpinButtonCtrl)
    ON_NOTIFY_REFLECT(UDN_DELTAPOS, OnDeltaPos)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_TIMER()
END_MESSAGE_MAP()

CNumSpin::~CNumSpin()
{
    // The notify timer is started only by a mouse press, which needs a window, so it is killed
    // only when one exists.
    if (m_hWnd)
        GetControlClock().KillTimer(this, TIMER_SPIN_NOTIFY);
}

CWnd* CNumSpin::SetBuddy(CWnd* pWndBuddy)
{
    return CSpinButtonCtrl::SetBuddy(pWndBuddy);
}

CWnd* CNumSpin::GetBuddy() const
{
    return CSpinButtonCtrl::GetBuddy();
}

CNumEdit* CNumSpin::Buddy() const
{
    CWnd* pBuddy = GetBuddy();
    // A null result when there is no buddy, or when its window is not a permanently attached
    // CNumEdit object.
    return pBuddy ? dynamic_cast<CNumEdit*>(CWnd::FromHandlePermanent(pBuddy->m_hWnd)) : nullptr;
}

void CNumSpin::GetRange32(int& nLower, int& nUpper) const
{
    CSpinButtonCtrl::GetRange32(nLower, nUpper);
}

void CNumSpin::SetRange(int nMin, int nMax)
{
    m_nMin = nMin;
    m_nMax = nMax;
    // The position restarts at the minimum, as the buddy's value does in its own SetRange.
    m_nPos = nMin;
    if (CNumEdit* pBuddy = Buddy()) {
        pBuddy->SetRange(nMin, nMax);
        // The stepping rule follows the edit's type, so ratio and frequency edits step by their
        // own rules without further setup.
        m_nType = pBuddy->GetType();
    }
    // The control's own 32-bit range matches m_nMin..m_nMax, so its internal position stays within
    // the same limits.
    CSpinButtonCtrl::SetRange32(nMin, nMax);
}

int CNumSpin::GetPos()
{
    if (CNumEdit* pBuddy = Buddy())
        m_nPos = pBuddy->GetValue();
    return m_nPos;
}

void CNumSpin::SetPos(int nPos)
{
    if (nPos < m_nMin || nPos > m_nMax) {
        if (g_nLanguage == 1)
            AfxMessageBox("设定Pos错误!", MB_OK, CAPTION_INFO_ZH);
        else
            AfxMessageBox("Set Pos Error!", MB_OK, g_nLanguage == 2 ? CAPTION_INFO_DE : CAPTION_INFO_EN);
        // The upper bound is at least m_nMin, which keeps std::clamp's low-not-above-high
        // precondition. With range 0..100, SetPos(120) shows the message and then stores 100.
        nPos = std::clamp(nPos, m_nMin, std::max(m_nMin, m_nMax));
    }
    m_nPos = nPos;
    if (CNumEdit* pBuddy = Buddy())
        pBuddy->SetValue(nPos);
}

void CNumSpin::SetPosClamped(int nPos)
{
    // With an ordered range, nPos already lies in range when it reaches SetPos, so no message
    // appears.
    SetPos(std::clamp(nPos, std::min(m_nMin, m_nMax), std::max(m_nMin, m_nMax)));
}

BOOL CNumSpin::IsPending() const
{
    CNumEdit* pBuddy = Buddy();
    return pBuddy ? pBuddy->IsPending() : FALSE;
}

int CNumSpin::GetBuddyType() const
{
    CNumEdit* pBuddy = Buddy();
    return pBuddy ? pBuddy->GetType() : 0;
}

int CNumSpin::GetDelayPos()
{
    if (CNumEdit* pBuddy = Buddy())
        m_nPos = pBuddy->GetDelayValue();
    return m_nPos;
}

void CNumSpin::NotifyParent()
{
    SendCommandToParent(*this);
}

void CNumSpin::FrequencyStep(CNumEdit& buddy)
{
    int nCurrent = buddy.GetValue();
    // Equal values mean the plain step changed nothing, for example at a range end, so there is no
    // grid move.
    if (m_nPos == nCurrent)
        return;
    // After a one-unit step, the index FreqToTableIndex gives is still that of the current grid
    // entry, so moving to i+1 or i-1 reaches the neighbouring entry.
    int i = FreqToTableIndex(m_nPos);
    if (m_nPos > nCurrent) {
        // The index is capped at the last table entry, and the value is then capped at m_nMax.
        m_nPos = static_cast<int>(g_freqTable[std::min(i + 1, FREQ_POINTS - 1)]);
        m_nPos = std::min(m_nPos, m_nMax);
    } else {
        // Entry 1 is the lowest a step down reaches; below entry 0 lies 0.
        m_nPos = static_cast<int>(FreqTableEntry(i == 1 ? 1 : i - 1));
        m_nPos = std::max(m_nPos, m_nMin);
    }
    // SetPos writes the grid value to the buddy; the caller writes it again afterwards.
    SetPos(m_nPos);
}

void CNumSpin::DelayStep(CNumEdit& buddy, int nOld, int nDelta)
{
    switch (buddy.GetType()) {
    // A millisecond edit takes the position unchanged. Centimetre and inch edits take the value
    // DelayStepCm or DelayStepInch derives from the old value and the delta. Other buddy types are
    // left unchanged.
    case NUM_TYPE_DELAY_MS:
        buddy.SetValue(m_nPos);
        break;
    case NUM_TYPE_DELAY_CM:
        m_nPos = DelayStepCm(nOld, nDelta);
        buddy.SetValue(m_nPos);
        break;
    case NUM_TYPE_DELAY_INCH:
        m_nPos = DelayStepInch(nOld, nDelta);
        buddy.SetValue(m_nPos);
        break;
    default:
        break;
    }
    NotifyParent();
    // Posted, so the parent receives the control id and the delta after the synchronous command
    // above.
    if (CWnd* pParent = GetParent())
        pParent->PostMessage(UM_SPIN_DELTA, static_cast<WPARAM>(GetDlgCtrlID()), static_cast<LPARAM>(nDelta));
}

void CNumSpin::OnDeltaPos(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    auto* pUpDown = reinterpret_cast<NMUPDOWN*>(pNMHDR);
    CNumEdit* pBuddy = Buddy();
    // Without a buddy, or with click notification off on the buddy, the arrow changes nothing
    // here.
    if (!pBuddy || !pBuddy->GetClickNotify())
        return;
    int nDelta = pUpDown->iDelta;
    // Pending typed text is read first, so the step starts from what the user typed rather than
    // from the last stepped value.
    int nOld = pBuddy->IsPending() ? GetPos() : m_nPos;
    int nNew = m_nType == NUM_TYPE_RATIO ? RatioStep(nOld, nDelta) : nOld + nDelta;
    nNew = std::clamp(nNew, m_nMin, std::max(m_nMin, m_nMax));
    // m_bChanged is set only when the clamped value really moves. It stays set until the timer or
    // the release reports it.
    if (nNew != m_nPos) {
        m_nPos = nNew;
        m_bChanged = TRUE;
    }
    if (IsFrequencyType(m_nType))
        FrequencyStep(*pBuddy);
    if (m_bHeld) {
        // The timer or the release tells the parent.
        pBuddy->SetValue(m_nPos);
        return;
    }
    // NUM_SPIN_DELAY is compared with m_nType, so a delay rule applies only after SetValueType has
    // chosen it.
    if (m_nType == NUM_SPIN_DELAY) {
        DelayStep(*pBuddy, nOld, nDelta);
        return;
    }
    pBuddy->SetValue(m_nPos);
    NotifyParent();
}

void CNumSpin::Step(int nDelta)
{
    CNumEdit* pBuddy = Buddy();
    if (!pBuddy)
        return;
    int nOld = GetPos();
    // m_nPos is resynced to the buddy first, so even a step blocked by the range writes the
    // buddy's own value back.
    m_nPos = nOld;
    int nNew = std::clamp(nOld + nDelta, m_nMin, std::max(m_nMin, m_nMax));
    if (nNew != nOld) {
        m_nPos = nNew;
        m_bChanged = TRUE;
    }
    if (m_bHeld)
        return;
    if (m_nType == NUM_SPIN_DELAY) {
        DelayStep(*pBuddy, nOld, nDelta);
        return;
    }
    pBuddy->SetValue(m_nPos);
    NotifyParent();
}

void CNumSpin::OnLButtonDown(UINT nFlags, CPoint point)
{
    // The timer and m_bHeld are set before the default handling, so any step the press itself
    // produces counts as held.
    GetControlClock().SetTimer(this, TIMER_SPIN_NOTIFY, static_cast<UINT>(m_nNotifyMs));
    m_bHeld = TRUE;
    CSpinButtonCtrl::OnLButtonDown(nFlags, point);
}

void CNumSpin::OnLButtonUp(UINT nFlags, CPoint point)
{
    m_bHeld = FALSE;
    GetControlClock().KillTimer(this, TIMER_SPIN_NOTIFY);
    // One report on release covers every step made since the last timer report.
    if (m_bChanged) {
        m_bChanged = FALSE;
        NotifyParent();
    }
    CSpinButtonCtrl::OnLButtonUp(nFlags, point);
}

void CNumSpin::OnTimer(UINT_PTR nIDEvent)
{
    // A tick reports only when a step happened since the last report, so holding an arrow at a
    // range end sends nothing.
    if (nIDEvent == TIMER_SPIN_NOTIFY && m_bChanged && GetParent()) {
        m_bChanged = FALSE;
        NotifyParent();
    }
    // The up-down's own auto-repeat runs in the default processing.
    CSpinButtonCtrl::OnTimer(nIDEvent);
}
