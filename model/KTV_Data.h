#pragma once
// The whole parameter set: the effect block, one microphone input, six input
// channels and eight output channels; its archive, its packing into and
// loading from the device image, the output link table and the scan that
// yields the next pending change as a frame.

#include "model/DataDefine.h"
#include "model/Effect_Data.h"
#include "model/KTV_OutData.h"
#include "model/MIC_InData.h"
#include "model/Music_InData.h"
#include "platform/core/Archive.h"
#include "platform/core/CString.h"
#include "platform/core/Geometry.h"
#include "platform/core/Object.h"

#include <atomic>

class CSendData;

constexpr int NUM_MICS = 1;

// The arrays own their elements, create them in their constructors and
// delete them in their destructors. GetAt gives nullptr outside the array.

class CKTV_MicRoute : public CObArray
{
    DECLARE_SERIAL(CKTV_MicRoute)

public:
    CKTV_MicRoute();
    virtual ~CKTV_MicRoute();
    virtual void Serialize(CArchive& ar);

    CMIC_InData* GetAt(int nIndex) const;
    void LoadFromRecord(const BYTE* pBlock, int nIndex);
    void ResetAll(int v);
};

class CKTV_MusicRoute : public CObArray
{
    DECLARE_SERIAL(CKTV_MusicRoute)

public:
    CKTV_MusicRoute();
    virtual ~CKTV_MusicRoute();
    virtual void Serialize(CArchive& ar);

    CMusic_InData* GetAt(int nIndex) const;
    void LoadFromRecord(const BYTE* pBlock, int nIndex);
    void ResetAll(int v);
};

class CKTV_OutRoute : public CObArray
{
    DECLARE_SERIAL(CKTV_OutRoute)

public:
    CKTV_OutRoute();
    virtual ~CKTV_OutRoute();
    virtual void Serialize(CArchive& ar);

    CKTV_OutData* GetAt(int nIndex) const;
    void LoadFromRecord(const BYTE* pBlock, int nIndex);
    void ResetAll(int v);
};

class CKTV_Data : public CObject
{
    DECLARE_SERIAL(CKTV_Data)

public:
    CKTV_Data();
    virtual ~CKTV_Data();
    virtual void Serialize(CArchive& ar);

    // mode 0 or 6 (a read of the unit's live state) also loads the effect;
    // preset files pass -1 and leave it alone.
    void LoadFromRecord(const PresetRecord* pRecord, int nMode);
    void PackToImage();
    // The next pending change as a new frame, or the status poll; never null.
    // Runs on the I/O worker under g_sendLock.
    CSendData* SendNextChange();
    // Clears every pending mark; system item 5 is sent next when asked.
    void ResetAll(int bSendMasterSetup);
    void BuildLinkTable();

    CEffect_Data* GetEffect() { return &m_effect; }
    // Elements of the arrays; nullptr for an index outside them.
    CMIC_InData* GetMic(int i) const { return m_micRoute.GetAt(i); }
    CMusic_InData* GetMusic(int i) const { return m_musicRoute.GetAt(i); }
    CKTV_OutData* GetOutput(int i) const { return m_outRoute.GetAt(i); }
    CString GetLiveName() const { return m_strLiveName; }

    void LayoutOutputCurves(CRect rc);
    void LayoutMusicCurves(CRect rc);
    // Fills g_crossoverMap from the eight outputs.
    void GetCrossoverMap();

public:
    CEffect_Data m_effect;
    CKTV_MicRoute m_micRoute;
    CKTV_MusicRoute m_musicRoute;
    CKTV_OutRoute m_outRoute;
    CString m_strLiveName;

private:
    CSendData* NextRenameStep();
    CSendData* NextInputChange();
    CSendData* NextOutputChange();
    CSendData* SendLiveNameAsModified();
};

// Pending-send flags: set by the view on the GUI thread, read and cleared by
// the scan on the I/O worker.
extern std::atomic<int> g_bPendingSystem5;  // master setup
extern std::atomic<int> g_bPendingSystem2;  // input setup
extern std::atomic<int> g_bSendLiveName;    // the live preset's name; forgets the current preset

// The outputs' crossovers for the output-map file.
extern CrossoverRecord g_crossoverMap[NUM_OUTPUTS];
