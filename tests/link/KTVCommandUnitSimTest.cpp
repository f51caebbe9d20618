// The parser against the simulated unit: every kind of reply the unit makes
// ends up in the right bytes of the device image.

#include "link/KTVCommandFixture.h"
#include "platform/io/TcpClient.h"
#include "tools/unitsim/UnitHidEndpoint.h"
#include "tools/unitsim/UnitTcpServer.h"

using namespace unitsim;

namespace {

// Runs the parser against CUnitSim through its HID endpoint, so the replies are the ones the
// simulated unit makes for each queued request.
class KTVCommandUnitSimTest : public KTVCommandTest {
protected:
    void SetUp() override
    {
        KTVCommandTest::SetUp();
        // Give the unit's stored and live presets distinct contents.
        sim.Edit([](CUnitImage& image) {
            for (int p = 0; p < STORED_PRESETS; ++p) {
                // Stored preset p gets byte i*(p+3) from offset 32 on, and live gets i*11+1. This
                // keeps every preset distinct from the others and from live. The name goes into
                // the first 16 bytes.
                for (int i = 32; i < PRESET_SIZE; ++i)
                    image.stored[p][i] = static_cast<BYTE>(i * (p + 3));
                std::snprintf(reinterpret_cast<char*>(image.stored[p].data()), 16, "Unit preset %d", p + 1);
            }
            for (int i = 32; i < PRESET_SIZE; ++i)
                image.live[i] = static_cast<BYTE>(i * 11 + 1);
            std::snprintf(reinterpret_cast<char*>(image.live.data()), 16, "On air");
            image.inputSetup = {3, 1, 2, 0, 1, 60, 100, 5};
            image.masterSetup = {40, 0, 2, 30, 0, 1, 1, 4};
            // Current preset 2 is what the current-preset read expects, with stored preset 2's
            // name loaded into live.
            image.currentPreset = 2;
            for (int i = 0; i < MEMORY_SLOTS_SIZE; ++i)
                image.memorySlots[i] = static_cast<BYTE>(200 - i);
            for (int i = 0; i < STATUS_SIZE; ++i)
                image.status[i] = static_cast<BYTE>(i + 40);
        });
    }

    // Writes the head as 65-byte reports and feeds the unit's input reports
    // back; the parser's result for the last report read.
    int ExchangeUsb()
    {
        CSendData* head = cmd.GetHead();
        // Resetting the send position lets a frame that was already written, such as one asked for
        // again, be written whole once more.
        head->ResetSendPos();
        while (head->NextUsbChunk())
            EXPECT_EQ(hid.Write(g_usbOutReport, 20), 65);
        int result = 0;
        // Reading stops on the first report that isn't a full 65 bytes within 50 ms, or on the
        // first report that the parser says ends the exchange. If neither happens, the result
        // stays 0.
        while (hid.Read(g_usbInReport, 50) == 65)
            if ((result = cmd.OnHidReport(65)) != 0)
                break;
        return result;
    }

    // Queues the frame and runs one USB exchange for it.
    int Ask(CSendData* request)
    {
        cmd.Enqueue(request);
        return ExchangeUsb();
    }

    BlockRef UnitBlock(CUnitImage& image, int preset, int type, int channel)
    {
        return image.Block(preset, type, channel);
    }

    CUnitSim sim;
    // The endpoint talks to the fixture's sim, so Edit and Snapshot see everything the requests
    // read and write.
    CUnitHidEndpoint hid{sim};
};

// Reads a block from the program's records, with preset 0 as live. Effect blocks are cut to
// EFFECT_FRAME_BYTES so that they compare with the unit's wire size.
std::vector<BYTE> ProgramBlock(int preset, int type, int channel)
{
    int n = 0;
    BYTE* p = GetDeviceBlock(preset ? g_storedRecords[preset - 1] : g_liveRecord, type, channel, n);
    if (type == FRAME_TYPE_EFFECT)
        n = EFFECT_FRAME_BYTES;
    return {p, p + n};
}

// Only the wireSize bytes that the unit sends for the block.
std::vector<BYTE> Bytes(const BlockRef& b)
{
    return {b.data, b.data + b.wireSize};
}

} // namespace

TEST_F(KTVCommandUnitSimTest, BlockReadsLandInTheImage)
{
    struct Case {
        const char* what;
        int preset, type, channel, bToLive;
        int target;      // program record that receives it
        int unitSource;  // unit record the bytes come from
        std::vector<PostedRecord> messages;
    };
    // Target is the program record written and unitSource the unit record read. Loading slot 3
    // into live reads the unit's stored 3, writes the live record and posts UM_READ_DONE with
    // wParam 3.
    const Case cases[] = {
        {"live input 2", 0, 3, 2, 1, 0, 0, {}},
        {"stored 4 input 5 for the PC", 4, 3, 5, 0, 4, 4, {}},
        {"stored 6 output 7 for the PC", 6, 4, 7, 0, 6, 6, {{UM_ALL_PRESETS_READ, 6, 0}}},
        {"live output 7", 0, 4, 7, 1, 0, 0, {{UM_READ_DONE, 0, 0}}},
        {"slot 3 loaded into live, output 7", 3, 4, 7, 1, 0, 3, {{UM_READ_DONE, 3, 0}}},
        {"slot 1 loaded into live, input 0", 1, 3, 0, 1, 0, 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The unit is copied before the request, because loading a slot into live changes the
        // unit's own state.
        CUnitImage unitBefore = sim.Snapshot();
        EXPECT_EQ(Ask(BuildBlockReadFrame(c.preset, c.type, c.channel, c.bToLive, 1)), 1);
        EXPECT_EQ(cmd.GetCount(), 0);
        EXPECT_EQ(ProgramBlock(c.target, c.type, c.channel), Bytes(UnitBlock(unitBefore, c.unitSource, c.type, c.channel)));
        EXPECT_EQ(Messages(), c.messages);
    }
    // The last case loads slot 1, so the unit's current preset ends at 1.
    EXPECT_EQ(sim.Snapshot().currentPreset, 1) << "the unit loaded slot 1 last";

    // Microphone and effect blocks are answered and taken, but not stored.
    const PresetRecord before = g_liveRecord;
    // Microphone and effect reads each return 1 and drop their frame, leaving the live record as
    // it was.
    EXPECT_EQ(Ask(BuildBlockReadFrame(0, FRAME_TYPE_MIC, 0, 1, 1)), 1);
    EXPECT_EQ(Ask(BuildBlockReadFrame(0, FRAME_TYPE_EFFECT, 0, 1, 1)), 1);
    EXPECT_EQ(cmd.GetCount(), 0);
    EXPECT_EQ(std::memcmp(&g_liveRecord, &before, sizeof before), 0);
}

TEST_F(KTVCommandUnitSimTest, SystemReadsLandInTheImage)
{
    CUnitImage unit = sim.Snapshot();
    // The handshake read is the one answer that clears the wait, after which the other reads are
    // parsed normally.
    g_bHandshakeWait = 1;
    EXPECT_EQ(Ask(BuildSystemReadFrame(SYS_HANDSHAKE, 0)), 1);
    EXPECT_EQ(g_bHandshakeWait, 0);
    EXPECT_EQ(cmd.GetCount(), 0);

    EXPECT_EQ(Ask(BuildSystemReadFrame(SYS_VERSION, 0)), 1);
    EXPECT_STREQ(g_szDeviceVersion, "MQOR-GV1.00");
    for (int p = 1; p <= 6; ++p) {
        EXPECT_EQ(Ask(BuildSystemReadFrame(SYS_PRESET_NAME, p)), 1);
        EXPECT_EQ(std::string(g_storedRecords[p - 1].szName), "Unit preset " + std::to_string(p));
    }
    EXPECT_EQ(Ask(BuildSystemReadFrame(SYS_PRESET_NAME, 0)), 1);
    EXPECT_STREQ(g_liveRecord.szName, "On air");
    EXPECT_EQ(Ask(BuildSystemReadFrame(SYS_INPUT_SETUP, 0)), 1);
    EXPECT_EQ(std::memcmp(g_inputSetup, unit.inputSetup.data(), 8), 0);
    EXPECT_EQ(Ask(BuildSystemReadFrame(SYS_MASTER_SETUP, 0)), 1);
    EXPECT_EQ(std::memcmp(g_masterSetup, unit.masterSetup.data(), 8), 0);
    EXPECT_EQ(Ask(BuildSystemReadFrame(SYS_OUTPUT_MAP, 0)), 1);
    EXPECT_EQ(std::memcmp(g_outputMap, unit.outputMap.data(), 8), 0);
    EXPECT_EQ(Ask(BuildSystemReadFrame(SYS_MEMORY_SLOTS, 0)), 1);
    EXPECT_EQ(std::memcmp(g_memorySlots, unit.memorySlots.data(), 66), 0);
    // Current preset 2, set in SetUp, also copies stored preset 2's name into the live record.
    EXPECT_EQ(Ask(BuildSystemReadFrame(SYS_CURRENT_PRESET, 0)), 1);
    EXPECT_EQ(g_nCurrentPreset, 2);
    EXPECT_STREQ(g_liveRecord.szName, "Unit preset 2");
    EXPECT_EQ(Ask(BuildSystemReadFrame(SYS_STATUS, 0)), 1);
    for (int k = 0; k < 14; ++k)
        EXPECT_EQ(g_nDeviceStatus[k], 40 + k);
    EXPECT_EQ(g_nDeviceStatus[14], 3) << "the unit reports its input source";

    // Only version, output map, memory slots (which also posts UM_OUTPUT_MAP_RECEIVED) and status
    // post messages. The name and setup reads post none.
    EXPECT_EQ(Messages(), (std::vector<PostedRecord>{{UM_DEVICE_VERSION, 0, 0},
                                                     {UM_OUTPUT_MAP_RECEIVED, 0, 0},
                                                     {UM_OUTPUT_MAP_RECEIVED, 0, 0},
                                                     {UM_STATUS_RECEIVED, 0, 15}}));
}

TEST_F(KTVCommandUnitSimTest, WritesAreAcknowledgedAndReachTheUnit)
{
    g_liveRecord.outputs[5].level[2] = 0x42;
    g_liveRecord.outputs[5].level[3] = 0x43;
    // Writes only group 31 of output 5, so the unit's copy must match the program in the group's
    // bytes and keep its own byte 247.
    EXPECT_EQ(Ask(BuildGroupWriteFrame(FRAME_TYPE_OUTPUT, 5, 31)), 1);
    g_storedRecords[1].inputs[4].bands[7].wFreq = 12345;
    // A whole-block write of input 4 into stored preset 2, compared block for block on the unit
    // below.
    EXPECT_EQ(Ask(BuildBlockWriteFrame(2, FRAME_TYPE_INPUT, 4, 0, 1)), 1);
    std::memcpy(g_storedRecords[4].szName, "Evening", 8);
    // Name write 5 lands in the unit's stored[4].
    EXPECT_EQ(Ask(BuildSystemWriteFrame(SYS_PRESET_NAME, 5)), 1);
    g_masterSetup[3] = 17;
    EXPECT_EQ(Ask(BuildSystemWriteFrame(SYS_MASTER_SETUP, 0)), 1);
    EXPECT_EQ(cmd.GetCount(), 0);
    // Write acknowledgements post nothing.
    EXPECT_TRUE(Messages().empty());

    CUnitImage unit = sim.Snapshot();
    const auto unitOutput = Bytes(unit.Block(0, 4, 5));
    const auto output = ProgramBlock(0, 4, 5);
    EXPECT_EQ(std::vector<BYTE>(unitOutput.begin() + 248, unitOutput.begin() + 256),
              std::vector<BYTE>(output.begin() + 248, output.begin() + 256));
    EXPECT_NE(unitOutput[247], output[247]) << "only the group was written";
    EXPECT_EQ(Bytes(unit.Block(2, 3, 4)), ProgramBlock(2, 3, 4));
    EXPECT_STREQ(reinterpret_cast<const char*>(unit.stored[4].data()), "Evening");
    EXPECT_EQ(unit.masterSetup[3], 17);
}

TEST_F(KTVCommandUnitSimTest, FactoryResetIsAcknowledged)
{
    EXPECT_EQ(Ask(BuildSystemWriteFrame(SYS_FACTORY_RESET, 0)), 1);
    EXPECT_EQ(cmd.GetCount(), 0);
    // SetUp gave the unit input setup byte 0 the value 3, so a 0 shows that the reset reached the
    // unit.
    EXPECT_EQ(sim.Snapshot().inputSetup[0], 0);
}

TEST_F(KTVCommandUnitSimTest, UnitAsksAgainForAFrameThatFailsItsCheck)
{
    CSendData* request = BuildSystemReadFrame(SYS_VERSION, 0);
    // Flipping the lowest bit of the byte before the last makes the unit refuse the frame.
    // Sequence 4 is where the resend moves the bar.
    request->GetData()[request->GetSize() - 2] ^= 0x01;
    request->SetSeq(4);
    cmd.Enqueue(request);
    // The resend request returns 0, keeps the head, marks it resent and moves the bar to 4.
    EXPECT_EQ(ExchangeUsb(), 0);
    EXPECT_EQ(cmd.GetHead(), request);
    EXPECT_EQ(request->IsResent(), 1);
    EXPECT_EQ(transferBar.positions, std::vector<int>{4});
    // With the byte restored, the same frame is written again from its start and accepted.
    request->GetData()[request->GetSize() - 2] ^= 0x01;
    EXPECT_EQ(ExchangeUsb(), 1);
    EXPECT_EQ(cmd.GetCount(), 0);
}

TEST_F(KTVCommandUnitSimTest, UnitFaultsAsTheParserSeesThem)
{
    struct Case {
        const char* fault;
        int result;
        int count; // frames left queued
        const char* version;
        std::vector<PostedRecord> messages;
    };
    // Checksum, cut and silent faults leave result 0 and the head queued. Empty data keeps the
    // head but sets g_bFirmwareRequired. A wrong version is still taken as the answer and stored.
    const Case cases[] = {
        {"bad-check@1", 0, 1, "", {}},
        {"cut@1", 0, 1, "", {}},
        {"no-reply@1", 0, 1, "", {}},
        {"empty-data@1", 1, 1, "", {{UM_FIRMWARE_REQUIRED, 0, 0}}},
        {"wrong-version@1=MQOR-GV2.03", 1, 0, "MQOR-GV2.03", {{UM_DEVICE_VERSION, 0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        cmd.ClearQueue();
        // The version is cleared so that an empty string shows that no reply stored one.
        std::memset(g_szDeviceVersion, 0, 12);
        g_bFirmwareRequired = 0;
        // Each case gets its own faulty unit and endpoint; the fixture's sim plays no part here.
        CUnitSim faulty;
        faulty.AddFault(*ParseFaultSpec(c.fault));
        CUnitHidEndpoint endpoint(faulty);
        cmd.Enqueue(BuildSystemReadFrame(SYS_VERSION, 0));
        CSendData* head = cmd.GetHead();
        while (head->NextUsbChunk())
            endpoint.Write(g_usbOutReport, 20);
        int result = 0;
        while (endpoint.Read(g_usbInReport, 50) == 65)
            if ((result = cmd.OnHidReport(65)) != 0)
                break;
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(cmd.GetCount(), c.count);
        EXPECT_STREQ(g_szDeviceVersion, c.version);
        // The flag must be set exactly when the only message is UM_FIRMWARE_REQUIRED.
        EXPECT_EQ(g_bFirmwareRequired, c.messages.size() == 1 && c.messages[0].message == UM_FIRMWARE_REQUIRED);
        EXPECT_EQ(Messages(), c.messages);
    }
}

TEST_F(KTVCommandUnitSimTest, RepliesOverTcpInAnyChunking)
{
    // No fault, then splits of 1 and 5, so the same reply reaches OnNetData in different
    // chunkings.
    for (const char* fault : {"", "split=1", "split=5"}) {
        SCOPED_TRACE(fault);
        CUnitSim unit;
        if (*fault)
            unit.AddFault(*ParseFaultSpec(fault));
        CUnitTcpServer server(unit);
        ASSERT_TRUE(server.Start(0));
        CTcpClient client;
        ASSERT_TRUE(client.Connect("127.0.0.1", server.Port(), 1000, 1000));
        InitAllData();
        cmd.ClearQueue();
        cmd.Enqueue(BuildBlockReadFrame(0, FRAME_TYPE_OUTPUT, 7, 1, 1));
        CSendData* head = cmd.GetHead();
        ASSERT_EQ(client.Send(head->GetData(), head->GetSize()), head->GetSize());
        int result = 0;
        // Receives until OnNetData ends the exchange, for at most 400 reads. A receive of 0 or
        // less fails the test rather than looping.
        for (int i = 0; i < 400 && result == 0; ++i) {
            int n = client.Receive(g_netRecvBuf, NET_RECV_BUF_LEN);
            ASSERT_GT(n, 0);
            result = cmd.OnNetData(n);
        }
        EXPECT_EQ(result, 1);
        CUnitImage image = unit.Snapshot();
        // The program's live output 7 must equal the block of the unit that served this
        // connection.
        EXPECT_EQ(ProgramBlock(0, 4, 7), Bytes(image.Block(0, 4, 7)));
        EXPECT_EQ(Messages(), (std::vector<PostedRecord>{{UM_READ_DONE, 0, 0}}));
    }
}
