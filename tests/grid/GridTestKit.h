#pragma once
// Helpers of the grid tests: an owner window that records what the grid
// tells it, a grid whose inner state the tests may read, grids of known
// sizes attached as a dialog template attaches them, and input as the
// message loop delivers it (real Qt input comes from QtInput.h).

#include "QtInput.h"

#include "grid/ComboGridCtrl.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

struct GridNote {
    UINT code;
    int row;
    int col;
    bool operator==(const GridNote& o) const { return code == o.code && row == o.row && col == o.col; }
};
void PrintTo(const GridNote& note, std::ostream* os);

// A top-level window owning the grid: records the grid's WM_NOTIFY codes
// with their cells and the commands it receives, in order.
class CGridOwner : public CWnd {
public:
    void CreateAt(int cx, int cy);
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    std::vector<GridNote> TakeNotes();
    std::vector<UINT> TakeCommands();

    std::vector<GridNote> m_notes;
    std::vector<UINT> m_commands;
    std::vector<LPARAM> m_commandLParams;
};

// The grid with its inner state readable, recording the scroll codes, the
// keys sent to it and the ending keys its editors report.
class CTestGrid : public CComboGridCtrl {
public:
    int MouseMode() const { return m_nMouseMode; }
    int Margin() const { return m_nMargin; }
    int DefCellHeight() const { return m_nDefCellHeight; }
    int DefCellWidth() const { return m_nDefCellWidth; }
    int VScrollMax() const { return m_nVScrollMax; }
    int HScrollMax() const { return m_nHScrollMax; }
    BOOL GetModifiedFlag() const { return m_bModified; }
    int SelectedCount() const { return static_cast<int>(m_selectedCells.GetCount()); }
    const LOGFONT& LogFont() const { return m_logFont; }
    CMenu& PresetMenu() { return m_menuPreset; }
    CTitleTip& TitleTip() { return m_titleTip; }
    void SetListMode(BOOL b) { m_bListMode = b; }
    void SetWheelScrollLines(int n) { m_nWheelScrollLines = n; }
    void KeepSelection(const CCellID& cell) { m_prevSelectedCells.SetAt(GridCellKey(cell.row, cell.col), cell); }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    std::vector<int> m_vscrollCodes;
    std::vector<UINT> m_keyDowns;
    std::vector<LPARAM> m_endKeys;
};

// Attaches the grid to a new child window of class "MFCGridCtrl" at rc,
// as DDX_GridControl does with a dialog's custom control.
void AttachGrid(CGridCtrl& grid, CWnd& owner, const CRect& rc, UINT nID = 2724);

// Counts and sizes in one go; every cell gets the text "r,c".
void ShapeGrid(CGridCtrl& grid, int nRows, int nCols, int nFixedRows, int nFixedCols, int nRowHeight,
               const std::vector<int>& colWidths);

// Input through the message loop's dispatch (pre-translation first).
void DeliverMsg(CWnd& wnd, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
// A key as the keyboard makes it: down (with its characters) and up, with
// Shift or Ctrl held meanwhile.
void PressKey(CWnd& wnd, UINT vk, bool bShift = false, bool bCtrl = false);
void PumpGrid();

// The centre of a cell in client coordinates.
CPoint CellCentre(const CGridCtrl& grid, int nRow, int nCol);
COLORREF GridPixel(CWnd& wnd, int x, int y);
// Where the test writes pictures to look at.
CString PictureDir();

// Every test starts from these globals and gives them back.
class GridTest : public ::testing::Test {
protected:
    // Before the fixture's grids are built: they load the arrow cursor.
    GridTest() { AfxEnsureGuiApplication(); }
    void SetUp() override;
    void TearDown() override;
    int m_nOldLanguage = 0;
    int m_nOldLcid = 0;
    std::filesystem::path m_registry;
    std::filesystem::path m_workDir;
};
