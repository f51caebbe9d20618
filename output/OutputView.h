#pragma once
// What the output page and its panels ask of the main view. The view lives
// in the shell, above this library: it implements this and registers itself
// in g_pOutputView while it exists.

class IOutputView {
public:
    // TRUE marks the master setup to be sent next while the link is up;
    // FALSE clears the mark.
    virtual void SetMasterSetupDirty(int bDirty) = 0;

protected:
    ~IOutputView() = default;
};

// The main view once built; null before and after.
extern IOutputView* g_pOutputView;
