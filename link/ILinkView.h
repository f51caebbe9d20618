#pragma once
// What the link needs of the main view that only a window can do. The view
// implements it and forwards the link's messages to CConnectionSetup; the
// link never touches a window otherwise.

#include "platform/core/CString.h"
#include "platform/core/WinTypes.h"

#include <vector>

// One item of the connect button's pop-up menu.
struct CLinkMenuItem
{
    UINT nId;
    CString strText;
    bool operator==(const CLinkMenuItem&) const = default;
};

constexpr UINT ID_LINK_USB = 732;
constexpr UINT ID_LINK_NETWORK = 733;
constexpr UINT ID_PICK_USB_FIRST = 6600;
constexpr UINT ID_PICK_USB_LAST = 6700;

class ILinkView
{
public:
    // Connect button bitmaps and the blinking status caption.
    virtual void UpdateLinkButton(int bConnected) = 0;
    // Tracks a pop-up below the connect button; the chosen command comes back
    // as OnPickUsbDevice / OnLinkUsb / OnLinkNetwork.
    virtual void ShowPopupMenu(const std::vector<CLinkMenuItem>& items) = 0;
    // Transfer bar 1414 to 0, edit 1002 and preset-name button 2770 emptied.
    virtual void ResetLinkControls() = 0;
    // The progress window (bulk transfers).
    virtual void ShowProgress(int bFromDialog) = 0;
    virtual void HideProgress() = 0;
    // The progress window's bar only: range 0..nRange, position 0.
    virtual void ResetTransferProgress(int nRange) = 0;
    // The form's transfer bar and the window's bar: range 0..nRange, at 0.
    virtual void StartTransferBars(int nRange) = 0;
    // The window in its factory-default mode, shown for a dialog.
    virtual void ShowDefaultsProgress() = 0;
    // Moves the form's transfer bar 1414 on by one.
    virtual void StepTransferBar() = 0;
    // The advanced settings dialog, when it exists.
    virtual void EnableLoadDefaults(int bEnable) = 0;
    virtual void RefreshAdvanced() = 0;
    virtual void ShowWifiEndpoint() = 0;
    // View timer 1 (the demo timer).
    virtual void KillDemoTimer() = 0;
    // Page refreshes after the unit's state arrived.
    virtual void ApplyPairAndLinkState() = 0;
    virtual void ApplySystemSettings() = 0;
    virtual void ShowCurrentPresetName() = 0;
    virtual void SetSystemType(int nSource, int bSend) = 0;
    virtual void SelectMappedChannel() = 0;
    // Asks for the all-presets file before its presets are read; 0 when
    // the user cancels.
    virtual int SelectAllPresetsFile() = 0;
    // Writes the all-presets file chosen before the read.
    virtual void SaveAllPresetsFile() = 0;

protected:
    ~ILinkView() = default;
};
