#pragma once
// A report list whose cells may each have their own text and background
// colours, set per cell or per row, and whose column dividers cannot be
// dragged. Nothing uses it yet.

#include "platform/gui/ListView.h"

#include <vector>

struct ColorListEntry {
    int item = -1;
    int subitem = -1;
    COLORREF text;
    COLORREF back;
    ColorListEntry();
};

class CColorListCtrl : public CListCtrl {
    DECLARE_DYNAMIC(CColorListCtrl)
public:
    // One entry per cell: a second call for a cell replaces its colours.
    void SetItemColor(int nItem, int nSubItem, COLORREF crText, COLORREF crBack);
    // Every column the header has.
    void SetRowColor(int nItem, COLORREF crText, COLORREF crBack);
    void ClearColors();
    BOOL DeleteAllItems();
    // The row's colours go, and the colours of later rows move up with them.
    BOOL DeleteItem(int nItem);

    std::vector<ColorListEntry> m_colors;

protected:
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    afx_msg void OnCustomDraw(NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

    void Repaint();
};
