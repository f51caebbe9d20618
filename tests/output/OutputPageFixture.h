#pragma once
// The output page on a parameter set of eight outputs, as the view builds
// it: the shared fonts made, the page created in a 1200 x 661 parent,
// skinned and refreshed; a main view that records what the page asks of it
// (FakeOutputView.h) and an application that records message boxes and
// answers them as told.

#include "../controls/ControlTestKit.h"
#include "FakeOutputView.h"

#include "controls/SharedFonts.h"
#include "model/AppGlobals.h"
#include "model/DataDefine.h"
#include "model/KTV_Data.h"
#include "model/KTV_OutData.h"
#include "output/OutputDlg.h"
#include "output/OutputView.h"
#include "platform/gui/App.h"
#include "support/MessageBoxRecorder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>


class OutputPageFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_fontArial14.CreateFont(14, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, FF_SWISS, "Arial");
        g_fontArial12.CreateFont(12, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, FF_SWISS, "Arial");
        RegisterOutputPage();
        g_pOutputView = &m_view;
        m_parent.m_crBack = RGB(11, 13, 17);
        m_parent.CreateAt(0, 0, 1200, 661);
        m_page = MakePage();
        ASSERT_TRUE(m_page->Create(&m_parent));
        m_page->MoveWindow(0, 0, 1200, 661);
        m_page->AttachData(&m_data);
        m_page->SetLanguageSkin();
        m_page->ShowWindow(SW_SHOW);
        m_page->RefreshPage();
        Pump();
        m_view.Clear();
    }
    // The page object the fixture builds; a test may record more of it.
    virtual std::unique_ptr<COutputDlg> MakePage() { return std::make_unique<COutputDlg>(); }

    void TearDown() override
    {
        m_page.reset();
        Pump();
        g_pOutputView = nullptr;
        g_fontArial14.DeleteObject();
        g_fontArial12.DeleteObject();
    }

    // The language as the view switches it: the page re-skinned, then the
    // whole window repainted.
    void SwitchLanguage(int nLanguage)
    {
        g_nLanguage = nLanguage;
        m_page->SetLanguageSkin();
        m_parent.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
        Pump();
    }

    CKTV_OutData& Out(int n) { return *m_data.GetOutput(n); }
    static CString TextOf(CWnd& wnd)
    {
        CString s;
        wnd.GetWindowText(s);
        return s;
    }
    // A click as the button's window tells its dialog.
    static void Click(CDialog& dlg, UINT nID) { dlg.SendMessage(WM_COMMAND, MAKEWPARAM(nID, BN_CLICKED), 0); }

    CMessageBoxRecorder m_app;
    CFakeOutputView m_view;
    CKTV_Data m_data;
    CPaintedParent m_parent;
    std::unique_ptr<COutputDlg> m_page;
};
