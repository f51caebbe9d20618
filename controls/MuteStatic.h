#pragma once
// A label that shows one of two texts ("On"/"OFF") on one of two fills;
// its parent switches it with SetOn on the click it is notified of.

#include "platform/gui/Controls.h"

class CMuteStatic : public CStatic {
public:
    CMuteStatic();
    ~CMuteStatic() override;

    void SetTextColors(COLORREF crOn, COLORREF crOff);
    void SetBkColors(COLORREF crOn, COLORREF crOff);
    void SetTexts(LPCTSTR lpszOn, LPCTSTR lpszOff);
    void SetOn(BOOL bOn);
    void SetFontHW(int nHeight, int nWeight);
    BOOL IsOn() const { return m_bOn; }
    void ResetTexts(int nMode);

protected:
    void PreSubclassWindow() override;
    void RedrawNow();

    afx_msg void OnPaint();
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    DECLARE_MESSAGE_MAP()

    COLORREF m_crBackOn = RGB(100, 105, 109);
    COLORREF m_crBackOff = RGB(200, 201, 205);
    COLORREF m_crTextOn = RGB(255, 255, 255);
    COLORREF m_crTextOff = RGB(255, 0, 0);
    CString m_strOn = "On";
    CString m_strOff = "OFF";
    BOOL m_bOn = TRUE;
    int m_nFontHeight = 16;
    int m_nFontWeight = 900;
    HCURSOR m_hHandCursor = nullptr;
    int m_nTextMode = 0;
};
