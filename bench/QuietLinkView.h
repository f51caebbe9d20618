/*
 * Implements every ILinkView callback with an empty body, so link code run by a benchmark can
 * notify its view without any window. SelectAllPresetsFile is the only member that returns a
 * value.
 */
#pragma once
// A view for the link benchmarks: it takes every call of the link and
// does nothing with it.

#include "link/ILinkView.h"

class CQuietView : public ILinkView {
public:
    void UpdateLinkButton(int) override {}
    void ShowPopupMenu(const std::vector<CLinkMenuItem>&) override {}
    void ResetLinkControls() override {}
    void ShowProgress(int) override {}
    void HideProgress() override {}
    void ResetTransferProgress(int) override {}
    void StartTransferBars(int) override {}
    void ShowDefaultsProgress() override {}
    void StepTransferBar() override {}
    void EnableLoadDefaults(int) override {}
    void RefreshAdvanced() override {}
    void ShowWifiEndpoint() override {}
    void KillDemoTimer() override {}
    void ApplyPairAndLinkState() override {}
    void ApplySystemSettings() override {}
    void ShowCurrentPresetName() override {}
    void SetSystemType(int, int) override {}
    void SelectMappedChannel() override {}
    // Always answers 0, so a caller asking which presets file to use takes whatever path 0 means
    // for it.
    int SelectAllPresetsFile() override { return 0; }
    void SaveAllPresetsFile() override {}
};
