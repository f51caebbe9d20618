#pragma once
// The input page created as a child of a host window the size of its
// picture, bound to the fixture's parameter set and to a view that records
// what the page asks of it.

#include "InputTestKit.h"

#include "input/InPutDlg.h"
#include "input/InputView.h"
#include "link/LinkGlobals.h"
#include "model/DataDefine.h"
#include "model/Music_InData.h"

#include <array>
#include <vector>

class CRecordingInputView : public IInputView {
public:
    struct Sent {
        int nItem;
        bool bLocked;
        std::array<BYTE, 8> input;
        std::array<BYTE, 8> master;
    };
    void SendCommand(int nItem, int) override
    {
        Sent s{nItem, g_sendLock.IsHeldByCurrentThread() != FALSE, {}, {}};
        std::copy(g_inputSetup, g_inputSetup + 8, s.input.begin());
        std::copy(g_masterSetup, g_masterSetup + 8, s.master.begin());
        m_sent.push_back(s);
    }
    void SetMasterSetupDirty(int) override {}
    void ShowHiLevelMixing(int) override {}
    void SendInputBlock(int nInput, int) override { m_blocks.push_back(nInput); }
    void ResetInputEq(int nInput) override { m_resets.push_back(nInput); }
    std::vector<int> Items() const
    {
        std::vector<int> items;
        for (const Sent& s : m_sent)
            items.push_back(s.nItem);
        return items;
    }
    std::vector<Sent> m_sent;
    std::vector<int> m_blocks;
    std::vector<int> m_resets;
};

class InPutPageTest : public InputPageFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    CMusic_InData& Input(int n) { return *m_data.GetMusic(n); }
    CFilter& Band(int nBand) { return *Input(g_nSelectedInput).GetBand(nBand); }
    // Window rectangle of a control in the page's client coordinates.
    CRect PlaceOf(CWnd& wnd);
    // A click as a button gets it: WM_COMMAND with its id.
    void Click(UINT nID);
    int FocusId();

    CRecordingParent m_host;
    CInPutDlg m_page;
    CRecordingInputView m_fakeView;
};
