#pragma once
// What the input pages ask of the main view, which lives in the shell above
// this library: it implements this and hands itself to the dialogs that
// need it.

class IInputView {
public:
    // The system write of an item (2 input setup, 5 master setup), queued at
    // once while the link is up; nothing without it.
    virtual void SendCommand(int nItem, int nArgument) = 0;
    // TRUE marks the master setup to be sent next while the link is up.
    virtual void SetMasterSetupDirty(int bDirty) = 0;
    // While linked: the input's whole block sent between a mute and an
    // unmute (the second argument has no effect). Only the input page asks
    // for these two, so views that serve other pages need not.
    virtual void SendInputBlock(int, int) {}
    // The input's 31 bands back to their defaults; while linked the block
    // is sent as SendInputBlock does.
    virtual void ResetInputEq(int) {}
    // The view's Hi-Level mixing button and flag show the state.
    virtual void ShowHiLevelMixing(int bOn) = 0;

    // TRUE marks the input setup to be sent next while the link is up.
    virtual void SetInputSetupDirty(int /*bDirty*/) {}
    // The input page shows the source again.
    virtual void RefreshInputPage() {}
    // The auxiliary EQ-curve display setting; setting it saves it and
    // redraws the output page's graph.
    virtual int GetLineSet() const { return 0; }
    virtual void SetLineSet(int /*nLineSet*/) {}

protected:
    ~IInputView() = default;
};
