#pragma once
// The main view's side of the device link: the window work the link asks
// for (connect button look, pop-up menus, link controls) and the routing of
// the link's messages, the connect commands and the device timer to
// CConnectionSetup. The view owns one and hands it its messages:
//
//     CVelmarViewLink m_link{*this};                 // member, after m_ioWorker
//     m_link.Start();                                // end of OnInitialUpdate
//     LRESULT WindowProc(UINT m, WPARAM w, LPARAM l) override
//     {
//         LRESULT r = 0;
//         if (m_link.OnViewMessage(m, w, l, &r))
//             return r;
//         return CFormView::WindowProc(m, w, l);
//     }
//     m_link.Stop();                                 // in ReleaseLinkResources

#include "link/ConnectionSetup.h"
#include "link/ILinkView.h"
#include "platform/core/WinTypes.h"

class CVelmarView;

// The view timer of the device arrival and removal check.
constexpr UINT_PTR TIMER_DEVICE_POLL = 7;
constexpr UINT DEVICE_POLL_PERIOD_MS = 1000;

class CVelmarViewLink : public ILinkView
{
public:
    explicit CVelmarViewLink(CVelmarView& view);

    // Points the link at the view's window and starts the device timer.
    void Start();
    void Stop();
    // TRUE when the message was the link's; *pResult is its answer.
    BOOL OnViewMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    CConnectionSetup& Setup() { return m_setup; }

    void UpdateLinkButton(int bConnected) override;
    void ShowPopupMenu(const std::vector<CLinkMenuItem>& items) override;
    void ResetLinkControls() override;
    void ShowProgress(int bFromDialog) override;
    void HideProgress() override;
    void ResetTransferProgress(int nRange) override;
    void StartTransferBars(int nRange) override;
    void ShowDefaultsProgress() override;
    void StepTransferBar() override;
    void EnableLoadDefaults(int bEnable) override;
    void RefreshAdvanced() override;
    void ShowWifiEndpoint() override;
    void KillDemoTimer() override;
    void ApplyPairAndLinkState() override;
    void ApplySystemSettings() override;
    void ShowCurrentPresetName() override;
    void SetSystemType(int nSource, int bSend) override;
    void SelectMappedChannel() override;
    int SelectAllPresetsFile() override;
    void SaveAllPresetsFile() override;

private:
    BOOL OnCommand(UINT nId);

    CVelmarView& m_view;
    CConnectionSetup m_setup;
};
