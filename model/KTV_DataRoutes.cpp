// The three channel arrays of the parameter set: construction with each
// element's settings, loading, archive and clearing of pending marks.

#include "model/KTV_Data.h"

#include "model/AppGlobals.h"
#include "platform/core/Debug.h"

// Builds the three owning channel arrays of the parameter set and gives them the same access,
// archive and pending-mark handling. Each constructor creates its elements with fixed per-channel
// settings taken from the tables below (curve colours, name, channel index, band layout) and hands
// them to Add. The destructors delete each element through its concrete class. GetAt goes through
// ElementOf, so a bad index traces and yields nullptr, and LoadFromRecord then skips it silently.
// Serialize writes or reads each element in order with no count, so an archive reads back
// correctly only into arrays of the size these constructors build.
IMPLEMENT_SERIAL(CKTV_MicRoute, CObArray, 1)
IMPLEMENT_SERIAL(CKTV_MusicRoute, CObArray, 1)
IMPLEMENT_SERIAL(CKTV_OutRoute, CObArray, 1)

namespace {

// Construction settings for each input, indexed by input channel number.
struct InputSettings
{
    const char* pszName;
    COLORREF crCurve;
    // Read through the pointer when the input is constructed, so the colour value in force at that
    // moment is the one copied.
    const ARGB* pClrCurve;
};

const InputSettings kInputs[NUM_INPUTS] = {
    {"Music 1", RGB(0, 255, 255), &g_clrInput1},
    {"Music 2", RGB(223, 18, 123), &g_clrInput2},
    {"Music 3", RGB(2, 123, 192), &g_clrInput3},
    {"Music 4", RGB(255, 255, 0), &g_clrInput4},
    {"Music 5", RGB(255, 102, 102), &g_clrInput5},
    {"Music 6", RGB(153, 0, 153), &g_clrInput6},
};
// Only input 1 gets this gain; the other inputs keep their class default.
constexpr int INPUT1_LEVEL = 450;  // -15.0 dB

struct OutputSettings
{
    const char* pszName;  // outputs 7 and 8 have none
    COLORREF crCurve;
    const ARGB* pClrCurve;
    // Passed straight to BuildBands as the high-pass filter's range mode.
    int nHpfRangeMode;
    int nHpfFreq;
};

const OutputSettings kOutputs[NUM_OUTPUTS] = {
    {"FL", RGB(255, 0, 0), &g_clrChannel1, 10, 100},
    {"FR", RGB(0, 192, 0), &g_clrChannel2, 10, 100},
    {"SL", RGB(128, 128, 192), &g_clrChannel3, 9, 100},
    {"SR", RGB(255, 64, 255), &g_clrChannel4, 10, 100},
    {"Center", RGB(0, 192, 192), &g_clrChannel5, 10, 20},
    {"ULF", RGB(192, 168, 0), &g_clrChannel6, 9, 20},
    {nullptr, RGB(125, 128, 0), &g_clrChannel7, 9, 20},
    {nullptr, RGB(0, 0, 255), &g_clrChannel8, 9, 20},
};

// Element nIndex of an owning array as its class; nullptr outside the array.
template <class T>
T* ElementOf(const CObArray& array, int nIndex)
{
    // For the eight outputs, index 8 traces "outside 0..7" and returns nullptr. An empty array
    // traces "0..-1".
    if (nIndex < 0 || nIndex >= array.GetSize()) {
        TRACE("channel index %d outside 0..%d\n", nIndex, static_cast<int>(array.GetSize()) - 1);
        return nullptr;
    }
    // The qualified call reaches the base GetAt, not the derived GetAt that forwards here, so it
    // does not recurse. The cast holds because each owning constructor adds only elements of class
    // T.
    return static_cast<T*>(array.CObArray::GetAt(nIndex));
}

template <class T>
void DeleteElements(CObArray& array)
{
    // Each element is deleted through T, and RemoveAll then leaves the array with no dangling
    // pointers.
    for (INT_PTR i = 0; i < array.GetSize(); ++i)
        delete static_cast<T*>(array.CObArray::GetAt(i));
    array.RemoveAll();
}

// No count or version: each element in index order.
template <class T>
void SerializeElements(CObArray& array, CArchive& ar)
{
    // Loading fills exactly the elements that already exist, so an archive from a differently
    // sized array reads wrongly.
    for (INT_PTR i = 0; i < array.GetSize(); ++i)
        static_cast<T*>(array.CObArray::GetAt(i))->Serialize(ar);
}

}  // namespace

// Microphone

CKTV_MicRoute::CKTV_MicRoute()
{
    auto* pMic = new CMIC_InData;
    pMic->SetCurveColor(RGB(255, 128, 51));
    pMic->SetCurveGdipColor(g_clrMic1);
    pMic->SetName("Mic 1");
    pMic->SetChannel(0);
    // The builder takes the last band's index, hence count - 1. 20000 is the low-pass frequency.
    pMic->BuildBands(MIC_BAND_COUNT - 1, MIC_GROUP_CROSSOVER, 20000);
    Add(pMic);
}

CKTV_MicRoute::~CKTV_MicRoute()
{
    DeleteElements<CMIC_InData>(*this);
}

void CKTV_MicRoute::Serialize(CArchive& ar)
{
    SerializeElements<CMIC_InData>(*this, ar);
}

CMIC_InData* CKTV_MicRoute::GetAt(int nIndex) const
{
    return ElementOf<CMIC_InData>(*this, nIndex);
}

void CKTV_MicRoute::LoadFromRecord(const BYTE* pBlock, int nIndex)
{
    if (CMIC_InData* p = GetAt(nIndex))
        p->LoadFromBlock(pBlock);
}

void CKTV_MicRoute::ResetAll(int v)
{
    // Indices 0..GetSize() - 1 are always in range, so GetAt never gives nullptr here.
    for (int i = 0; i < GetSize(); ++i)
        GetAt(i)->ClearPending(v);
}

// Input channels

CKTV_MusicRoute::CKTV_MusicRoute()
{
    for (int n = 0; n < NUM_INPUTS; ++n) {
        auto* pIn = new CMusic_InData;
        pIn->SetCurveColor(kInputs[n].crCurve);
        pIn->SetCurveGdipColor(*kInputs[n].pClrCurve);
        pIn->SetName(kInputs[n].pszName);
        // Input 1 is the only input given a starting gain.
        if (n == 0)
            pIn->SetGain(INPUT1_LEVEL);
        pIn->SetChannel(n);
        pIn->BuildBands(INPUT_BAND_COUNT - 1, INPUT_GROUP_CROSSOVER, 20000);
        Add(pIn);
    }
}

CKTV_MusicRoute::~CKTV_MusicRoute()
{
    DeleteElements<CMusic_InData>(*this);
}

void CKTV_MusicRoute::Serialize(CArchive& ar)
{
    SerializeElements<CMusic_InData>(*this, ar);
}

CMusic_InData* CKTV_MusicRoute::GetAt(int nIndex) const
{
    return ElementOf<CMusic_InData>(*this, nIndex);
}

void CKTV_MusicRoute::LoadFromRecord(const BYTE* pBlock, int nIndex)
{
    if (CMusic_InData* p = GetAt(nIndex))
        p->LoadFromBlock(pBlock);
}

void CKTV_MusicRoute::ResetAll(int v)
{
    for (int i = 0; i < GetSize(); ++i)
        GetAt(i)->ClearPending(v);
}

// Output channels

CKTV_OutRoute::CKTV_OutRoute()
{
    for (int n = 0; n < NUM_OUTPUTS; ++n) {
        auto* pOut = new CKTV_OutData;
        pOut->SetCurveColor(kOutputs[n].crCurve);
        pOut->SetCurveGdipColor(*kOutputs[n].pClrCurve);
        // Outputs 7 and 8 keep the element's default name.
        if (kOutputs[n].pszName != nullptr)
            pOut->SetName(kOutputs[n].pszName);
        // The unit keeps its own names: the link reset leaves the name mark
        // alone, so a set built while connected must not start it pending.
        pOut->SetNameDirty(0);
        pOut->BuildBands(OUTPUT_BAND_COUNT - 1, OUTPUT_GROUP_CROSSOVER, kOutputs[n].nHpfRangeMode,
                         kOutputs[n].nHpfFreq, 20000);
        // SetChannel also switches on the left input share for outputs 0, 2 and 4 and the right
        // one for 1, 3 and 5, so those defaults follow the index.
        pOut->SetChannel(static_cast<BYTE>(n));
        Add(pOut);
    }
}

CKTV_OutRoute::~CKTV_OutRoute()
{
    DeleteElements<CKTV_OutData>(*this);
}

void CKTV_OutRoute::Serialize(CArchive& ar)
{
    SerializeElements<CKTV_OutData>(*this, ar);
}

CKTV_OutData* CKTV_OutRoute::GetAt(int nIndex) const
{
    return ElementOf<CKTV_OutData>(*this, nIndex);
}

void CKTV_OutRoute::LoadFromRecord(const BYTE* pBlock, int nIndex)
{
    if (CKTV_OutData* p = GetAt(nIndex))
        p->LoadFromBlock(pBlock);
}

void CKTV_OutRoute::ResetAll(int v)
{
    // Unlike the other two arrays, each output gets SetAllDirty. That sets every mark except the
    // name mark to v and passes v to each band, so 0 clears them.
    for (int i = 0; i < GetSize(); ++i)
        GetAt(i)->SetAllDirty(v);
}
