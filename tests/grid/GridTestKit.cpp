/*
 * Implements the grid test kit. The owner window records each WM_NOTIFY as a note and each
 * WM_COMMAND id until the test takes them. The test grid logs scroll codes, key downs and editor
 * end keys before passing every message on to CComboGridCtrl. Free functions attach, shape and
 * drive grids through the window procedure. GridTest pins the language and locale globals and a
 * registry file in SetUp, and restores them in TearDown, which also clears the held keys and pumps
 * leftover messages so they do not reach the next test.
 */
#include "GridTestKit.h"

#include "model/AppGlobals.h"
#include "platform/core/CodePage.h"
#include "platform/core/Registry.h"
#include "platform/gui/Menu.h"

#include <cstdlib>
#include <filesystem>
#include <ostream>

// Lets gtest print a note as {code, row, col} when a comparison of notes fails; the code is shown
// as a plain int.
void PrintTo(const GridNote& note, std::ostream* os)
{
    *os << "{" << static_cast<int>(note.code) << ", " << note.row << ", " << note.col << "}";
}

void CGridOwner::CreateAt(int cx, int cy)
{
    // The fixture's constructor and SetUp make the same call, so it must tolerate running more
    // than once.
    AfxEnsureGuiApplication();
    CreateEx(0, nullptr, "owner", WS_POPUP | WS_VISIBLE, 40, 40, cx, cy, nullptr, nullptr);
}

LRESULT CGridOwner::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NOTIFY) {
        // Every WM_NOTIFY reaching the owner is read as a GridNotify, so only the grid may send it
        // one; the base class never sees it.
        const auto* pNotify = reinterpret_cast<const GridNotify*>(lParam);
        m_notes.push_back({pNotify->hdr.code, pNotify->row, pNotify->col});
        return 0;
    }
    if (message == WM_COMMAND) {
        // The id comes from the low word, and the lParam goes to m_commandLParams at the same
        // index.
        m_commands.push_back(LOWORD(wParam));
        m_commandLParams.push_back(lParam);
        return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

std::vector<GridNote> CGridOwner::TakeNotes()
{
    // Hands back what was recorded and leaves the list empty, so the next call sees only later
    // notes.
    return std::exchange(m_notes, {});
}

std::vector<UINT> CGridOwner::TakeCommands()
{
    // Cleared together with the ids so the two vectors stay index-aligned.
    m_commandLParams.clear();
    return std::exchange(m_commands, {});
}

LRESULT CTestGrid::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_VSCROLL)
        m_vscrollCodes.push_back(LOWORD(wParam));
    if (message == WM_KEYDOWN)
        m_keyDowns.push_back(static_cast<UINT>(wParam));
    // Recorded before the base class handles the message; item.lParam of the end-edit info is the
    // key that ended the editor, and 0 when none did.
    if (message == WM_NOTIFY && reinterpret_cast<const NMHDR*>(lParam)->code == GVN_ENDLABELEDIT)
        m_endKeys.push_back(reinterpret_cast<const GridDispInfo*>(lParam)->item.lParam);
    return CComboGridCtrl::WindowProc(message, wParam, lParam);
}

void AttachGrid(CGridCtrl& grid, CWnd& owner, const CRect& rc, UINT nID)
{
    CWnd raw;
    ASSERT_TRUE(raw.Create("MFCGridCtrl", nullptr, WS_CHILD | WS_VISIBLE, rc, &owner, nID));
    // Detach clears raw's handle, so raw's destructor does not destroy the window, and the grid
    // object can subclass it.
    HWND h = raw.Detach();
    ASSERT_TRUE(grid.SubclassWindow(h));
}

void ShapeGrid(CGridCtrl& grid, int nRows, int nCols, int nFixedRows, int nFixedCols, int nRowHeight,
               const std::vector<int>& colWidths)
{
    grid.SetRowCount(nRows);
    grid.SetColumnCount(nCols);
    grid.SetFixedRowCount(nFixedRows);
    grid.SetFixedColumnCount(nFixedCols);
    for (int r = 0; r < nRows; ++r) {
        grid.SetRowHeight(r, nRowHeight);
        for (int c = 0; c < nCols; ++c) {
            CString s;
            s.Format("%d,%d", r, c);
            grid.SetItemText(r, c, s);
        }
    }
    // Extra widths are ignored and missing ones keep the default; {40, 100, 100} on 3 columns sets
    // all three.
    for (int c = 0; c < nCols && c < static_cast<int>(colWidths.size()); ++c)
        grid.SetColumnWidth(c, colWidths[static_cast<size_t>(c)]);
    // Scroll ranges are recomputed after all sizes change, then pending messages run so the grid
    // is laid out before the test acts.
    grid.ResetScrollBars();
    PumpGrid();
}

void DeliverMsg(CWnd& wnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Zero time and point; DispatchMessage runs the window procedure at once, so its effects are
    // visible on return.
    MSG msg{wnd.m_hWnd, message, wParam, lParam, 0, {0, 0}};
    ::DispatchMessage(&msg);
}

void PressKey(CWnd& wnd, UINT vk, bool bShift, bool bCtrl)
{
    // Modifiers are marked down for the whole press and released afterwards whatever the key did.
    AfxSetKeyDown(VK_SHIFT, bShift);
    AfxSetKeyDown(VK_CONTROL, bCtrl);
    // The handle is kept because the key down may destroy the window, for example an editor ending
    // on Escape.
    HWND hWnd = wnd.m_hWnd;
    DeliverMsg(wnd, WM_KEYDOWN, vk, 1);
    if (::IsWindow(hWnd))
        DeliverMsg(wnd, WM_KEYUP, vk, static_cast<LPARAM>(1u | (3u << 30)));
    AfxSetKeyDown(VK_SHIFT, false);
    AfxSetKeyDown(VK_CONTROL, false);
}

void PumpGrid()
{
    AfxPumpMessages();
}

CPoint CellCentre(const CGridCtrl& grid, int nRow, int nCol)
{
    CRect rc;
    // EXPECT rather than ASSERT lets the function still return a point; the failure names the
    // cell.
    EXPECT_TRUE(grid.GetCellRect(nRow, nCol, &rc)) << nRow << "," << nCol;
    return rc.CenterPoint();
}

COLORREF GridPixel(CWnd& wnd, int x, int y)
{
    // Pending paints are done before the pixel is read from the client DC.
    PumpGrid();
    wnd.UpdateWindow();
    CClientDC dc(&wnd);
    return dc.GetPixel(x, y);
}

CString PictureDir()
{
    const char* dir = std::getenv("TEST_OUTPUT_DIR");
    // Falls back to the current folder when the variable is unset.
    return dir ? dir : ".";
}

void GridTest::SetUp()
{
    AfxEnsureGuiApplication();
    // The error_code overloads report failure without throwing.
    std::error_code error;
    m_workDir = std::filesystem::current_path(error);
    m_nOldLanguage = g_nLanguage;
    m_nOldLcid = g_nSystemLcid;
    g_nLanguage = 0;
    g_nSystemLcid = static_cast<int>(LCID_ENGLISH_US);
    // A registry file in gtest's temporary folder is used for the test's duration and deleted in
    // TearDown.
    m_registry = std::filesystem::path(::testing::TempDir()) / "nerio-grid-registry.ini";
    SetRegistryFile(m_registry.c_str());
}

void GridTest::TearDown()
{
    AfxSetPopupMenuChooser(nullptr);
    AfxSetKeyDown(VK_SHIFT, false);
    AfxSetKeyDown(VK_CONTROL, false);
    // Pending messages still run under the test's settings, before the globals are given back.
    PumpGrid();
    g_nLanguage = m_nOldLanguage;
    g_nSystemLcid = m_nOldLcid;
    SetRegistryFile(nullptr);
    std::filesystem::remove(m_registry);
    // An accepted file dialog moves the working folder to the chosen file's
    // folder, which the test may have removed since.
    std::error_code error;
    std::filesystem::current_path(m_workDir, error);
}
