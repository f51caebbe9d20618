// The parameter set: construction, archive, loading from and packing into the
// device image, clearing of pending marks and the output link table.

#include "model/KTV_Data.h"

#include "model/LinkGroups.h"

#include <cstddef>

IMPLEMENT_SERIAL(CKTV_Data, CObject, 1)

std::atomic<int> g_bPendingSystem5{0};
std::atomic<int> g_bPendingSystem2{0};
std::atomic<int> g_bSendLiveName{0};
CrossoverRecord g_crossoverMap[NUM_OUTPUTS] = {};

CKTV_Data::CKTV_Data()
{
    BuildLinkTable();
}

CKTV_Data::~CKTV_Data()
{
    // The output objects go away with their array; nothing may reach them
    // through the link table afterwards.
    for (CKTV_OutData*& p : g_pLinkedOutput) {
        for (int k = 0; k < NUM_OUTPUTS; ++k) {
            if (p == m_outRoute.GetAt(k))
                p = nullptr;
        }
    }
}

void CKTV_Data::Serialize(CArchive& ar)
{
    CParamWriteGuard guard;
    CObject::Serialize(ar);
    m_effect.Serialize(ar);
    m_micRoute.Serialize(ar);
    m_musicRoute.Serialize(ar);
    m_outRoute.Serialize(ar);
}

void CKTV_Data::LoadFromRecord(const PresetRecord* pRecord, int nMode)
{
    CParamWriteGuard guard;
    if (pRecord == nullptr)
        return;
    if (nMode == 0 || nMode == 6)
        m_effect.LoadFromRecord(reinterpret_cast<const BYTE*>(&pRecord->effect));
    m_micRoute.LoadFromRecord(reinterpret_cast<const BYTE*>(&pRecord->mic), 0);
    for (int k = 0; k < NUM_INPUTS; ++k)
        m_musicRoute.LoadFromRecord(reinterpret_cast<const BYTE*>(&pRecord->inputs[k]), k);
    // The outputs' loader takes the link keys and pair flags only in range.
    for (int k = 0; k < NUM_OUTPUTS; ++k)
        m_outRoute.LoadFromRecord(reinterpret_cast<const BYTE*>(&pRecord->outputs[k]), k);
}

void CKTV_Data::PackToImage()
{
    CParamWriteGuard guard;
    m_effect.PackToImage();
    m_micRoute.GetAt(0)->PackToImage();
    for (int k = 0; k < NUM_INPUTS; ++k)
        m_musicRoute.GetAt(k)->PackToImage();
    for (int k = 0; k < NUM_OUTPUTS; ++k)
        m_outRoute.GetAt(k)->PackToImage();
}

void CKTV_Data::ResetAll(int bSendMasterSetup)
{
    CParamWriteGuard guard;
    m_effect.ClearPending(0);
    m_micRoute.ResetAll(0);
    m_musicRoute.ResetAll(0);
    m_outRoute.ResetAll(0);
    g_bPendingSystem5 = bSendMasterSetup;
    g_bPendingSystem2 = 0;
}

void CKTV_Data::BuildLinkTable()
{
    CParamWriteGuard guard;
    for (int k = 0; k < NUM_OUTPUTS; ++k)
        g_pLinkedOutput[k] = m_outRoute.GetAt(k);

    // The keys index the link-group tables: anything but a group number
    // counts as not linked.
    for (int& nKey : g_outputLinkKey) {
        if (nKey < 0 || nKey > OUTPUT_LINK_KEY_MAX)
            nKey = 0;
    }

    // Only neighbouring outputs count.
    g_bAnyOutputLinked = 0;
    for (int n = 1; n < NUM_OUTPUTS; ++n) {
        if (g_outputLinkKey[n - 1] != 0 && g_outputLinkKey[n - 1] == g_outputLinkKey[n]) {
            g_bAnyOutputLinked = 1;
            break;
        }
    }

    g_linkGroups.ClearOutputTables();
}

void CKTV_Data::LayoutOutputCurves(CRect rc)
{
    for (int k = 0; k < NUM_OUTPUTS; ++k)
        m_outRoute.GetAt(k)->SetPlotRect(rc);
}

void CKTV_Data::LayoutMusicCurves(CRect rc)
{
    for (int k = 0; k < NUM_INPUTS; ++k)
        m_musicRoute.GetAt(k)->SetPlotRect(rc);
}

void CKTV_Data::GetCrossoverMap()
{
    for (int k = 0; k < NUM_OUTPUTS; ++k)
        m_outRoute.GetAt(k)->GetCrossover(&g_crossoverMap[k]);
}
