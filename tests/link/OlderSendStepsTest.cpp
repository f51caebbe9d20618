// The send steps and the loop nothing in the program calls: they write the
// head once, count the unanswered calls and give the link up in the end.

#include "link/LinkIoFixture.h"

namespace {

class OlderSendStepsTest : public LinkIoTest {};

// SetCounted(1) makes the head count each unanswered step. The first SendNextTcp sends it and
// moves the bar one step, the next 80 calls only count, and the 81st reconnects and sends again.
// With m_nTcpReconnects forced to 3, another 81 calls give the link up with one failure notice.
TEST_F(OlderSendStepsTest, TcpStepSendsOnceThenReconnectsAndGivesUpTheFourthTime)
{
    OpenTcpUnit();
    ASSERT_TRUE(setup.m_clientSocket.Connect("127.0.0.1", server.Port()));
    CSendData* pFrame = BuildSystemReadFrame(SYS_STATUS, 0);
    pFrame->SetCounted(1);
    command.Enqueue(pFrame);

    EXPECT_EQ(setup.SendNextTcp(), 1);
    EXPECT_EQ(view.barSteps, 1);
    for (int i = 0; i < 80; ++i)
        EXPECT_EQ(setup.SendNextTcp(), 0);
    EXPECT_EQ(setup.m_nTcpReconnects, 0);
    EXPECT_EQ(setup.SendNextTcp(), 1) << "the 81st unanswered call reconnects and sends again";
    EXPECT_EQ(setup.m_nTcpReconnects, 1);

    setup.m_nTcpReconnects = 3;
    for (int i = 0; i < 81; ++i)
        setup.SendNextTcp();
    EXPECT_EQ(g_nConnectionKind, CONNECTION_NONE);
    const std::vector<Notice> notices = TakeRecordedNotices();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_STREQ(notices[0].text.GetString(), "Connection failure!");
}

// The USB step writes the head on its first call and never again. 200 more unanswered calls keep
// the link; the 201st closes the device, drops the kind to CONNECTION_NONE and shows one notice.
TEST_F(OlderSendStepsTest, UsbStepWritesTheHeadOnceAndClosesAfterTwoHundredUnansweredCalls)
{
    OpenUsbUnit();
    command.Enqueue(BuildSystemReadFrame(SYS_STATUS, 0));
    EXPECT_EQ(setup.SendNextUsb(), 1);
    EXPECT_EQ(sim.FramesReceived(), 1);
    for (int i = 0; i < 200; ++i)
        EXPECT_EQ(setup.SendNextUsb(), 0);
    EXPECT_EQ(g_nConnectionKind, CONNECTION_USB);
    setup.SendNextUsb();
    EXPECT_EQ(g_nConnectionKind, CONNECTION_NONE);
    EXPECT_FALSE(usb.IsOpen());
    EXPECT_EQ(sim.FramesReceived(), 1) << "never written twice";
    EXPECT_EQ(TakeRecordedNotices().size(), 1u);
}

// With the queue empty, the first serial step queues the status poll and returns 0. The next step
// hands that head to g_pCurrentSerialFrame and returns 1. The global is reset afterwards because
// it points into the queue.
TEST_F(OlderSendStepsTest, SerialStepHandsTheHeadOverOrQueuesTheNextChange)
{
    worker.m_bConnected = 1;
    EXPECT_EQ(worker.SerialStep(), 0);
    ASSERT_EQ(command.GetCount(), 1) << "the status poll";
    EXPECT_EQ(worker.SerialStep(), 1);
    EXPECT_EQ(g_pCurrentSerialFrame, command.GetHead());
    g_pCurrentSerialFrame = nullptr;
}

// Called directly with no event set up, the loop returns 0 without running.
TEST_F(OlderSendStepsTest, LoopWithoutItsEventEndsAtOnce)
{
    EXPECT_EQ(CIoWorker::IoWorkerProc(&worker), 0u);
}

} // namespace
