#pragma once
// The numeric entry field of every page. It holds one raw device value (a
// count of samples, tenths of a decibel, hertz, a table index) and shows it
// in the unit its value type gives, in the interface language; typed text
// becomes a raw value again when the field loses the focus (a commit, told
// to the parent by WM_COMMAND) or when the page reads it (a silent parse).
// Pages only ever give and take raw values.

#include "controls/SpinBtn.h"
#include "platform/gui/Controls.h"

#include <optional>
#include <vector>

class CBitmapSlider;
class CNumSpin;
struct NumEditState;

// Value types: each fixes formula, format, unit and off texts of a kind of
// parameter. Codes 34..37 and 39 exist but leave the text alone.
constexpr int NUM_TYPE_DELAY_MS = 0;
constexpr int NUM_TYPE_DELAY_CM = 1;
constexpr int NUM_TYPE_DELAY_INCH = 2;
constexpr int NUM_TYPE_CENTERED = 3;
constexpr int NUM_TYPE_INT = 4;
constexpr int NUM_TYPE_TIME_MS = 5;
constexpr int NUM_TYPE_INT_UNIT = 6;
constexpr int NUM_TYPE_BANDWIDTH = 7;
constexpr int NUM_TYPE_FREQ_HZ = 8;
constexpr int NUM_TYPE_FREQ_HZ_20K = 9;
constexpr int NUM_TYPE_DB = 10;
constexpr int NUM_TYPE_Q = 11;
constexpr int NUM_TYPE_TEMPERATURE = 12;
constexpr int NUM_TYPE_PERCENT_SCALED = 13;
constexpr int NUM_TYPE_HUNDREDTHS = 14;
constexpr int NUM_TYPE_COUNT = 15;
constexpr int NUM_TYPE_LONG_DELAY = 16;
constexpr int NUM_TYPE_DISTANCE_CM = 17;
constexpr int NUM_TYPE_DISTANCE_FT = 18;
constexpr int NUM_TYPE_DELAY_MS_60 = 19;
constexpr int NUM_TYPE_SCALED_INT = 20;
constexpr int NUM_TYPE_TENTHS = 21;
constexpr int NUM_TYPE_DOUBLED = 22;
constexpr int NUM_TYPE_DBU_OFF_ZERO = 23;
constexpr int NUM_TYPE_DBU = 24;
constexpr int NUM_TYPE_DB_OFF_MIN = 25;
constexpr int NUM_TYPE_DB_INT = 26;
constexpr int NUM_TYPE_SCALED_DB = 27;
constexpr int NUM_TYPE_FREQ_LOW = 28;
constexpr int NUM_TYPE_FREQ_HIGH = 29;
constexpr int NUM_TYPE_DBU_OFF_MAX = 30;
constexpr int NUM_TYPE_BALANCE = 31;
constexpr int NUM_TYPE_VPP = 32;
constexpr int NUM_TYPE_PERCENT = 33;
constexpr int NUM_TYPE_DB_INVERTED = 38;
constexpr int NUM_TYPE_RATIO = 40;

class CNumEdit : public CEdit {
    DECLARE_DYNAMIC(CNumEdit)
public:
    CNumEdit();
    ~CNumEdit() override;

    // Display (the text is right once the value has been set).
    void SetType(int nType, LPCTSTR lpszUnit = "");
    int GetType() const { return m_nType; }
    // Puts the value on the minimum without redrawing.
    void SetRange(int nMin, int nMax);
    // Values outside the range are ignored.
    void SetValue(int nValue);
    void SetStep(double dStep) { m_dStep = dStep; }
    void SetOffset(double dOffset) { m_dOffset = dOffset; }
    // Air temperature as degrees Celsius + 50 (75 = 25 °C).
    void SetTemperature(int nCode);
    virtual BOOL Redisplay();
    // After a language switch: the delay types reformat, the others swap an
    // off text ("OFF" / "关闭").
    void RefreshLanguage();
    // The text of the current value; types 26, 32, 33 and 38 first move the
    // value into their range. Nothing for the types that keep their text.
    std::optional<CString> FormatValue();
    // What a Q field shows for a bandwidth index.
    static CString QText(int nIndex);

    // Entry
    BOOL IsPending() const { return m_bPending; }
    void SetPending(BOOL bPending) { m_bPending = bPending; }
    // The raw value, after taking typed text that is still pending.
    int GetValue();
    // The delay types commit pending text first (text rewritten, page told).
    int GetDelayValue();
    void SetHighlight(BOOL bHighlight);
    void SetBuddySlider(CBitmapSlider* pSlider) { m_pBuddySlider = pSlider; }
    BOOL GetClickNotify() const { return m_bClickNotify; }
    // TRUE while the parent handles the notice of a click into the field,
    // which enters nothing: the value is the one shown.
    BOOL IsClickNotice() const { return m_bClickNotice; }
    void SetClickNotify(BOOL bNotify) { m_bClickNotify = bNotify; }
    // The embedded skinned spin button: a hidden child over the edit, shown
    // while the edit is read-only, showing the edit's text.
    void CreateSpinButton(UINT nID);
    void SetSpinBuddy(UINT nSpinID, CNumSpin* pSpin);
    CSpinBtn& GetSpinButton() { return m_spinButton; }
    virtual BOOL ShowWindow(int nCmdShow);
    virtual BOOL EnableWindow(BOOL bEnable = TRUE);
    virtual BOOL SetReadOnly(BOOL bReadOnly = TRUE);
    // Adds to the value within the range, shows it and tells the parent.
    void StepValue(int nDelta);

    // Set directly by owners: committed delays of types 0, 19 and 1 are not
    // told to the parent (the distance panel's edits).
    BOOL m_bNoCommitNotify = FALSE;

protected:
    // Commit on focus loss: the typed text becomes the value, is shown in
    // the type's format and told to the parent.
    void Commit();
    // Typed text as a raw value. A commit limits what is out of range, the
    // silent parse of GetValue refuses most of it; nothing when the type
    // has no such parse or the text stops it.
    std::optional<int> ParseTyped(const CString& strText, bool bCommit) const;
    // Text that is no number in the field's own format, for a type that
    // reads typed text: a typo must never become a value.
    bool RefusesText(const CString& strText) const;
    // Unit texts the field may show after its number, in either language.
    std::vector<CString> UnitTexts() const;
    // What the value type's rules see of the field.
    NumEditState State() const;
    // Typed text given up: the field shows its value again.
    void ShowValueAgain();
    void NotifyParent();
    // Invalidates the parent, with erasing, under the edit.
    void RepaintArea();
    // Air speeds of the delay and distance conversions, m/s.
    double SpeedOfSound() const;
    double SpeedOfSoundAlt() const;

    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnUpdate();
    afx_msg void OnSetFocusReflect();
    afx_msg HBRUSH CtlColor(CDC* pDC, UINT nCtlColor);
    DECLARE_MESSAGE_MAP()

    CBitmapSlider* m_pBuddySlider = nullptr;
    CSpinBtn m_spinButton;
    BOOL m_bSpinCreated = FALSE;
    int m_nValue = 0;
    int m_nType = 0;
    int m_nMax = 0;
    int m_nMin = 0;
    BOOL m_bPending = FALSE;
    double m_dStep = 0.0;
    double m_dOffset = 0.0;
    int m_nTempCode = 75;
    CString m_strUnit;
    CBrush m_brHighlight;
    COLORREF m_clrHighlight = RGB(137, 172, 209);
    BOOL m_bHighlight = FALSE;
    BOOL m_bShown = TRUE;
    BOOL m_bClickNotify = TRUE;
    BOOL m_bClickNotice = FALSE;
};
