#pragma once
// A level shown as a row of twelve LED segments: nine green level segments
// lit from the left and three flag segments (yellow, orange, red). The
// owner sets one int of flags; the lamp repaints only when a segment changes.

#include "platform/gui/Controls.h"

class CSLamp : public CStatic {
public:
    static constexpr int SEGMENTS = 12;

    CSLamp();
    // Takes the client rectangle; once the window exists, before painting.
    void InitLayout();
    // Bits 0x40, 0x20, 0x10: flag segments 9, 10, 11. Low four bits n: level
    // segments 0..n-1 lit for n up to 9; 10..15 leave them as they are.
    void SetLevel(int nFlags);
    // Every segment unlit, repainted at once.
    void Reset();

    BOOL IsSegmentLit(int i) const { return m_abShown[i]; }

protected:
    void Paint(CDC& dc);
    void PaintNow();
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()

protected:
    CRect m_rcSeg;
    CRect m_rcClient;
    CSize m_sizeSeg;
    BYTE m_abOn[SEGMENTS];
    BYTE m_abShown[SEGMENTS];
    BOOL m_bDirty = TRUE;
};
