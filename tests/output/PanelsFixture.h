#pragma once
// The output page with its master strip, delay-unit selector and distance
// panel, on a parameter set of eight outputs, with a main view that only
// records what it is asked and an application that records message boxes.

#include "../controls/ControlTestKit.h"

#include "model/AppGlobals.h"
#include "model/DataDefine.h"
#include "model/KTV_Data.h"
#include "model/KTV_OutData.h"
#include "output/OutputDlg.h"
#include "output/OutputView.h"
#include "platform/gui/App.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

class CFakeOutputView : public IOutputView {
public:
    void SetMasterSetupDirty(int bDirty) override { m_dirtyCalls.push_back(bDirty); }
    std::vector<int> m_dirtyCalls;
};

class CBoxRecordingApp : public CWinApp {
public:
    CBoxRecordingApp() : CWinApp("Nerio") {}
    int DoMessageBox(LPCTSTR lpszPrompt, UINT, UINT) override
    {
        m_boxes.emplace_back(lpszPrompt);
        return IDOK;
    }
    std::vector<std::string> m_boxes;
};

class PanelsFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterOutputPage();
        g_pOutputView = &m_view;
        m_parent.m_crBack = RGB(11, 13, 17);
        m_parent.CreateAt(0, 0, 1200, 661);
        m_page = std::make_unique<COutputDlg>();
        ASSERT_TRUE(m_page->Create(&m_parent));
        m_page->MoveWindow(0, 0, 1200, 661);
        m_page->AttachData(&m_data);
        m_page->SetLanguageSkin();
        m_page->ShowWindow(SW_SHOW);
        m_page->RefreshPage();
        Pump();
        m_page->m_standInCalls.clear();
    }
    void TearDown() override
    {
        m_page.reset();
        Pump();
    }

    CGainDlg& Strip() { return m_page->m_gainDlg; }
    CDELAC& Selector() { return m_page->m_delayUnitDlg; }
    CCarDlg& Car() { return m_page->m_carDlg; }
    CKTV_OutData& Out(int n) { return *m_data.GetOutput(n); }
    std::vector<CString>& Calls() { return m_page->m_standInCalls; }
    // Stand-in calls with the name.
    std::vector<CString> CallsOf(LPCTSTR lpszName)
    {
        std::vector<CString> out;
        for (const CString& s : Calls())
            if (s.Find(CString(lpszName) + " ") == 0 || s == lpszName)
                out.push_back(s);
        return out;
    }
    static CString TextOf(CWnd& wnd)
    {
        CString s;
        wnd.GetWindowText(s);
        return s;
    }
    // A click as the button's window tells its dialog.
    static void Click(CDialog& dlg, UINT nID) { dlg.SendMessage(WM_COMMAND, MAKEWPARAM(nID, BN_CLICKED), 0); }
    // Marks lit on the car, as a string of 0 and 1 for outputs 0..7.
    std::string LitMarks()
    {
        std::string s;
        for (CBitButton& mark : Car().m_btnSpeaker)
            s += mark.GetCheck() ? '1' : '0';
        return s;
    }

    CBoxRecordingApp m_app;
    CFakeOutputView m_view;
    CKTV_Data m_data;
    CPaintedParent m_parent;
    std::unique_ptr<COutputDlg> m_page;
};
