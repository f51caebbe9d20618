/*
 * Tests how CKTVCommand's reply handling moves its send queue and the progress displays. An
 * acceptance drops the queue head, and a resend request rewinds the head and marks it resent.
 * Replies that don't answer the head leave it queued. Each test queues frames through the fixture,
 * feeds reply bytes with FeedAll, and checks the head, the count, the posted messages and the
 * values recorded by transferBar, updateBar and statusText. FeedAll gives 0 when the reader should
 * go on waiting, as after a resend request, and 1 otherwise.
 */
#include "link/KTVCommandFixture.h"

namespace {

// Reply frames shared by the tests below: ACK is the acceptance, NAK the resend request for the
// head, and DATA a data reply that can close a read burst, as the checks on their results show.
const std::string ACK = "6A 6A 6A EE 51 01 00 09 03 00 00 00 00 00 5A AA";
const std::string NAK = "6A 6A 6A EE 52 01 00 09 03 00 00 00 00 00 59 AA";
const std::string DATA = "6A 6A 6A EE 53 01 00 09 05 00 00 00 08 00 20 00 01 10 00 02 00 05 60 AA";

} // namespace

TEST_F(KTVCommandTest, AcknowledgementDropsTheHeadAndResendRewindsIt)
{
    // The first frame's USB chunks are written to the end so that the resend can be seen putting
    // the send position back to 0.
    CSendData* first = QueueFrame();
    QueueFrame();
    while (first->NextUsbChunk()) {
    }
    // Makes the first frame the current serial frame and puts a nonzero value in the serial flag
    // slot, so that the acceptance can be seen clearing both.
    g_pCurrentSerialFrame = first;
    g_serialFlags[3] = 9;

    EXPECT_EQ(FeedAll(Hex(NAK)), 0) << "the reader goes on waiting";
    ASSERT_EQ(cmd.GetHead(), first);
    EXPECT_EQ(first->GetSendPos(), 0) << "written again from its first byte";
    EXPECT_EQ(first->IsResent(), 1);

    // Only the acceptance drops the head; of the two frames queued, one is left.
    EXPECT_EQ(FeedAll(Hex(ACK)), 1);
    EXPECT_EQ(cmd.GetCount(), 1);
    EXPECT_EQ(g_pCurrentSerialFrame, nullptr);
    EXPECT_EQ(g_serialFlags[3], 0);

    // Replies with nothing queued change nothing of the queue.
    cmd.DropHead();
    EXPECT_EQ(FeedAll(Hex(ACK)), 1);
    EXPECT_EQ(FeedAll(Hex(NAK)), 0);
    EXPECT_EQ(cmd.GetCount(), 0);
}

// A resend request moves the bar to the frame's number but is no answer: the
// burst ends once, on the reply that accepts the frame.
TEST_F(KTVCommandTest, ResendOnACountedFrameMovesTheBarButEndsNothing)
{
    // Each case sets the head's flags, names the reply that accepts the head, and lists the
    // messages that acceptance must post.
    struct Case {
        const char* what;
        bool bLastOfWrite, bLastOfRead, bTagged;
        std::string answer;
        std::vector<PostedRecord> end;
    };
    const Case cases[] = {
        {"last of a write burst", true, false, false, ACK, {{UM_TRANSFER_DONE, 0, 1}}},
        {"last of a read burst", false, true, false, DATA, {{UM_TRANSFER_DONE, 0, 0}}},
        {"tagged frame", false, false, true, ACK, {{UM_TRANSFER_DONE, 0, 0}}},
        {"middle of a burst", false, false, false, ACK, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cmd.ClearQueue();
        transferBar.positions.clear();
        // The head is frame 5 and the next frame is 6, so the bar positions show which frame each
        // reply moved it to.
        CSendData* head = QueueFrame(5);
        head->SetLastOfWrite(c.bLastOfWrite);
        head->SetLastOfRead(c.bLastOfRead);
        head->SetTag(c.bTagged);
        QueueFrame(6);

        // The resend request returns 0, posts nothing and keeps the head. Only an untagged head
        // moves the bar, here to 5.
        EXPECT_EQ(FeedAll(Hex(NAK)), 0);
        EXPECT_TRUE(Messages().empty());
        EXPECT_EQ(cmd.GetHead(), head);
        EXPECT_EQ(transferBar.positions, c.bTagged ? std::vector<int>{} : std::vector<int>{5});

        EXPECT_EQ(FeedAll(Hex(c.answer)), 1);
        EXPECT_EQ(Messages(), c.end);
        EXPECT_EQ(cmd.GetCount(), 1);
        // The next reply belongs to the next frame.
        EXPECT_EQ(FeedAll(Hex(ACK)), 1);
        EXPECT_TRUE(Messages().empty());
        // Untagged: the resend moves to 5, the acceptance to 5 again, and the next ACK to 6,
        // giving {5, 5, 6}. Tagged: only the next frame's ACK moves the bar, giving {6}.
        EXPECT_EQ(transferBar.positions, c.bTagged ? std::vector<int>{6} : (std::vector<int>{5, 5, 6}));
    }
}

TEST_F(KTVCommandTest, RepliesThatDoNotAnswerTheHeadEndNoBurst)
{
    // While the handshake wait is set, even a data reply to the head of a read burst ends nothing.
    g_bHandshakeWait = 1;
    CSendData* head = QueueFrame(3);
    head->SetLastOfRead(1);
    EXPECT_EQ(FeedAll(Hex(DATA)), 1) << "ignored during the handshake wait";
    g_bHandshakeWait = 0;
    EXPECT_EQ(FeedAll(Hex("6A 6A 6A EE 53 01 00 09 04 00 00 00 00 00 5F AA")), 1) << "empty data";
    EXPECT_EQ(FeedAll(Hex("6A 6A 6A EE 54 01 00 09 03 00 00 00 00 00 5F AA")), 1) << "other code";
    EXPECT_EQ(cmd.GetHead(), head);
    // Only the empty data reply posts a message. The head stays through all three replies.
    EXPECT_EQ(Messages(), (std::vector<PostedRecord>{{UM_FIRMWARE_REQUIRED, 0, 0}}));
    // Each of the three replies moves the bar to the head's number 3, including the one ignored
    // during the handshake wait.
    EXPECT_EQ(transferBar.positions, (std::vector<int>{3, 3, 3}));
}

TEST_F(KTVCommandTest, UpdateStepsMoveTheBarAndTellTheUser)
{
    // barBefore is written into the update bar before the step and barAfter is its last value
    // after the step; a null text means no status text is written.
    struct Step {
        int code;
        int barBefore;
        int barAfter;
        const char* text; // null: unchanged
    };
    // With the bound at 10, a DSP data step from 9 stays at 9. The first IAP_HEX_DATA step only
    // writes the text, and the second goes from 9 to 10. IAP_HEX_END jumps from 5 straight to 10.
    updateBar.upper = 10;
    const Step steps[] = {
        {IAP_HEX_APPLY, 0, 1, "Firmware update begins Do not interrupt"},
        {IAP_DSP_REQUEST_INFO, 1, 2, "Programming Do not interrupt"},
        {IAP_DSP_DATA, 2, 3, "Programming Do not interrupt"},
        {IAP_DSP_DATA, 8, 9, "Programming Do not interrupt"},
        {IAP_DSP_DATA, 9, 9, "Programming Do not interrupt"}, // never onto the bound
        {IAP_HEX_START, 4, 5, nullptr},
        {IAP_HEX_DATA, 9, 9, "Programming Do not interrupt"}, // the first data step
        {IAP_HEX_DATA, 9, 10, nullptr},
        {IAP_HEX_END, 5, 10, "Update successfully"},
    };
    int seq = 1;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.code);
        updateBar.positions = {s.barBefore};
        statusText.texts.clear();
        // The frames are numbered 1 to 9, one per step. Each is answered by a 0x51 reply that
        // carries the step's code in its item byte.
        QueueFrame(seq++, s.code);
        EXPECT_EQ(FeedAll(ReplyFrame(0x51, 0, 9, static_cast<BYTE>(s.code), 0, {})), 1);
        EXPECT_EQ(updateBar.positions.back(), s.barAfter);
        EXPECT_EQ(statusText.texts, s.text ? std::vector<std::string>{s.text} : std::vector<std::string>{});
    }
    // GetSumPos counts one per accepted update step, so nine steps leave 9.
    EXPECT_EQ(cmd.GetSumPos(), 9);
    EXPECT_EQ(g_bUpdateFinished, 1);
    // Only the final IAP_HEX_END posts the end of the update.
    EXPECT_EQ(Messages(), (std::vector<PostedRecord>{{UM_UPDATE_DONE, 0, 57}}));
    EXPECT_TRUE(transferBar.positions.empty()) << "update frames leave the transfer bar";
}

TEST_F(KTVCommandTest, UpdateEndsOnlyWhenTheUnitAcceptsTheLastStep)
{
    struct Case {
        const char* what;
        int code;
        int bHasMcu;
        bool bEnds;
    };
    const Case cases[] = {
        {"MCU end", IAP_HEX_END, 1, true},
        {"DSP end without an MCU image", IAP_DSP_END_INF, 0, true},
        {"DSP end before the MCU image", IAP_DSP_END_INF, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cmd.ClearQueue();
        g_bUpdateFinished = 0;
        g_bUpdateHasMcu = c.bHasMcu;
        // Language 1 selects the text expected at the end, in place of the English one used
        // elsewhere.
        g_nLanguage = 1;
        statusText.texts.clear();
        updateBar.positions = {40};
        QueueFrame(7, c.code);

        // A resend request is no success: no text, no bar, no end.
        EXPECT_EQ(FeedAll(ReplyFrame(0x52, 0, 9, static_cast<BYTE>(c.code), 0, {})), 0);
        EXPECT_TRUE(Messages().empty());
        EXPECT_EQ(g_bUpdateFinished, 0);
        EXPECT_TRUE(statusText.texts.empty());
        EXPECT_EQ(updateBar.positions, std::vector<int>{40});

        EXPECT_EQ(FeedAll(ReplyFrame(0x51, 0, 9, static_cast<BYTE>(c.code), 0, {})), 1);
        EXPECT_EQ(Messages(), c.bEnds ? (std::vector<PostedRecord>{{UM_UPDATE_DONE, 0, 57}}) : std::vector<PostedRecord>{});
        EXPECT_EQ(statusText.texts, c.bEnds ? std::vector<std::string>{"更新完成"} : std::vector<std::string>{});
        // Ending moves the bar from 40 to 100. The DSP end that waits for an MCU image only steps
        // it to 41.
        EXPECT_EQ(updateBar.positions.back(), c.bEnds ? 100 : 41);
        // g_bUpdateFinished is set only by the MCU end, even when a DSP end without an MCU image
        // posts UM_UPDATE_DONE.
        EXPECT_EQ(g_bUpdateFinished, c.code == IAP_HEX_END ? 1 : 0);
        // A second answer finds the next head, not the finished step.
        EXPECT_EQ(FeedAll(ReplyFrame(0x51, 0, 9, static_cast<BYTE>(c.code), 0, {})), 1);
        EXPECT_TRUE(Messages().empty());
    }
}

TEST_F(KTVCommandTest, AbortingUpdateWritesNeitherTextNorBar)
{
    // While aborting, the accepted step still counts in GetSumPos, but no text or bar position is
    // written.
    g_bAbortingUpdate = 1;
    QueueFrame(1, IAP_HEX_APPLY);
    EXPECT_EQ(FeedAll(ReplyFrame(0x51, 0, 9, IAP_HEX_APPLY, 0, {})), 1);
    EXPECT_TRUE(statusText.texts.empty());
    EXPECT_TRUE(updateBar.positions.empty());
    EXPECT_EQ(cmd.GetSumPos(), 1);
    // And without the dialog at all.
    g_bAbortingUpdate = 0;
    // With both progress pointers null, the final step still posts UM_UPDATE_DONE.
    g_pUpdateProgress = nullptr;
    m_pCurHexUpTip = nullptr;
    QueueFrame(2, IAP_HEX_END);
    EXPECT_EQ(FeedAll(ReplyFrame(0x51, 0, 9, IAP_HEX_END, 0, {})), 1);
    EXPECT_EQ(Messages(), (std::vector<PostedRecord>{{UM_UPDATE_DONE, 0, 57}}));
}

TEST_F(KTVCommandTest, FinishUpdateEndsTheTcpUpdate)
{
    updateBar.upper = 30;
    QueueFrame(12, IAP_HEX_END);
    // With no reply, FinishUpdate drops the queued frame, puts the bar on its bound of 30, writes
    // the English success text and posts the end.
    cmd.FinishUpdate();
    EXPECT_EQ(cmd.GetCount(), 0);
    EXPECT_EQ(g_bUpdateFinished, 1);
    EXPECT_EQ(updateBar.positions, std::vector<int>{30});
    EXPECT_EQ(statusText.texts, std::vector<std::string>{"Update successfully"});
    EXPECT_EQ(Messages(), (std::vector<PostedRecord>{{UM_UPDATE_DONE, 0, 57}}));
}

TEST_F(KTVCommandTest, LoadDefaultsFrameIsAnsweredToTheView)
{
    struct Case {
        std::string reply;
        int result;
        LPARAM lParam;
    };
    // An ACK returns 1 and posts lParam 1; a NAK returns 0 and posts lParam 0.
    for (const Case& c : {Case{ACK, 1, 1}, Case{NAK, 0, 0}}) {
        SCOPED_TRACE(c.lParam);
        cmd.ClearQueue();
        CSendData* defaults = BuildSystemWriteFrame(SYS_LOAD_DEFAULTS, 0);
        // The long-wait defaults frame is dropped on either reply. Its NAK is no resend request
        // for the frame queued behind it.
        defaults->SetLongWait(1);
        cmd.Enqueue(defaults);
        CSendData* next = QueueFrame();
        EXPECT_EQ(FeedAll(Hex(c.reply)), c.result);
        EXPECT_EQ(cmd.GetHead(), next) << "dropped either way";
        EXPECT_EQ(next->IsResent(), 0) << "the next frame was never asked for again";
        EXPECT_EQ(Messages(), (std::vector<PostedRecord>{{UM_DEFAULTS_LOADED, 0, c.lParam}}));
    }
}
