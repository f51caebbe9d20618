// The connection set-up: version check, the numbered start-up burst, the
// start-up connection over USB and over WIFI against the simulated unit, and
// the view handlers of what the link posts.

#include "link/LinkIoFixture.h"
#include "link/LinkRules.h"
#include "model/InputSourceTable.h"

#include <cstring>

namespace {

// Adds a router over LinkIoTest so the link's posted messages reach the same setup handlers the
// view's message map would call. Each routed message kind is recorded in handled, so a test can
// wait for and count what has been processed.
class ConnectionSetupTest : public LinkIoTest {
protected:
    // What the view's message map does with the link's messages.
    void Route(const LinkMessage& m)
    {
        // Each case passes on only the argument its handler takes, wParam or lParam. Unknown kinds
        // do nothing but are still recorded below.
        switch (m.message) {
        case UM_DEVICE_VERSION: setup.OnDeviceVersion(); break;
        case UM_READ_DONE: setup.OnReadDone(m.wParam); break;
        case UM_OUTPUT_MAP_RECEIVED: setup.OnOutputMapReceived(); break;
        case UM_STATUS_RECEIVED: setup.OnStatusReceived(m.lParam); break;
        case UM_TRANSFER_DONE: setup.OnTransferDone(); break;
        case UM_LINK_FAILED: setup.OnLinkFailed(m.lParam); break;
        case UM_NET_REACHABLE: setup.OnNetReachable(); break;
        case UM_STOP_PING: setup.OnStopPing(); break;
        case UM_DEFAULTS_LOADED: setup.OnDefaultsLoaded(m.lParam); break;
        default: break;
        }
        // Recording comes after dispatch, so a predicate counting handled messages sees a message
        // only once its handler has returned.
        handled.push_back(m.message);
    }

    // Runs the view's messages until the predicate holds.
    template <class Pred>
    bool PumpUntil(Pred pred, int timeoutMs = 5000)
    {
        // Each poll drains what the link has posted so far, routes it, and then tests the
        // predicate. Messages that a handler posts are routed on a later poll. The result is
        // whether the predicate held before timeoutMs ran out.
        return WaitFor([&] {
            for (const LinkMessage& m : Messages())
                Route(m);
            return pred();
        }, timeoutMs);
    }

    // Counts the entries in handled equal to message. After two status replies, for example,
    // Handled(UM_STATUS_RECEIVED) is 2.
    int Handled(UINT message) const { return static_cast<int>(std::count(handled.begin(), handled.end(), message)); }

    // Writes a state into the simulated unit's image that the start-up tests can recognise once it
    // has been read back. It sets the live name, a "Slot n" name for each stored preset, the input
    // setup and status byte 14.
    void GiveTheUnitAState()
    {
        sim.Edit([](unitsim::CUnitImage& image) {
            // The size passed to snprintf bounds the write to the 16 bytes and keeps a terminator.
            std::snprintf(reinterpret_cast<char*>(image.live.data()), 16, "On air");
            for (int p = 0; p < unitsim::STORED_PRESETS; ++p)
                std::snprintf(reinterpret_cast<char*>(image.stored[p].data()), 16, "Slot %d", p + 1);
            // The start-up tests expect g_nSelectedInput 3 and g_nInputGroup 1 after the read,
            // taken from the first two entries here.
            image.inputSetup = {3, 1, 0, 0, 1, 0, 0, 0};
            image.status[14] = 3;
        });
    }

    // Message kinds in the order Route handled them; it is not cleared within a test.
    std::vector<UINT> handled;
};

// For each row, one version string goes both to CheckDeviceVersion and to the full OnDeviceVersion
// handler over a freshly opened TCP link. The test checks the verdict, the connection state
// afterwards, and the notice text and caption code when there is one.
TEST_F(ConnectionSetupTest, VersionTable)
{
    struct Row {
        const char* version;
        VersionVerdict verdict;
        // Copied into g_nLanguage before the handler runs. The rows show language 1 giving a
        // different text and caption -4, while languages 0 and 2 give caption -5.
        int nLanguage;
        const char* textPart;  // null: no message
        int nCaption;
    };
    // A wrong prefix or too short a string is BadPrefix and raises no notice. A major version of
    // 0, 2 or an unreadable digit is MajorMismatch with a notice. 1.00 and 1.99 are accepted.
    const Row rows[] = {
        {"XQOR-GV1.00", VersionVerdict::BadPrefix, 0, nullptr, 0},
        {"MQOR", VersionVerdict::BadPrefix, 0, nullptr, 0},
        {"MQOR-GV0.50", VersionVerdict::MajorMismatch, 0, "only the device at version, MTW3_WV1.01 to MTW3_WV1.99, can", -5},
        {"MQOR-GV2.00", VersionVerdict::MajorMismatch, 2, "only the software at version, PTW3_WV2.01 to PTW3_WV2.99, can", -5},
        {"MQOR-GV2.00", VersionVerdict::MajorMismatch, 1, "PTW3-WV2.01到PTW3-WV2.99", -4},
        {"MQOR-GVx.00", VersionVerdict::MajorMismatch, 0, "MTW3_WV1.01", -5},
        {"MQOR-GV1.00", VersionVerdict::Accepted, 0, nullptr, 0},
        {"MQOR-GV1.99", VersionVerdict::Accepted, 0, nullptr, 0},
    };
    // Each row opens its own link and starts the IO thread. It stops the ping and zeroes the
    // transfer count at its end, so no row inherits the previous row's state.
    for (const Row& r : rows) {
        SCOPED_TRACE(r.version);
        EXPECT_EQ(CheckDeviceVersion(r.version), r.verdict);
        g_nLanguage = r.nLanguage;
        OpenTcpUnit();
        worker.StartIoThread(1);
        // The buffer is zeroed first because strncpy leaves no terminator when the source fills
        // it.
        std::memset(g_szDeviceVersion, 0, sizeof g_szDeviceVersion);
        std::strncpy(g_szDeviceVersion, r.version, sizeof g_szDeviceVersion);
        // Drops the notices recorded while the link was opened, so only those raised by
        // OnDeviceVersion are examined.
        TakeRecordedNotices();

        setup.OnDeviceVersion();
        const std::vector<Notice> notices = TakeRecordedNotices();
        if (r.verdict == VersionVerdict::Accepted) {
            EXPECT_EQ(setup.IsConnected(), 1);
            EXPECT_EQ(g_bDeviceConnected, 1);
            EXPECT_TRUE(notices.empty());
            // An accepted version leaves the link connected; the connect button takes it down
            // again before the next row.
            setup.OnConnectButton();
        } else {
            EXPECT_EQ(setup.IsConnected(), 0);
            EXPECT_EQ(g_nConnectionKind, CONNECTION_NONE);
            EXPECT_EQ(command.GetCount(), 0);
            // A refused version leaves 12 spaces in g_szDeviceVersion rather than the rejected
            // text.
            EXPECT_EQ(std::string(g_szDeviceVersion, 12), std::string(12, ' '));
            if (r.textPart) {
                ASSERT_EQ(notices.size(), 1u);
                EXPECT_NE(std::string(notices[0].text.GetString()).find(r.textPart), std::string::npos)
                    << notices[0].text.GetString();
                EXPECT_EQ(notices[0].captionCode, r.nCaption);
            } else {
                EXPECT_TRUE(notices.empty());
            }
        }
        net.StopPing(1);
        setup.m_nTransferCount = 0;
    }
}

// After QueueStartupReads and an accepted version, the queue must hold exactly these read frames
// in this order. First come the handshake and version reads, uncounted and numbered 0. Then
// counted reads follow: six preset names, five system items, six input blocks and eight output
// blocks, numbered 0 through 24 in queue order.
TEST_F(ConnectionSetupTest, HandshakeThenOneNumberedBurstOfNamesSystemItemsAndLiveBlocks)
{
    worker.m_bConnected = 1;
    g_nConnectionKind = CONNECTION_TCP;
    {
        // The queue is filled under g_sendLock, the lock the IO thread also takes to use the
        // command queue.
        CCriticalSectionGuard guard(g_sendLock);
        setup.QueueStartupReads(0);
    }
    // Queuing the start-up reads leaves the link waiting for the handshake; the accepted version
    // below lets it go on.
    EXPECT_EQ(g_bHandshakeWait, 1);
    std::strcpy(g_szDeviceVersion, "MQOR-GV1.05");
    setup.OnDeviceVersion();

    struct Expected {
        int nType, nItemOrChannel, nArgOrPreset, bCounted, nSeq;
    };
    std::vector<Expected> expected = {{9, SYS_HANDSHAKE, 0, 0, 0}, {9, SYS_VERSION, 0, 0, 0}};
    // Preset names 1 to 6 travel in the preset byte and take sequence numbers 0 to 5.
    for (int p = 1; p <= 6; ++p)
        expected.push_back({9, SYS_PRESET_NAME, p, 1, p - 1});
    const int items[] = {SYS_PRESET_NAME, SYS_CURRENT_PRESET, SYS_INPUT_SETUP, SYS_MASTER_SETUP, SYS_OUTPUT_MAP};
    // The five system items continue the numbering at 6 to 10, the six input blocks at 11 to 16
    // and the eight output blocks at 17 to 24.
    for (int i = 0; i < 5; ++i)
        expected.push_back({9, items[i], 0, 1, 6 + i});
    for (int ch = 0; ch < 6; ++ch)
        expected.push_back({FRAME_TYPE_INPUT, ch, 0, 1, 11 + ch});
    for (int ch = 0; ch < 8; ++ch)
        expected.push_back({FRAME_TYPE_OUTPUT, ch, 0, 1, 17 + ch});

    // The count must match exactly, so an extra or missing frame fails before the per-frame
    // checks.
    ASSERT_EQ(command.GetCount(), static_cast<int>(expected.size()));
    for (int i = 0; i < static_cast<int>(expected.size()); ++i) {
        SCOPED_TRACE(i);
        // The head is checked and then dropped each time, which checks the queue order as well as
        // the contents.
        const CSendData* p = command.GetHead();
        const BYTE* f = p->GetData();
        EXPECT_EQ(f[FRAME_POS_COMMAND], FRAME_CMD_READ);
        EXPECT_EQ(f[FRAME_POS_TYPE], expected[i].nType);
        EXPECT_EQ(f[FRAME_POS_CHANNEL], expected[i].nItemOrChannel);
        EXPECT_EQ(f[FRAME_POS_PRESET], expected[i].nArgOrPreset);
        EXPECT_EQ(p->IsCounted(), expected[i].bCounted);
        EXPECT_EQ(p->GetSeq(), expected[i].nSeq);
        // Only the final frame, the last output block, is marked as the end of the read.
        EXPECT_EQ(p->IsLastOfRead(), i == static_cast<int>(expected.size()) - 1 ? 1 : 0);
        command.DropHead();
    }
    // The transfer count and the single progress range the view was given are both 24, and the bar
    // starts at 0.
    EXPECT_EQ(setup.m_nTransferCount, 24);
    EXPECT_EQ(view.ranges, std::vector<int>{24});
    EXPECT_EQ(view.progressShown, std::vector<int>{0});
    EXPECT_EQ(g_bTransferBusy, 1);
    EXPECT_EQ(g_bDeviceConnected, 1);
}

// Both a keyboard and the unit are present as HID devices. Start-up must pick USB at once, show
// the button state and keep the ping timer running. It must then open only the unit's path, finish
// the read and keep polling status.
TEST_F(ConnectionSetupTest, StartupOverUsbOpensTheUnitReadsItsStateAndKeepsPolling)
{
    GiveTheUnitAState();
    unitsim::CUnitSim keyboardSim;
    unitsim::CUnitHidEndpoint keyboard{keyboardSim};
    // The keyboard has its own simulator, so any frame written to it would show in FramesReceived
    // below.
    hidBackend.Add(KeyboardDevice("/sim/keyboard"), &keyboard);
    hidBackend.Add(UnitDevice(UnitPath()), &hid);

    // The USB decision is made synchronously, before any message is pumped.
    setup.OnStartupConnect();
    EXPECT_EQ(g_nConnectionKind, CONNECTION_USB);
    EXPECT_EQ(view.buttons, std::vector<int>{1});
    EXPECT_TRUE(net.IsPingTimerOn());

    // Two status replies after one finished read show that polling went on after the read.
    ASSERT_TRUE(PumpUntil([&] { return Handled(UM_READ_DONE) == 1 && Handled(UM_STATUS_RECEIVED) >= 2; }));
    EXPECT_EQ(hidBackend.Opened(), std::vector<std::string>{UnitPath()});
    EXPECT_EQ(keyboardSim.FramesReceived(), 0);
    EXPECT_EQ(g_bDeviceConnected, 1);
    EXPECT_EQ(g_bTransferBusy, 0);
    // These values come from GiveTheUnitAState: the live name, the sixth stored preset at index 5,
    // and the input setup's first two entries.
    EXPECT_STREQ(g_liveRecord.szName, "On air");
    EXPECT_STREQ(g_storedRecords[5].szName, "Slot 6");
    EXPECT_EQ(g_nSelectedInput, 3);
    EXPECT_EQ(g_nInputGroup, 1);
    EXPECT_EQ(setup.m_bHiLevelMixing, 1);
    EXPECT_NE(std::find(view.systemTypes.begin(), view.systemTypes.end(), std::pair<int, int>{3, 0}),
              view.systemTypes.end());

    // The connect button on a connected link disconnects it.
    setup.OnConnectButton();
    EXPECT_EQ(g_nConnectionKind, CONNECTION_NONE);
    EXPECT_EQ(g_bDeviceConnected, 0);
}

// With no HID device present, start-up chooses no link. The TCP link comes up only after the
// network poll finds the unit. The reachable and stop-ping messages are each handled once, and the
// server sees a single connection.
TEST_F(ConnectionSetupTest, StartupWithoutUsbConnectsOverWifiOnceTheUnitAnswers)
{
    GiveTheUnitAState();
    setup.OnStartupConnect();
    EXPECT_EQ(g_nConnectionKind, CONNECTION_NONE);

    ASSERT_TRUE(PumpUntil([&] { return Handled(UM_READ_DONE) == 1 && Handled(UM_STATUS_RECEIVED) >= 2; }));
    EXPECT_EQ(g_nConnectionKind, CONNECTION_TCP);
    EXPECT_EQ(Handled(UM_NET_REACHABLE), 1);
    EXPECT_EQ(Handled(UM_STOP_PING), 1);
    EXPECT_FALSE(net.IsPingTimerOn()) << "the poll stops while the WIFI link is up";
    EXPECT_STREQ(g_liveRecord.szName, "On air");
    EXPECT_EQ(g_bDeviceConnected, 1);
    EXPECT_EQ(server.Connections(), 1);
}

// A status reply moves the selection only when all of these hold: the length is 15, the link is
// up, the reported source is in 0..5 and no skip is pending. The selection then moves to that
// source, inputSetup[0] follows it, and a system-type pair {source, 0} goes to the view. Every
// other row keeps source 1.
TEST_F(ConnectionSetupTest, StatusReplyFollowsAValidSourceChangeAtTheUnit)
{
    struct Row {
        const char* name;
        int bConnected;
        LPARAM nLength;
        int nReported;
        int bSkip;
        int nSelectedAfter;
        std::vector<std::pair<int, int>> switches;
    };
    const Row rows[] = {
        {"change applied", 1, 15, 4, 0, 4, {{4, 0}}},
        {"source outside 0..5", 1, 15, 9, 0, 1, {}},
        {"negative source", 1, 15, -1, 0, 1, {}},
        {"other length", 1, 14, 4, 0, 1, {}},
        {"no link", 0, 15, 4, 0, 1, {}},
        {"skipped once after a pick", 1, 15, 4, 1, 1, {}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Each row resets the selection and inputSetup to source 1 and clears the view's record,
        // so a row that changes nothing still expects 1 and an empty list.
        worker.m_bConnected = r.bConnected;
        g_nSelectedInput = 1;
        g_inputSetup[0] = 1;
        g_inputSetup[1] = 0;
        g_nDeviceStatus[14] = r.nReported;
        setup.m_bSkipStatusSwitch = r.bSkip;
        view.systemTypes.clear();
        setup.OnStatusReceived(r.nLength);
        EXPECT_EQ(g_nSelectedInput, r.nSelectedAfter);
        EXPECT_EQ(g_inputSetup[0], r.nSelectedAfter);
        EXPECT_EQ(view.systemTypes, r.switches);
        // The skip flag is cleared in every row, so one skip covers exactly one status reply.
        EXPECT_EQ(setup.m_bSkipStatusSwitch, 0);
    }
}

// With a zeroed map, each call queues exactly one frame, a write of the preset name. The input
// setup is taken only when valid: 2/1 and 5/2 are applied, while source 7 or aux 5 leaves
// selection and group at 0.
TEST_F(ConnectionSetupTest, OutputMapTakesOnlyAValidInputSetupAndSendsTheLiveName)
{
    struct Row {
        BYTE source, aux;
        int nSelectedAfter, nGroupAfter;
    };
    const Row rows[] = {{2, 1, 2, 1}, {7, 1, 0, 0}, {2, 5, 0, 0}, {5, 2, 5, 2}};
    // A zeroed map holds no duplicate speaker type, so no map write joins the name write.
    std::memset(g_outputMap, 0, sizeof g_outputMap);
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << int(r.source) << "/" << int(r.aux));
        g_nSelectedInput = 0;
        g_nInputGroup = 0;
        g_inputSetup[0] = r.source;
        g_inputSetup[1] = r.aux;
        command.ClearQueue();
        setup.OnOutputMapReceived();
        EXPECT_EQ(g_nSelectedInput, r.nSelectedAfter);
        EXPECT_EQ(g_nInputGroup, r.nGroupAfter);
        ASSERT_EQ(command.GetCount(), 1);
        EXPECT_EQ(command.GetHead()->GetData()[FRAME_POS_COMMAND], FRAME_CMD_WRITE);
        EXPECT_EQ(command.GetHead()->GetData()[FRAME_POS_CHANNEL], SYS_PRESET_NAME);
    }
}

// Outputs 1 and 4 share type 1. The earlier output keeps it, the later one is cleared, and the
// data model's output 1 gets type 1. Two frames are queued, with the output map write at the head
// ahead of the name write.
TEST_F(ConnectionSetupTest, DuplicateSpeakerTypeIsClearedAndTheMapSentBeforeTheName)
{
    std::memset(g_outputMap, 0, sizeof g_outputMap);
    g_outputMap[1] = 1;
    g_outputMap[4] = 1;
    setup.OnOutputMapReceived();
    EXPECT_EQ(g_outputMap[1], 1);
    EXPECT_EQ(g_outputMap[4], 0) << "the later output loses its type";
    EXPECT_EQ(data.GetOutput(1)->GetSpeakerType(), 1);
    ASSERT_EQ(command.GetCount(), 2);
    EXPECT_EQ(command.GetHead()->GetData()[FRAME_POS_CHANNEL], SYS_OUTPUT_MAP);
}

// The all-presets file load rebuilds the types the same way but sends
// nothing: the map keeps what the table keeps, so a later map write does not
// bring the duplicate back.
TEST_F(ConnectionSetupTest, QuietSpeakerTypeLoadCleansTheMapWithoutSendingIt)
{
    std::memset(g_outputMap, 0, sizeof g_outputMap);
    g_outputMap[1] = 1;
    g_outputMap[4] = 1;
    // The argument 1 selects the quiet load: the map is cleaned exactly as in the received case,
    // but the queue stays empty.
    setup.LoadSpeakerTypes(1);
    EXPECT_EQ(g_outputMap[1], 1);
    EXPECT_EQ(g_outputMap[4], 0);
    EXPECT_EQ(command.GetCount(), 0);
}

// The live keys a read renumbers go back to the unit's live preset as the
// outputs' limiter-and-link groups, and only those: a later join writes one
// key, which must find the members' keys there. The read marks nothing, so
// the scan does not rename the live preset for it.
TEST_F(ConnectionSetupTest, ReadWritesTheLinkKeysItRenumberedBackToTheUnit)
{
    // Each case sets the link keys of outputs 0..7 as read and runs OnReadDone(0). Every queued
    // frame must then be a write of the output limiter group to preset 0 carrying the renumbered
    // key. The written outputs must match the expected list in order.
    struct Case {
        const char* name;
        std::vector<BYTE> keys;    // as read
        std::vector<int> written;  // outputs whose group goes out, in order
    };
    const Case cases[] = {
        {"one mask on outputs 4 and 5", {0, 0, 0, 0, 0x30, 0x30, 0, 0}, {4, 5}},
        {"a group number moved by a mask before it", {0x30, 0, 0, 0, 0, 0, 0, 1}, {0, 7}},
        {"a group number that keeps its number", {1, 0x30, 0x30, 0, 0, 0, 0, 0}, {1, 2}},
        {"group numbers only", {0, 0, 0, 0, 1, 1, 2, 0}, {}},
    };
    // The link must be up for anything to be queued; the next test shows a read handled without a
    // link queues nothing.
    worker.m_bConnected = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        command.ClearQueue();
        // The limiter bytes other than the link key keep whatever the previous case or test left
        // there.
        for (int k = 0; k < NUM_OUTPUTS; ++k)
            g_liveRecord.outputs[k].limiter[LIMITER_LINK_KEY] = c.keys[static_cast<size_t>(k)];
        setup.OnReadDone(0);
        std::vector<int> written;
        // Each frame is examined at the head and then dropped until the queue is empty.
        for (; command.GetCount() > 0; command.DropHead()) {
            const BYTE* f = command.GetHead()->GetData();
            const int nOutput = f[FRAME_POS_CHANNEL];
            written.push_back(nOutput);
            EXPECT_EQ(f[FRAME_POS_COMMAND], FRAME_CMD_WRITE);
            EXPECT_EQ(f[FRAME_POS_PRESET], 0);
            EXPECT_EQ(f[FRAME_POS_TYPE], FRAME_TYPE_OUTPUT);
            EXPECT_EQ(f[FRAME_POS_GROUP], OUTPUT_GROUP_LIMITER);
            // The frame's key is compared with g_outputLinkKey, the value after renumbering, not
            // with the key as read. The & 7 keeps the index within the eight outputs.
            EXPECT_EQ(f[FRAME_POS_PAYLOAD + LIMITER_LINK_KEY], g_outputLinkKey[nOutput & 7]) << nOutput;
        }
        EXPECT_EQ(written, c.written);
        // The read sets neither the live-changed flag nor output 0's limiter dirty flag.
        EXPECT_EQ(g_bLiveChanged, 0);
        EXPECT_EQ(data.GetOutput(0)->GetLimiterDirty(), 0);
    }
}

// The frame carries the limiter as read, the pair flag and the new key.
TEST_F(ConnectionSetupTest, RenumberedKeyGoesOutInTheLimiterAndLinkGroupFrame)
{
    worker.m_bConnected = 1;
    // These are the limiter bytes as read for output 4. The frame below must carry them with the
    // renumbered key in the last position.
    const BYTE limiter[8] = {0x00, 0x01, 0x38, 0x00, 0x64, 0x00, 0x01, 0x30};
    std::memcpy(g_liveRecord.outputs[4].limiter, limiter, sizeof limiter);
    // Exactly one frame comes out, compared byte for byte with a fixed frame. It is uncounted, so
    // it does not move the transfer count.
    setup.OnReadDone(0);
    const std::vector<BYTE> expected = {0x6A, 0x6A, 0x6A, 0xEE, 0xA1, 0x01, 0x00, 0x04, 0x04, 0x23, 0x00, 0x00,
                                        0x08, 0x00, 0x00, 0x01, 0x38, 0x00, 0x64, 0x00, 0x01, 0x01, 0xD6, 0xAA};
    ASSERT_EQ(command.GetCount(), 1);
    const CSendData* p = command.GetHead();
    EXPECT_EQ(std::vector<BYTE>(p->GetData(), p->GetData() + p->GetSize()), expected);
    EXPECT_EQ(p->IsCounted(), 0);

    // A read handled after the link went down queues nothing.
    command.ClearQueue();
    // With the link down, the key is still renumbered (output 4 ends with key 1), but no frame is
    // queued.
    worker.m_bConnected = 0;
    std::memcpy(g_liveRecord.outputs[4].limiter, limiter, sizeof limiter);
    setup.OnReadDone(0);
    EXPECT_EQ(g_outputLinkKey[4], 1);
    EXPECT_EQ(command.GetCount(), 0);
}

// Failure on an open TCP link with a frame queued and a firmware update running does four things.
// It stops the IO thread, clears the connection kind and the update flag, and empties the queue.
// It also raises two notices: the failed update with caption 2001, then the connection failure. A
// second failure with no link leaves a queued frame in place and stays silent.
TEST_F(ConnectionSetupTest, LinkFailureEndsAnOpenLinkAndIsIgnoredWithoutOne)
{
    OpenTcpUnit();
    worker.StartIoThread(1);
    {
        CCriticalSectionGuard guard(g_sendLock);
        // The frame is queued under g_sendLock because the IO thread is already running.
        command.Enqueue(BuildSystemReadFrame(SYS_STATUS, 0));
    }
    g_bFirmwareUpdate = 1;
    setup.OnLinkFailed(0);
    EXPECT_EQ(worker.m_pIoThread, nullptr);
    EXPECT_EQ(g_nConnectionKind, CONNECTION_NONE);
    EXPECT_EQ(g_bFirmwareUpdate, 0);
    EXPECT_EQ(command.GetCount(), 0);
    const std::vector<Notice> notices = TakeRecordedNotices();
    ASSERT_EQ(notices.size(), 2u);
    EXPECT_STREQ(notices[0].text.GetString(), "The firmware update failed");
    EXPECT_EQ(notices[0].captionCode, 2001);
    EXPECT_STREQ(notices[1].text.GetString(), "Connection failure!");

    command.Enqueue(BuildSystemReadFrame(SYS_STATUS, 0));
    setup.OnLinkFailed(0);
    EXPECT_EQ(command.GetCount(), 1);
    EXPECT_TRUE(TakeRecordedNotices().empty());
}

// The first two TCP errors reconnect and restart the IO thread, and the test stops that thread
// before the next error. The server therefore counts three connections, the first plus two
// reconnects. The third error ends the link, zeroes the error count and raises one notice.
TEST_F(ConnectionSetupTest, TcpErrorsReconnectTwiceAndTheThirdEndsTheLinkWithANotice)
{
    OpenTcpUnit();
    for (int i = 0; i < 2; ++i) {
        setup.OnTcpError();
        EXPECT_TRUE(worker.m_pIoThread != nullptr) << "restarted after the reconnect";
        // The socket is the worker's while it runs.
        worker.StopIoThread(0);
        // Join waits for the stopped thread to end before reset, so the next OnTcpError finds no
        // worker running.
        worker.m_pIoThread->Join();
        worker.m_pIoThread.reset();
    }
    EXPECT_EQ(g_nConnectionKind, CONNECTION_TCP);
    EXPECT_TRUE(WaitFor([&] { return server.Connections() == 3; })) << "two reconnects";
    EXPECT_TRUE(TakeRecordedNotices().empty());

    setup.OnTcpError();
    EXPECT_EQ(g_nConnectionKind, CONNECTION_NONE);
    EXPECT_EQ(worker.m_pIoThread, nullptr);
    EXPECT_EQ(setup.m_nTcpErrorCount, 0);
    const std::vector<Notice> notices = TakeRecordedNotices();
    ASSERT_EQ(notices.size(), 1u) << "the WIFI notice, chosen before the link kind is cleared";
    EXPECT_STREQ(notices[0].text.GetString(), "Connection failure!");
    net.StopPing(1);
}

// A defaults-loaded answer over TCP ends the link, clears reachability, shows the endpoint in the
// view and raises the connection failure notice. The device address remains the configured
// endpoint.
TEST_F(ConnectionSetupTest, WifiResetAnswerOverTcpDisconnectsAndForgetsReachability)
{
    OpenTcpUnit();
    worker.StartIoThread(1);
    setup.OnDefaultsLoaded(0);
    EXPECT_EQ(g_nConnectionKind, CONNECTION_NONE);
    EXPECT_EQ(net.m_bReachable, 0);
    EXPECT_EQ(view.endpointShown, 1);
    const std::vector<Notice> notices = TakeRecordedNotices();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_STREQ(notices[0].text.GetString(), "Connection failure!");
    EXPECT_EQ(GetDeviceIp(), "127.0.0.1") << "the endpoint of NERIO_UNIT_ADDRESS";
    net.StopPing(1);
}

} // namespace
