// The send record: USB chunking, burst flags, ownership by the queue and the
// last-frame reference.

#include "link/LinkGlobals.h"
#include "link/SendDataQueue.h"
#include "model/DataDefine.h"
#include "model/DeviceFrame.h"
#include "model/SendData.h"
#include "platform/core/Notice.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace
{

// A record holding the frame 0, 1, 2, ... (n bytes).
std::unique_ptr<CSendData> CountingFrame(int nLen)
{
    auto pRecord = std::make_unique<CSendData>();
    // The buffer is built with new[] and handed to AttachFrame. Byte k of the frame (counted from
    // 1) holds k, so a report position can be checked by value; the test's expected values wrap at
    // 256 in the same way.
    BYTE* pFrame = new BYTE[static_cast<size_t>(nLen)];
    for (int i = 0; i < nLen; ++i)
        pFrame[i] = static_cast<BYTE>(i + 1);
    AttachFrame(pRecord.get(), pFrame, nLen);
    return pRecord;
}

class SendDataTest : public ::testing::Test
{
protected:
    // The burst flags and HasMore read g_nConnectionKind, so each test starts and ends with no
    // link kind, even a test that sets USB.
    void SetUp() override { g_nConnectionKind = CONNECTION_NONE; }
    void TearDown() override { g_nConnectionKind = CONNECTION_NONE; }
};

TEST_F(SendDataTest, FrameIsCutInto64ByteChunksBehindReportIdZero)
{
    struct Case
    {
        int nFrameLen;
        int nReports;
        int nLastChunk;
    };
    // Example: 312 bytes make 4 full chunks of 64 (256 bytes) and a fifth chunk of 56. 65 bytes
    // make 64 and then 1. Frames of 24 and 64 bytes each fit one report.
    const Case cases[] = {{24, 1, 24}, {312, 5, 56}, {64, 1, 64}, {65, 2, 1}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.nFrameLen);
        auto pRecord = CountingFrame(c.nFrameLen);
        int nReports = 0;
        for (;;)
        {
            // The 0xCC fill means the zero-padding check proves NextUsbChunk wrote zeros past the
            // payload, rather than finding bytes left over from the last report.
            std::memset(g_usbOutReport, 0xCC, sizeof(g_usbOutReport));
            if (!pRecord->NextUsbChunk())
                break;
            ++nReports;
            ASSERT_LE(nReports, c.nReports);
            // Only the final report carries the short remainder. Earlier reports carry 64 bytes at
            // frame offset (n-1)*64.
            const int nCarried = nReports == c.nReports ? c.nLastChunk : 64;
            const int nFirst = (nReports - 1) * 64;
            // Report byte 0 is the report id. The payload fills bytes 1 through nCarried, so the
            // last payload byte sits at index nCarried.
            EXPECT_EQ(g_usbOutReport[0], 0);
            EXPECT_EQ(g_usbOutReport[1], static_cast<BYTE>(nFirst + 1));
            EXPECT_EQ(g_usbOutReport[nCarried], static_cast<BYTE>(nFirst + nCarried));
            for (int i = nCarried + 1; i < USB_REPORT_LEN; ++i)
                ASSERT_EQ(g_usbOutReport[i], 0) << "report byte " << i;
            // The send position advances by the bytes carried so far, e.g. 256 + 56 = 312 after
            // the fifth chunk of the 312-byte frame.
            EXPECT_EQ(pRecord->GetSendPos(), nFirst + nCarried);
        }
        EXPECT_EQ(nReports, c.nReports);
    }
}

TEST_F(SendDataTest, ResetSendPosSendsTheFrameAgainFromItsFirstByte)
{
    auto pRecord = CountingFrame(24);
    ASSERT_TRUE(pRecord->NextUsbChunk());
    // A 24-byte frame fits one report, so a second call finds nothing left to send.
    ASSERT_FALSE(pRecord->NextUsbChunk());
    pRecord->ResetSendPos();
    std::memset(g_usbOutReport, 0, sizeof(g_usbOutReport));
    ASSERT_TRUE(pRecord->NextUsbChunk());
    EXPECT_EQ(g_usbOutReport[1], 1);
    EXPECT_EQ(g_usbOutReport[24], 24);
}

TEST_F(SendDataTest, BurstEndFlagsWithoutALinkKindCountOnlyOnceTheFrameIsSent)
{
    auto pRecord = CountingFrame(100);
    pRecord->SetLastOfRead(1);
    pRecord->SetLastOfWrite(1);
    // With no link kind set, the flags read 0 until all 100 bytes are sent. That takes two chunks,
    // 64 and 36, so only the second call turns the flags on.
    EXPECT_EQ(pRecord->IsLastOfRead(), 0);
    EXPECT_EQ(pRecord->IsLastOfWrite(), 0);
    EXPECT_EQ(pRecord->HasMore(), 1);
    pRecord->NextUsbChunk();
    EXPECT_EQ(pRecord->IsLastOfRead(), 0);
    pRecord->NextUsbChunk();
    EXPECT_EQ(pRecord->IsLastOfRead(), 1);
    EXPECT_EQ(pRecord->IsLastOfWrite(), 1);
    EXPECT_EQ(pRecord->HasMore(), 0);

    auto pLinked = CountingFrame(100);
    pLinked->SetLastOfRead(1);
    g_nConnectionKind = CONNECTION_USB;
    // With USB set, IsLastOfRead reports the flag at once and HasMore stays 1, even though nothing
    // has been sent.
    EXPECT_EQ(pLinked->IsLastOfRead(), 1);
    EXPECT_EQ(pLinked->IsLastOfWrite(), 0);
    EXPECT_EQ(pLinked->HasMore(), 1);  // the unsent mark while a link kind is set
}

TEST_F(SendDataTest, QueueIsFirstInFirstOutAndDeletesWhatItRemoves)
{
    CSendDataQueue queue;
    CSendData* pFirst = BuildSystemReadFrame(SYS_VERSION, 0);
    CSendData* pSecond = BuildSystemReadFrame(SYS_STATUS, 0);
    // Add returns the new record's index and rejects a null record with -1.
    EXPECT_EQ(queue.Add(pFirst), 0);
    EXPECT_EQ(queue.Add(pSecond), 1);
    EXPECT_EQ(queue.Add(nullptr), -1);
    ASSERT_EQ(queue.GetSize(), 2);
    EXPECT_EQ(queue.GetAt(0), pFirst);
    // An index past the end gives null, and RemoveAt(5) below changes nothing.
    EXPECT_EQ(queue.GetAt(2), nullptr);

    queue.RemoveAt(0);
    ASSERT_EQ(queue.GetSize(), 1);
    EXPECT_EQ(queue.GetAt(0), pSecond);
    queue.RemoveAt(5);
    EXPECT_EQ(queue.GetSize(), 1);
    queue.RemoveAll();
    EXPECT_TRUE(queue.IsEmpty());
}

TEST_F(SendDataTest, LastFrameReferenceIsClearedWhenItsRecordIsDeleted)
{
    CSendDataQueue queue;
    CSendData* pOlder = BuildSystemReadFrame(SYS_VERSION, 0);
    queue.Add(pOlder);
    CSendData* pNewest = BuildSystemReadFrame(SYS_STATUS, 0);
    queue.Add(pNewest);
    // Once both records are queued, the reference points at the newer one.
    ASSERT_EQ(g_pLastFrame, pNewest);

    queue.RemoveAt(0);  // another record: the reference stays
    EXPECT_EQ(g_pLastFrame, pNewest);
    queue.RemoveAt(0);
    EXPECT_EQ(g_pLastFrame, nullptr);

    queue.Add(BuildSystemReadFrame(SYS_VERSION, 0));
    ASSERT_NE(g_pLastFrame, nullptr);
    queue.RemoveAll();
    EXPECT_EQ(g_pLastFrame, nullptr);
}

TEST_F(SendDataTest, AttachingToNoRecordShowsErrorAndAttachesNothing)
{
    TakeRecordedNotices();
    BYTE* pFrame = new BYTE[16];
    EXPECT_FALSE(AttachFrame(nullptr, pFrame, 16));
    const std::vector<Notice> notices = TakeRecordedNotices();
    ASSERT_EQ(notices.size(), 1u);
    // The failed attach records exactly one notice, with the text "Error" and caption code -3.
    EXPECT_STREQ(notices[0].text, "Error");
    EXPECT_EQ(notices[0].captionCode, -3);
}

}  // namespace
