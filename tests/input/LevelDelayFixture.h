#pragma once
// The level-and-delay page opened as its owner would: a child of a shown
// window, bound to the fixture's parameter set and a view that records what
// the page asks of it, then skinned and refreshed.

#include "InputTestKit.h"

#include "input/InputView.h"
#include "input/Level_Delay_Dlg.h"
#include "link/LinkGlobals.h"
#include "model/SpeakerTypes.h"

#include <array>
#include <memory>
#include <vector>

class CLevelDelayView : public IInputView {
public:
    void SendCommand(int nItem, int) override
    {
        m_sent.push_back(nItem);
        m_bLocked = m_bLocked && g_sendLock.IsHeldByCurrentThread();
    }
    void SetMasterSetupDirty(int bDirty) override
    {
        m_dirty.push_back(bDirty);
        m_bLocked = m_bLocked && g_sendLock.IsHeldByCurrentThread();
    }
    void ShowHiLevelMixing(int) override {}
    std::vector<int> m_sent;
    std::vector<int> m_dirty;
    bool m_bLocked = true;
};

// Speaker types of outputs 0..7.
using SpeakerSet = std::array<int, 8>;
// Front left tweeter and woofer, front right tweeter and woofer, centre
// tweeter and woofer, a subwoofer, and an output without a speaker.
constexpr SpeakerSet TYPICAL_SPEAKERS{1, 3, 7, 9, 19, 20, 24, 0};

class LevelDelayFixture : public InputPageFixture {
protected:
    void SetUp() override
    {
        InputPageFixture::SetUp();
        m_host.CreateAt(0, 0, 1300, 700);
    }
    void TearDown() override
    {
        Close();
        InputPageFixture::TearDown();
    }
    static void SetSpeakers(const SpeakerSet& types)
    {
        for (int k = 0; k < 8; ++k)
            g_speakerTypeTable[SPEAKER_TABLE_OUTPUTS + k] = static_cast<BYTE>(types[static_cast<size_t>(k)]);
        g_speakerGroups.Build();
    }
    void Open(const SpeakerSet& types = TYPICAL_SPEAKERS)
    {
        SetSpeakers(types);
        m_pPage = std::make_unique<CLevel_Delay_Dlg>(&m_host);
        m_pPage->m_pView = &m_fakeView;
        m_pPage->m_pKtvData = &m_data;
        ASSERT_TRUE(m_pPage->Create(IDD_LEVEL_DELAY, &m_host));
        m_pPage->ShowWindow(SW_SHOW);
        m_pPage->SetLanguageSkin();
        m_pPage->RefreshPage();
        Pump();
    }
    void Close() { DestroyDialog(m_pPage); }
    CLevel_Delay_Dlg& Page() { return *m_pPage; }
    void Command(UINT nID) { m_pPage->SendMessage(WM_COMMAND, MAKEWPARAM(nID, BN_CLICKED), 0); }
    // A typed value committed as the focus leaves the edit.
    void Type(CNumEdit& edit, const char* text)
    {
        TypeInto(edit, text);
        m_pPage->SetFocus();
        Pump();
    }
    bool Visible(CWnd& wnd) const { return (wnd.GetStyle() & WS_VISIBLE) != 0; }

    CRecordingParent m_host;
    CLevelDelayView m_fakeView;
    std::unique_ptr<CLevel_Delay_Dlg> m_pPage;
};
