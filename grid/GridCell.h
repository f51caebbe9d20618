#pragma once
// The grid's cell addresses, cells, rows and item records, with the state
// bits, item masks and notification codes its owner sees.

#include "platform/core/CString.h"
#include "platform/core/Object.h"
#include "platform/gui/WinGdi.h"

#include <vector>

// A cell address; (-1, -1) is no cell.
class CCellID {
public:
    int row;
    int col;

    explicit CCellID(int nRow = -1, int nCol = -1) : row(nRow), col(nCol) {}
    bool operator==(const CCellID& rhs) const { return row == rhs.row && col == rhs.col; }
    bool operator!=(const CCellID& rhs) const { return !(*this == rhs); }
};

// Inclusive rows and columns.
class CCellRange {
public:
    explicit CCellRange(int nMinRow = -1, int nMinCol = -1, int nMaxRow = -1, int nMaxCol = -1)
    {
        Set(nMinRow, nMinCol, nMaxRow, nMaxCol);
    }

    void Set(int nMinRow, int nMinCol, int nMaxRow, int nMaxCol)
    {
        m_nMinRow = nMinRow;
        m_nMinCol = nMinCol;
        m_nMaxRow = nMaxRow;
        m_nMaxCol = nMaxCol;
    }
    int GetMinRow() const { return m_nMinRow; }
    int GetMinCol() const { return m_nMinCol; }
    int GetMaxRow() const { return m_nMaxRow; }
    int GetMaxCol() const { return m_nMaxCol; }
    void SetMinRow(int n) { m_nMinRow = n; }
    void SetMinCol(int n) { m_nMinCol = n; }
    void SetMaxRow(int n) { m_nMaxRow = n; }
    void SetMaxCol(int n) { m_nMaxCol = n; }
    int Count() const { return (m_nMaxRow - m_nMinRow + 1) * (m_nMaxCol - m_nMinCol + 1); }
    CCellID GetTopLeft() const { return CCellID(m_nMinRow, m_nMinCol); }
    // May come out empty (a minimum above its maximum).
    CCellRange Intersect(const CCellRange& rhs) const;
    bool operator==(const CCellRange& rhs) const
    {
        return m_nMinRow == rhs.m_nMinRow && m_nMinCol == rhs.m_nMinCol && m_nMaxRow == rhs.m_nMaxRow &&
               m_nMaxCol == rhs.m_nMaxCol;
    }

private:
    int m_nMinRow;
    int m_nMinCol;
    int m_nMaxRow;
    int m_nMaxCol;
};

// Cell state bits.
constexpr UINT GVIS_FOCUSED = 0x01;
constexpr UINT GVIS_SELECTED = 0x02;
constexpr UINT GVIS_DROPHILITED = 0x04;
constexpr UINT GVIS_READONLY = 0x08;
constexpr UINT GVIS_MODIFIED = 0x20;

// GridItem fields selected by its mask.
constexpr UINT GVIM_TEXT = 0x01;
constexpr UINT GVIM_IMAGE = 0x02;
constexpr UINT GVIM_PARAM = 0x04;
constexpr UINT GVIM_STATE = 0x08;
constexpr UINT GVIM_BKCLR = 0x10;
constexpr UINT GVIM_FGCLR = 0x20;
constexpr UINT GVIM_FORMAT = 0x40;
constexpr UINT GVIM_FONT = 0x80;

// Search flags of GetNextItem: the state bits, then the directions.
constexpr int GVNI_FOCUSED = 0x01;
constexpr int GVNI_SELECTED = 0x02;
constexpr int GVNI_DROPHILITED = 0x04;
constexpr int GVNI_READONLY = 0x08;
constexpr int GVNI_MODIFIED = 0x20;
constexpr int GVNI_ABOVE = 0x100;
constexpr int GVNI_BELOW = 0x200;
constexpr int GVNI_TOLEFT = 0x400;
constexpr int GVNI_TORIGHT = 0x800;

// Notification codes to the owner (WM_NOTIFY with a GridNotify).
constexpr UINT GVN_SELCHANGING = 0u - 100u;
constexpr UINT GVN_SELCHANGED = 0u - 101u;
constexpr UINT GVN_DELETEITEM = 0u - 103u;
constexpr UINT GVN_BEGINLABELEDIT = 0u - 105u;
constexpr UINT GVN_ENDLABELEDIT = 0u - 106u;
constexpr UINT GVN_BEGINDRAG = 0u - 109u;

// The in-place editors' control id.
constexpr UINT IDC_INPLACE_CONTROL = 8;

// Several properties of one cell, selected by mask.
struct GridItem {
    int row;
    int col;
    UINT mask;
    UINT state;
    UINT nFormat;
    CString strText;
    int iImage;
    COLORREF crBkClr;
    COLORREF crFgClr;
    LPARAM lParam;
    LOGFONT lfFont;
};

struct GridNotify {
    NMHDR hdr;
    int row;
    int col;
};

// How an in-place editor reports the end of an edit; row and column sit
// where GridNotify has them.
struct GridDispInfo {
    NMHDR hdr;
    GridItem item;
};

class CGridCell : public CObject {
public:
    ~CGridCell() override = default;

    UINT state = 0;
    UINT nFormat = 0;
    CString strText;
    // Written with the text by SetItemText; read only by GetItemTextCopy.
    CString strTextCopy;
    int iImage = -1;
    COLORREF crBkClr = CLR_DEFAULT;
    COLORREF crFgClr = CLR_DEFAULT;
    LOGFONT lfFont{};
    LPARAM lParam = 0;
};

// One row: a cell pointer per column, owned by the grid.
using CGridRow = std::vector<CGridCell*>;
