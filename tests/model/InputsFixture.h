#pragma once
// Clean device image, no unit connected, English texts; helpers shared by the
// input channel, microphone, effect and parameter-set tests.

#include "model/AppGlobals.h"
#include "model/DataDefine.h"
#include "model/SendData.h"
#include "platform/core/Notice.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

class InputsFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_bDeviceConnected = 0;
        g_nLanguage = 0;
        std::memset(&g_liveRecord, 0, sizeof(g_liveRecord));
        TakeRecordedNotices();
    }

    void TearDown() override
    {
        g_bDeviceConnected = 0;
        g_nLanguage = 0;
        TakeRecordedNotices();
    }

    // The frame's bytes; empty for no frame. Takes ownership of the record.
    static std::vector<BYTE> FrameBytes(CSendData* pFrame)
    {
        std::unique_ptr<CSendData> owner(pFrame);
        if (!owner)
            return {};
        return std::vector<BYTE>(owner->GetData(), owner->GetData() + owner->GetSize());
    }
};

// Eight bytes of a block as a vector, for readable expectations.
inline std::vector<BYTE> BytesAt(const void* pBlock, int nOffset, int nCount)
{
    const BYTE* p = static_cast<const BYTE*>(pBlock) + nOffset;
    return std::vector<BYTE>(p, p + nCount);
}

// A block of nBands default band records (1000 Hz, 0 dB, index 0) and zeros.
inline std::vector<BYTE> DefaultBandsBlock(int nSize, int nBands)
{
    const BYTE defaultBand[8] = {0xE8, 0x03, 0x58, 0x02, 0x00, 0x00, 0x00, 0x00};
    std::vector<BYTE> b(static_cast<size_t>(nSize), 0);
    for (int j = 0; j < nBands; ++j)
        std::memcpy(b.data() + 8 * j, defaultBand, 8);
    return b;
}
