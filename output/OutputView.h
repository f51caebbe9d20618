#pragma once
// What the output page and its panels ask of the main view. The view lives
// in the shell, above this library: it implements this and registers itself
// in g_pOutputView while it exists. Every operation that queues frames does
// so only while the view's link is up, holding g_sendLock (re-entrant, so
// the page may hold it around them).

#include "platform/core/WinTypes.h"

class CSendData;

// Posted to the view by the output page's hidden button 5689: show the
// third page.
constexpr UINT UM_SHOW_THIRD_PAGE = 0x52D;

class IOutputView {
public:
    // TRUE marks the master setup to be sent next while the link is up;
    // FALSE clears the mark.
    virtual void SetMasterSetupDirty(int bDirty) = 0;

    // Output n's level group switched off; the model keeps its on state.
    virtual void SendOutputOff(int nOutput) = 0;
    // Output n's whole block, its level group switched off before it and
    // restored after it.
    virtual void SendOutputBlock(int nOutput) = 0;
    virtual void SendOutputBlockLocked(int nOutput) = 0;
    // EQ, level, graphic-EQ mode, group 34 and limiter of a copied onto b,
    // and b's block queued; the second also gives a tweeter b a usable
    // high-pass, with the unit muted around the block.
    virtual void CopyOutputSettings(int nFrom, int nTo) = 0;
    virtual void CopyOutputSettingsForType(int nFrom, int nTo) = 0;
    // Mode 0: output n takes its speaker type; the output map and its
    // crossover are sent.
    virtual void SendOutputType(int nOutput, int nMode) = 0;
    // The selected output's EQ and those of its linked outputs and pair
    // partners reset, their blocks sent; then the page's band controls
    // are reloaded.
    virtual void ResetOutputEq() = 0;
    // The live image's pair flags and link keys applied to the page.
    virtual void ApplyPairAndLinkState() = 0;
    // Appends a frame to the send queue; the caller holds g_sendLock.
    virtual void Enqueue(CSendData* pFrame) = 0;
    // The input-mix page's stored level of (output, input 1..10).
    virtual int GetMixCell(int nOutput, int nInput) = 0;

protected:
    ~IOutputView() = default;
};

// The main view once built; null before and after.
extern IOutputView* g_pOutputView;
