/*
 * Provides the base for the output strip tests. CStripPage records every message it receives from
 * WM_USER upward, swallows the strips' own reports instead of acting on them, and paints a flat
 * dark background. ApplyStripLanguage gives one strip the looks of a language.
 * StripPageTest::Build creates the page inside a painted host, attaches a fresh data set, moves
 * the eight strips and then clears both the record and the view, so each test starts from empty.
 * ShowSampleStrips and Render are meant to run only after Build.
 */
#include "StripTestKit.h"

#include "model/AppGlobals.h"
#include "model/DataDefine.h"
#include "pages/StripResources.h"
#include "platform/gui/Dc.h"

#include <cstdlib>

BEGIN_MESSAGE_MAP(CStripPage, COutputDlg)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

LRESULT CStripPage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Recording happens before the filter, so the strips' swallowed reports still appear in
    // m_posted.
    if (message >= WM_USER)
        m_posted.push_back({message, wParam, lParam});
    // The strips' reports are recorded, not acted on: these tests see the
    // strips alone.
    if (message >= UM_OUT_MUTE && message <= UM_OUT_MIX_BTR)
        return 0;
    return COutputDlg::WindowProc(message, wParam, lParam);
}

// Splits the record by message number. Matches are returned in their order, and the rest stay
// recorded in their order.
std::vector<RecordedMsg> CStripPage::Take(UINT message)
{
    std::vector<RecordedMsg> out, rest;
    for (const RecordedMsg& m : m_posted)
        (m.message == message ? out : rest).push_back(m);
    m_posted = rest;
    return out;
}

void CStripPage::OnPaint()
{
    CPaintDC dc(this);
    CRect rc;
    GetClientRect(&rc);
    // Fills with the host's dark colour. OnEraseBkgnd returning TRUE leaves all painting to this
    // fill.
    dc.FillSolidRect(&rc, RGB(15, 18, 23));
}

BOOL CStripPage::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

void ApplyStripLanguage(COutRoute_Dlg& strip, int nLanguage)
{
    // Language 1 selects the Chinese faces, language 2 the German faces, and any other value the
    // English faces.
    const LinkFaces& faces = nLanguage == 1   ? STRIP_LINK_FACES_ZH
                             : nLanguage == 2 ? STRIP_LINK_FACES_DE
                                              : STRIP_LINK_FACES_EN;
    strip.SetBackground(nLanguage == 1 ? IDB_STRIP_BACK_ZH : IDB_STRIP_BACK);
    strip.m_btnLink.SetBitmaps(faces.nPlain, faces.nPlain, faces.nPlain, faces.nLit, faces.nLitHover, faces.nPlain);
    const int nKey = g_outputLinkKey[strip.m_nOutput];
    const UINT* badges = nLanguage == 1 ? strip.m_groupBitmapZh : nLanguage == 2 ? strip.m_groupBitmapDe
                                                                                : strip.m_groupBitmapEn;
    // A key from 1 to 10 shows its badge at badges[key-1]; for example, key 4 uses badges[3]. Any
    // other key shows the plain face, and the button is left unchecked.
    strip.m_btnLink.SetCheckedBitmap(nKey >= 1 && nKey <= 10 ? badges[nKey - 1] : faces.nPlain);
    strip.m_btnLink.SetCheck(nKey >= 1 && nKey <= 10);
    strip.SetLanguage(nLanguage);
    strip.SetInputNames();
}

void StripPageTest::Build(int nStripTop)
{
    RegisterOutputPage();
    RegisterStripResources();
    // The view is set before the page is created and is cleared again in TearDown.
    g_pOutputView = &m_view;
    m_host.m_crBack = RGB(15, 18, 23);
    m_host.CreateAt(0, 0, 1000, nStripTop + 260);
    ASSERT_TRUE(m_page.Create(&m_host));
    // The fixture owns the data set, so it outlives the page that is attached to it.
    m_pData = std::make_unique<CKTV_Data>();
    m_page.AttachData(m_pData.get());
    m_page.MoveWindow(0, 0, 1000, nStripTop + 260);
    m_page.ShowWindow(SW_SHOW);
    // The page made its strips; they move where the test wants them.
    for (int i = 0; i < 8; ++i) {
        COutRoute_Dlg& s = m_page.m_strip[i];
        ASSERT_NE(s.GetSafeHwnd(), nullptr);
        // Strips are 119 px wide and 124 px apart: strip i starts at x 2+124i, so strip 7 starts
        // at 870.
        s.MoveWindow(2 + 124 * i, nStripTop, 119, 251);
        ApplyStripLanguage(s, g_nLanguage);
    }
    ::Pump();
    // Cleared after the pump, so messages from creation and layout never reach a test.
    m_page.m_posted.clear();
    m_view.Clear();
}

void StripPageTest::ShowSampleStrips(int nLanguage)
{
    g_nLanguage = nLanguage;
    for (int i = 0; i < 8; ++i) {
        COutRoute_Dlg& s = Strip(i);
        ApplyStripLanguage(s, nLanguage);
        // Levels fall from 600 to 110 in steps of 70, and delays rise by 48. Each strip mixes
        // inputs i%6 and 6+i%6; for example, strip 7 mixes inputs 1 and 7.
        s.SetLevel(600 - 70 * i);
        s.SetDelay(48 * i);
        s.SetMix(i % 6, TRUE);
        s.SetMix(6 + i % 6, TRUE);
        s.HighlightInputLabels(1);
    }
    Strip(4).SetMute(FALSE);
    Strip(5).SetPhase(TRUE);
}

void StripPageTest::Render(CWnd& wnd, const std::string& name)
{
    const char* dir = std::getenv("TEST_OUTPUT_DIR");
    const std::string path = std::string(dir ? dir : ".") + "/" + name;
    ::Pump();
    EXPECT_TRUE(wnd.RenderToImageFile(path.c_str())) << path;
}
