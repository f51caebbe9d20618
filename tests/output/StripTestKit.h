#pragma once
// The output page with its eight output strips, the page's posted messages
// recorded (the strips' own reports only recorded), a main view that
// records what the page asks of it, and the control clock faked.

#include "FakeOutputView.h"

#include "controls/ControlTestKit.h"
#include "model/KTV_Data.h"
#include "output/OutputDlg.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

class CStripPage : public COutputDlg {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // The messages of that number posted so far, taken out of the record.
    std::vector<RecordedMsg> Take(UINT message);
    std::vector<RecordedMsg> m_posted;

protected:
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()
};

// The strip's language look as the page's language pass gives it:
// background, link-button faces and badge by the output's key, phase look
// and input names.
void ApplyStripLanguage(COutRoute_Dlg& strip, int nLanguage);

class StripPageTest : public ::testing::Test {
protected:
    // Strips at the page's row (y 407) unless a test lays them out higher.
    void SetUp() override { Build(407); }
    void TearDown() override { g_pOutputView = nullptr; }
    void Build(int nStripTop);
    COutRoute_Dlg& Strip(int n) { return m_page.m_strip[n]; }
    // The strips in a language with a sample of levels, delays, mixes, a
    // muted and a phase-inverted output, for pictures.
    void ShowSampleStrips(int nLanguage);
    // Posted messages reach their windows.
    void Pump() { ::Pump(); }
    // Writes a picture of the window to TEST_OUTPUT_DIR (else the working
    // folder) for looking at it.
    static void Render(CWnd& wnd, const std::string& name);

    CFakeClock m_clock;
    // The main view the page asks for copies and frames.
    CFakeOutputView m_view;
    // The page's parameter set.
    std::unique_ptr<CKTV_Data> m_pData;
    CPaintedParent m_host;
    CStripPage m_page;
};
