#pragma once
// The unit's effect block: a name, two groups of byte-sized values, three
// parametric bands with a high-pass and a low-pass filter, mirroring the
// EffectBlock of the device image. No page edits it and no transfer sends
// it: its values travel between the image and preset files.

#include "model/EqCurveData.h"
#include "platform/core/Archive.h"
#include "platform/core/CString.h"
#include "platform/core/WinTypes.h"

#include <atomic>

class CSendData;

// Frame groups of the effect (see the pushes).
constexpr int EFFECT_GROUP_CROSSOVER = 8;
constexpr int EFFECT_GROUP_PARAM1 = 9;
constexpr int EFFECT_GROUP_PARAM2 = 10;
constexpr int EFFECT_GROUP_NAME = 11;

constexpr int EFFECT_BAND_COUNT = 3;

class CEffect_Data : public CEqCurveData
{
    DECLARE_SERIAL(CEffect_Data)

public:
    CEffect_Data();
    virtual ~CEffect_Data();
    virtual void Serialize(CArchive& ar);

    // Setters of the first group (mark m_bParam1Dirty)
    void SetGroup1Pan(int v) { StoreMarked(m_nGroup1Pan, v, m_bParam1Dirty); }
    void SetGroup1Delay(int v) { StoreMarked(m_nGroup1Delay, v, m_bParam1Dirty); }
    void SetGroup1PercentB(int v) { StoreMarked(m_nGroup1PercentB, v, m_bParam1Dirty); }
    void SetGroup1PercentA(int v) { StoreMarked(m_nGroup1PercentA, v, m_bParam1Dirty); }
    void SetGroup1Value(int v) { StoreMarked(m_nGroup1Value, v, m_bParam1Dirty); }
    // Setters of the second group (mark m_bParam2Dirty)
    void SetGroup2Time(int v) { StoreMarked(m_nGroup2Time, v, m_bParam2Dirty); }
    void SetGroup2PercentA(int v) { StoreMarked(m_nGroup2PercentA, v, m_bParam2Dirty); }
    void SetGroup2Value(int v) { StoreMarked(m_nGroup2Value, v, m_bParam2Dirty); }
    void SetGroup2PercentB(int v) { StoreMarked(m_nGroup2PercentB, v, m_bParam2Dirty); }
    void SetGroup2PercentC(int v) { StoreMarked(m_nGroup2PercentC, v, m_bParam2Dirty); }
    void SetGroup2Delay(int v) { StoreMarked(m_nGroup2Delay, v, m_bParam2Dirty); }
    void SetName(const CString& strName);

    // Plain setters, no mark
    void SetNameGroup(int n) { m_nNameGroup = n; }
    void SetParam1Group(int n) { m_nParam1Group = n; }
    void SetParam2Group(int n) { m_nParam2Group = n; }
    void SetModule(int n) { m_nModule = static_cast<BYTE>(n); }
    void SetNameDirty(int v) { m_bNameDirty = v; }
    void SetParam1Dirty(int v) { m_bParam1Dirty = v; }
    void SetParam2Dirty(int v) { m_bParam2Dirty = v; }

    // Getters
    CString GetName() const { return m_strName; }
    int GetGroup1Pan() const { return m_nGroup1Pan; }
    int GetGroup1Delay() const { return m_nGroup1Delay; }
    int GetGroup1PercentA() const { return m_nGroup1PercentA; }
    int GetGroup1Value() const { return m_nGroup1Value; }
    int GetGroup1PercentB() const { return m_nGroup1PercentB; }
    int GetGroup2PercentC() const { return m_nGroup2PercentC; }
    int GetGroup2Time() const { return m_nGroup2Time; }
    int GetGroup2PercentA() const { return m_nGroup2PercentA; }
    int GetGroup2Value() const { return m_nGroup2Value; }
    int GetGroup2PercentB() const { return m_nGroup2PercentB; }
    int GetGroup2Delay() const { return m_nGroup2Delay; }
    int GetNameGroup() const { return m_nNameGroup; }
    int GetParam1Group() const { return m_nParam1Group; }
    int GetParam2Group() const { return m_nParam2Group; }
    int GetModule() const { return m_nModule; }
    int GetNameDirty() const { return m_bNameDirty.load(); }
    int GetParam1Dirty() const { return m_bParam1Dirty.load(); }
    int GetParam2Dirty() const { return m_bParam2Dirty.load(); }

    // The three marks become v; every element steps its sent frequency.
    void ClearPending(int v);

    // Device image (Effect_DataBlock.cpp). pArea is an EffectBlock.
    void LoadFromRecord(const BYTE* pArea);
    void PackToImage();
    CSendData* PushNameGroup();
    CSendData* PushParam1Group();
    CSendData* PushParam2Group();
    CSendData* PushCrossoverGroup(int bFrame);
    CSendData* SendBand(int k, int nGroup);
    CSendData* BuildBlockFrame(int nPreset);

    // Texts (no language variants)
    CString GetGroup1PanText() const;
    CString GetGroup1DelayText() const;
    CString GetGroup1PercentAText() const;
    CString GetGroup1ValueText() const;
    CString GetGroup1PercentBText() const;
    CString GetGroup2TimeText() const;
    CString GetGroup2PercentAText() const;
    CString GetGroup2ValueText() const;
    CString GetGroup2PercentBText() const;
    CString GetGroup2PercentCText() const;
    CString GetGroup2DelayText() const;

public:
    CString m_strName;
    int m_nNameGroup;
    int m_nGroup1Pan;
    int m_nGroup1Delay;
    int m_nGroup1PercentA;
    int m_nGroup1Value;
    int m_nGroup1PercentB;
    int m_nParam1Group;
    int m_nGroup2PercentC;
    int m_nGroup2Time;
    int m_nGroup2PercentA;
    int m_nGroup2Value;
    int m_nGroup2PercentB;
    int m_nGroup2Delay;
    int m_nParam2Group;
    BYTE m_nModule;
    std::atomic<int> m_bNameDirty;
    std::atomic<int> m_bParam1Dirty;
    std::atomic<int> m_bParam2Dirty;

private:
    void WriteName(BYTE* pArea) const;
    void WriteParam1(BYTE* pArea) const;
    void WriteParam2(BYTE* pArea) const;
};
