#include "ControlTestKit.h"

#include "controls/DialogBackground.h"
#include "controls/NumEdit.h"

#include <gtest/gtest.h>

namespace {

constexpr UINT IDC_FIELD = 1200;

// A page in one colour with a numeric field on it.
class CBrushedPage : public CRecordingParent {
public:
    CBrush m_brush;

protected:
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
    {
        return DialogBackgroundBrush(*this, m_brush, pDC, pWnd, nCtlColor);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CBrushedPage, CRecordingParent)
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

HBRUSH Ask(CWnd& page, UINT message, CWnd& about, CDC& dc)
{
    return reinterpret_cast<HBRUSH>(
        page.SendMessage(message, reinterpret_cast<WPARAM>(dc.m_hDC), reinterpret_cast<LPARAM>(about.m_hWnd)));
}

} // namespace

// The page's own background takes its brush; a field on it keeps its own
// colours, lit or not, and is never painted with the page's brush.
TEST(DialogBackground, ThePageGetsItsBrushAndItsControlsKeepTheirs)
{
    CBrushedPage page;
    page.m_brush.CreateSolidBrush(RGB(227, 228, 238));
    page.CreateAt(100, 100, 300, 120);
    CNumEdit field;
    CreateAttached(field, "EDIT", "", ES_AUTOHSCROLL, CRect(10, 10, 100, 28), &page, IDC_FIELD);
    CDC dc;
    dc.CreateCompatibleDC(nullptr);

    EXPECT_EQ(Ask(page, WM_CTLCOLORDLG, page, dc), static_cast<HBRUSH>(page.m_brush.GetSafeHandle()));

    EXPECT_EQ(Ask(page, WM_CTLCOLOREDIT, field, dc), static_cast<HBRUSH>(::GetStockObject(HOLLOW_BRUSH)));
    EXPECT_EQ(dc.GetTextColor(), RGB(255, 255, 255));

    field.SetHighlight(TRUE);
    const HBRUSH hLit = Ask(page, WM_CTLCOLOREDIT, field, dc);
    EXPECT_NE(hLit, static_cast<HBRUSH>(page.m_brush.GetSafeHandle()));
    EXPECT_NE(hLit, static_cast<HBRUSH>(::GetStockObject(HOLLOW_BRUSH)));
    EXPECT_EQ(dc.GetTextColor(), RGB(0, 0, 0));
    page.DestroyWindow();
}
