#pragma once
// The spin beside a numeric edit (its buddy): steps the edit's raw value.
// Frequencies step along the 1/24-octave grid, delays by the unit the edit
// shows, compression ratios by 1 up to 10 and by 5 above. While an arrow is
// held with the mouse the edit follows every step but the parent hears of
// the change at most every 400 ms and once more on release.

#include "platform/gui/Controls.h"

class CNumEdit;

// Stepping rule of delay spins, whatever unit their edit shows.
constexpr int NUM_SPIN_DELAY = 2;

class CNumSpin : public CSpinButtonCtrl {
    DECLARE_DYNAMIC(CNumSpin)
public:
    CNumSpin() = default;
    ~CNumSpin() override;

    virtual CWnd* SetBuddy(CWnd* pWndBuddy);
    virtual CWnd* GetBuddy() const;
    virtual void GetRange32(int& nLower, int& nUpper) const;
    // Also the buddy's range (its value goes to the minimum) and stepping
    // rule; call SetValueType afterwards to change the rule.
    virtual void SetRange(int nMin, int nMax);
    // The buddy's value, typed text taken first.
    virtual int GetPos();
    // Out of range: a message box, then the nearest end.
    virtual void SetPos(int nPos);
    // The position held to the range first: a value from the unit or a
    // file shows at the range's end without the range message.
    void SetPosClamped(int nPos);
    virtual BOOL IsPending() const;
    void SetValueType(int nType) { m_nType = nType; }
    int GetValueType() const { return m_nType; }
    int GetBuddyType() const;
    int GetDelayPos();
    void SetUserData(int n) { m_nUserData = n; }
    int GetUserData() const { return m_nUserData; }
    // One step as an arrow click makes it (the skinned spin button's).
    void Step(int nDelta);

protected:
    CNumEdit* Buddy() const;
    void NotifyParent();
    // Moves m_nPos to the grid entry after (or before) the nearest one.
    void FrequencyStep(CNumEdit& buddy);
    // Steps by the unit the buddy shows; tells the parent the step.
    void DelayStep(CNumEdit& buddy, int nOld, int nDelta);

    afx_msg void OnDeltaPos(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    DECLARE_MESSAGE_MAP()

    int m_nPos = 0;
    int m_nMin = 0;
    int m_nMax = 0;
    int m_nNotifyMs = 400;
    BOOL m_bHeld = FALSE;
    BOOL m_bChanged = FALSE;
    int m_nType = 0;
    int m_nUserData = -1;
};
