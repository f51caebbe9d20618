#pragma once
// A group box that paints itself: a frame of one or two pens (etched, single
// or double line) broken by a gap holding its caption in its own font and
// colour.

#include "platform/gui/Controls.h"

#include <memory>

// A font description: height in tenths of a point, weight, italic, face
// (cut to 31 bytes); stroke precision and proof quality.
class CSxLogFont : public LOGFONT {
public:
    CSxLogFont(LONG nPointHeight, LONG nWeight, BYTE bItalic, LPCTSTR lpszFaceName);
};

class CSxGroupBox : public CButton {
public:
    enum Alignment { ALIGN_LEFT = 0x100, ALIGN_RIGHT = 0x200, ALIGN_CENTER = 0x300 };
    enum FrameStyle { FRAME_ETCHED = 11, FRAME_DOUBLE = 12, FRAME_SINGLE = 0x8000 };

    CSxGroupBox();
    ~CSxGroupBox() override;

    void SetText(const CString& text, BOOL bRedraw = TRUE);
    // 0 takes the system shadow or highlight colour (so black cannot be chosen).
    void SetFrameColors(COLORREF crFirst, COLORREF crSecond, BOOL bRedraw = TRUE);
    void GetFrameColors(COLORREF& crFirst, COLORREF& crSecond) const;
    void SetTextColor(COLORREF cr, BOOL bRedraw = TRUE);
    // NULL: MS Sans Serif 8 pt.
    void SetCaptionFont(const LOGFONT* pLogFont = nullptr);
    // Anything but the three alignments gives left.
    void SetAlignment(int nAlignment);
    void SetMargins(int nMargin, int nCaptionRaise);
    // Anything but the three styles gives etched.
    void SetFrameStyle(int nStyle);
    // Reads the window again and repaints at once.
    void Refresh();

    const CRect& GetFrameRect() const { return m_rcFrame; }
    int GetAlignment() const { return m_nAlignment; }
    int GetFrameStyle() const { return m_nFrameStyle; }

protected:
    void PreSubclassWindow() override;
    afx_msg void OnPaint();
    afx_msg HBRUSH CtlColor(CDC* pDC, UINT nCtlColor);
    DECLARE_MESSAGE_MAP()

protected:
    COLORREF m_crShadow;
    COLORREF m_crHighlight;
    COLORREF m_crShadowDisabled;
    COLORREF m_crHighlightDisabled;
    BYTE m_bNoCaption = 0;
    int m_nLineWidth = 1;
    COLORREF m_crText = RGB(0, 0, 0);
    std::unique_ptr<CFont> m_pFont;
    CString m_strText;
    int m_nAlignment = ALIGN_LEFT;
    int m_nMargin = 8;
    int m_nCaptionRaise = 0;
    int m_nFrameStyle = FRAME_ETCHED;
    CRect m_rcFrame;
};
