/*
 * Gives each test eight fresh outputs, each built with bands, a channel equal to its index and a
 * 600 by 240 plot rect, and registers them in g_pLinkedOutput so link copies can reach them. The
 * live record, link keys and link groups start zeroed and the device disconnected. SetUp and
 * TearDown both end with TakeRecordedNotices, so notices from setup or from one test do not carry
 * into the next. Marks folds an output's six pending flags into the MARK_ bits and AllMarks ORs
 * them over all eight outputs, so expected marks compare as one integer.
 */
#pragma once
// Eight outputs built as the output array builds them, wired into the link
// table, with a clean live image and no unit connected.

#include "model/AppGlobals.h"
#include "model/DataDefine.h"
#include "model/KTV_OutData.h"
#include "model/LinkGroups.h"
#include "platform/core/Notice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>

// Pending marks as bits, for compact expectations.
enum
{
    MARK_NAME = 1,
    MARK_LEVEL = 2,
    MARK_LIMITER = 4,
    MARK_MIX_EXT = 8,
    MARK_MIX = 16,
    MARK_INPUT_SHARE = 32,
};

class OutputsFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_bDeviceConnected = 0;
        std::memset(&g_liveRecord, 0, sizeof(g_liveRecord));
        std::fill(std::begin(g_outputLinkKey), std::end(g_outputLinkKey), 0);
        g_linkGroups = CLinkGroupBlock{};
        for (int k = 0; k < NUM_OUTPUTS; ++k) {
            m_out[k] = std::make_unique<CKTV_OutData>();
            m_out[k]->BuildBands(30, 32, 10, 100, 20000);
            m_out[k]->SetChannel(static_cast<BYTE>(k));
            m_out[k]->SetPlotRect(CRect(0, 0, 600, 240));
            g_pLinkedOutput[k] = m_out[k].get();
        }
        TakeRecordedNotices();
    }

    void TearDown() override
    {
        g_bDeviceConnected = 0;
        // Clears the pointers before m_out is destroyed with the fixture, so the globals do not
        // keep pointing at outputs that are gone.
        std::fill(std::begin(g_pLinkedOutput), std::end(g_pLinkedOutput), nullptr);
        std::fill(std::begin(g_outputLinkKey), std::end(g_outputLinkKey), 0);
        TakeRecordedNotices();
    }

    CKTV_OutData& Out(int k) { return *m_out[k]; }

    // Raw bytes of output k's block in the live record, read by tests at fixed byte offsets.
    static BYTE* LiveBlock(int k) { return reinterpret_cast<BYTE*>(&g_liveRecord.outputs[k]); }

    static int Marks(const CKTV_OutData& o)
    {
        return (o.GetNameDirty() ? MARK_NAME : 0) | (o.GetLevelDirty() ? MARK_LEVEL : 0) |
               (o.GetLimiterDirty() ? MARK_LIMITER : 0) | (o.GetMixExtDirty() ? MARK_MIX_EXT : 0) |
               (o.GetMixDirty() ? MARK_MIX : 0) | (o.GetInputShareDirty() ? MARK_INPUT_SHARE : 0);
    }

    int AllMarks() const
    {
        int n = 0;
        for (const auto& p : m_out)
            n |= Marks(*p);
        return n;
    }

    std::unique_ptr<CKTV_OutData> m_out[NUM_OUTPUTS];
};
