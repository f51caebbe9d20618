// The update file's load with its checks and bar ranges, the frames the
// packetizers cut from it one call at a time, and the Intel HEX reader.

#include "link/FirmwareImage.h"

#include "link/KTVCommand.h"
#include "link/KTVCommandState.h"
#include "link/UpdateFiles.h"
#include "model/DataDefine.h"
#include "tools/HexBytes.h"

#include <gtest/gtest.h>

#include <unistd.h>

using namespace updatefiles;

namespace {

// Frame fixtures written out by hand: the header, the payload, the XOR of
// bytes 4.. and 0xAA.
const std::string APPLY_FRAME = "6A 6A 6A EE A1 01 00 09 36 00 00 00 10 00 " + std::string(16 * 3, ' ') + "8F AA";
// Unlike the apply frame, this fixture's payload region is blank and is filled in by WithPayload.
const std::string REQUEST_INFO_FRAME = "6A 6A 6A EE A1 01 00 09 3A 00 00 00 10 00 " + std::string(16 * 3, ' ') + "83 AA";
const std::string END_EMPTY_MCU_FRAME = "6A 6A 6A EE A1 01 00 09 39 00 00 00 01 00 12 83 AA";
const std::string START_11223344_FRAME = "6A 6A 6A EE A1 01 00 09 37 00 00 00 04 00 11 22 33 44 DE AA";
const std::string DATA_ALL_FF_FRAME = "6A 6A 6A EE A1 01 00 09 38 00 00 00 30 00 " + std::string(48 * 3, ' ') + "A1 AA";

// Inserts nPayload copies of fill at offset 14, right after the 14-byte header. A fixture with 16
// blanks therefore becomes a frame with a 16-byte payload, provided Hex skips the blanks.
std::vector<BYTE> WithPayload(const std::string& fixture, int nPayload, BYTE fill)
{
    // The blanks in the fixtures stand for a payload of one value.
    std::vector<BYTE> frame = Hex(fixture);
    frame.insert(frame.begin() + 14, static_cast<std::size_t>(nPayload), fill);
    return frame;
}

// One queued frame: step is the frame's command, seq its sequence number, bytes the whole frame.
struct Queued {
    int step;
    int seq;
    std::vector<BYTE> bytes;
};

class FirmwareImageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each test gets a directory named by process id and test name, so parallel runs never
        // share an update file.
        m_dir = std::filesystem::temp_directory_path() /
                ("nerio-fwimage-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(m_dir);
        // Records every transfer range the image sets, checked at the end of the DSP-only test.
        image.m_setTransferRange = [this](int n) { transferRanges.push_back(n); };
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }

    // Always the same file name, rewritten by every load.
    std::string File(const std::vector<BYTE>& bytes) { return Write(m_dir / "update.bin", bytes); }

    // Every frame the packetizers queue, call after call, each call on an
    // empty queue; the calls' first frames start a new numbering.
    std::vector<Queued> Drain()
    {
        std::vector<Queued> frames;
        // A call that queues nothing ends the drain. The cap of 20000 calls ends a packetizer that
        // never stops and fails the test.
        for (int nCall = 0; nCall < 20000; ++nCall) {
            image.QueueNextUpdateFrame();
            if (command.GetCount() == 0)
                return frames;
            // Each call's frames are copied and dropped in order, so the next call starts on an
            // empty queue.
            while (CSendData* pHead = command.GetHead()) {
                frames.push_back({pHead->GetCommand(), pHead->GetSeq(),
                                  {pHead->GetData(), pHead->GetData() + pHead->GetSize()}});
                command.DropHead();
            }
        }
        ADD_FAILURE() << "the packetizers never stop";
        return frames;
    }

    static std::vector<std::pair<int, int>> StepsAndSeqs(const std::vector<Queued>& frames)
    {
        std::vector<std::pair<int, int>> out;
        for (const Queued& q : frames)
            out.push_back({q.step, q.seq});
        return out;
    }

    CKTVCommand command;
    CFirmwareImage image{command};
    std::vector<int> transferRanges;
    std::filesystem::path m_dir;
};

} // namespace

TEST_F(FirmwareImageTest, DspOnlyFileOfTheLeastCombinedLength)
{
    const std::vector<BYTE> dsp = Pattern(DSP_IMAGE, 1);
    // Combined with no MCU part, the file is 262148 bytes, the shortest length read as a combined
    // file.
    ASSERT_EQ(Combined(dsp, nullptr).size(), 262148u);
    ASSERT_TRUE(image.LoadUpdateFile(CString(File(Combined(dsp, nullptr)).c_str())));
    EXPECT_EQ(g_bUpdateHasDsp, 1);
    EXPECT_EQ(g_bUpdateHasMcu, 0);
    // The update bar spans 5963 steps, 6 more than the transfer bar's 5957.
    EXPECT_EQ(g_nUpdateBarMax, 5963);
    EXPECT_EQ(image.GetTransferBarMax(), 5957);
    EXPECT_EQ(g_bUpdateFinished, 0);

    const std::vector<Queued> frames = Drain();
    ASSERT_EQ(frames.size(), 1u + 2u + 5958u + 1u);
    // The wakeup frame is the header, 24 repetitions of a two-byte pair, then the checksum and end
    // byte.
    std::vector<BYTE> wakeup = Hex("6A 6A 6A EE A1 01 00 09 FF 00 00 00 30 00");
    for (int i = 0; i < 24; ++i) {
        wakeup.push_back(0x43);
        wakeup.push_back(0x11);
    }
    wakeup.push_back(0x66);
    wakeup.push_back(0xAA);
    EXPECT_EQ(frames[0].bytes, wakeup);
    EXPECT_EQ(frames[0].step, IAP_WAKEUP);
    EXPECT_EQ(frames[0].seq, 0);
    EXPECT_EQ(frames[1].bytes, WithPayload(APPLY_FRAME, 16, 0));
    EXPECT_EQ(frames[2].bytes, WithPayload(REQUEST_INFO_FRAME, 16, 0));
    // The first call queues apply, erase and the first data frame.
    EXPECT_EQ(StepsAndSeqs({frames.begin(), frames.begin() + 5}),
              (std::vector<std::pair<int, int>>{{IAP_WAKEUP, 0}, {IAP_HEX_APPLY, 1}, {IAP_DSP_REQUEST_INFO, 2},
                                                {IAP_DSP_DATA, 3}, {IAP_DSP_DATA, 1}}));

    // The first data frame's payload is a 4-byte address of 0 followed by the first 44 image
    // bytes.
    std::vector<BYTE> first(48, 0);
    std::copy(dsp.begin(), dsp.begin() + 44, first.begin() + 4);
    EXPECT_EQ(frames[3].bytes, UpdateFrame(';', first));
    // The last data frame: address 262108 (0x3FFDC), 35 image bytes, zeros.
    std::vector<BYTE> last = {0xDC, 0xFF, 0x03, 0x00};
    last.insert(last.end(), dsp.end() - 35, dsp.end());
    last.resize(48, 0);
    EXPECT_EQ(frames[5960].bytes, UpdateFrame(';', last));
    // Bytes 14..17 of each data frame hold its address little-endian, 44 × the frame's index.
    for (std::size_t k = 0; k < 5958; ++k) {
        const std::vector<BYTE>& f = frames[3 + k].bytes;
        ASSERT_EQ(f[14] | f[15] << 8 | f[16] << 16 | f[17] << 24, static_cast<int>(44 * k)) << "frame " << k;
    }
    // The call that queues the last data frame queues the end too, with
    // the empty MCU image's checksum and the number before it.
    EXPECT_EQ(frames[5961].bytes, Hex(END_EMPTY_MCU_FRAME));
    // The end frame carries the same sequence number as the last data frame.
    EXPECT_EQ(StepsAndSeqs({frames.end() - 2, frames.end()}),
              (std::vector<std::pair<int, int>>{{IAP_DSP_DATA, 1}, {IAP_HEX_END, 1}}));
    // The transfer range is set exactly once, to 1.
    EXPECT_EQ(transferRanges, std::vector<int>{1});
}

// An 8-byte file holds only the 4-byte start address. It still sends one data frame of 48 × 0xFF,
// and its checksum stays at the start value 0x12. With 96 data bytes there are two full frames and
// no fill, and the checksum is 0x12 XORed with every data byte.
TEST_F(FirmwareImageTest, McuOnlyFilesEndWithTheirLastDataFrameAndTheChecksum)
{
    const std::vector<BYTE> data96 = Pattern(96, 9);
    std::vector<BYTE> mcu96 = {0x11, 0x22, 0x33, 0x44};
    mcu96.insert(mcu96.end(), data96.begin(), data96.end());
    // The checksum starts at 0x12, as the empty case's expected value shows.
    BYTE checksum96 = 0x12;
    for (BYTE b : data96)
        checksum96 ^= b;
    struct Case {
        const char* name;
        std::vector<BYTE> mcu;
        int barMax;
        std::vector<std::pair<int, int>> steps;
        std::vector<std::vector<BYTE>> dataFrames;
        BYTE checksum;
    };
    // Both bar maxima fit (length − 5) / 48 + 6 for the file. McuOnly adds 4 bytes, so the 4-byte
    // image gives (8 − 5) / 48 + 6 = 6 and the 100-byte image (104 − 5) / 48 + 6 = 8.
    const Case cases[] = {
        {"8-byte file: one data frame of 0xFF",
         {0x11, 0x22, 0x33, 0x44},
         6,
         {{IAP_WAKEUP, 0}, {IAP_HEX_APPLY, 1}, {IAP_HEX_START, 2}, {IAP_HEX_DATA, 3}, {IAP_HEX_END, 3}},
         {WithPayload(DATA_ALL_FF_FRAME, 48, 0xFF)},
         0x12},
        {"data a multiple of 48: no fill",
         mcu96,
         8,
         {{IAP_WAKEUP, 0}, {IAP_HEX_APPLY, 1}, {IAP_HEX_START, 2}, {IAP_HEX_DATA, 3}, {IAP_HEX_DATA, 1}, {IAP_HEX_END, 1}},
         {UpdateFrame('8', {data96.begin(), data96.begin() + 48}), UpdateFrame('8', {data96.begin() + 48, data96.end()})},
         checksum96},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        command.ClearQueue();
        // Each case clears the queue first and loads its own file, so nothing of the previous
        // case's frames remains.
        ASSERT_TRUE(image.LoadUpdateFile(CString(File(McuOnly(c.mcu)).c_str())));
        EXPECT_EQ(g_bUpdateHasMcu, 1);
        EXPECT_EQ(g_bUpdateHasDsp, 0);
        EXPECT_EQ(g_nUpdateBarMax, c.barMax);
        EXPECT_EQ(image.m_byMcuChecksum, c.checksum);
        const std::vector<Queued> frames = Drain();
        EXPECT_EQ(StepsAndSeqs(frames), c.steps);
        ASSERT_EQ(frames.size(), c.steps.size());
        EXPECT_EQ(frames[2].bytes, Hex(START_11223344_FRAME));
        for (std::size_t i = 0; i < c.dataFrames.size(); ++i)
            EXPECT_EQ(frames[3 + i].bytes, c.dataFrames[i]);
        EXPECT_EQ(frames.back().bytes, UpdateFrame('9', {c.checksum}));
    }
}

TEST_F(FirmwareImageTest, CombinedFileSendsNoSecondApplyAndStartsTheMcuAfterTheDsp)
{
    const std::vector<BYTE> dsp = Pattern(DSP_IMAGE, 2);
    // The MCU part is a 4-byte start address and 50 data bytes.
    const std::vector<BYTE> mcu = Pattern(4 + 50, 4);
    ASSERT_TRUE(image.LoadUpdateFile(CString(File(Combined(dsp, &mcu)).c_str())));
    EXPECT_EQ(g_bUpdateHasDsp, 1);
    EXPECT_EQ(g_bUpdateHasMcu, 1);
    // 262206 bytes, five fewer for the bar: (262201 - 262143) / 48 + 5957.
    EXPECT_EQ(image.GetTransferBarMax(), 5958);
    EXPECT_EQ(g_nUpdateBarMax, 5964);

    const std::vector<Queued> frames = Drain();
    // Wakeup, apply and request info, 5958 DSP data frames, then the MCU start, two MCU data
    // frames and the end. No second apply frame appears.
    ASSERT_EQ(frames.size(), 1u + 2u + 5958u + 1u + 2u + 1u);
    EXPECT_EQ(StepsAndSeqs({frames.begin() + 5960, frames.end()}),
              (std::vector<std::pair<int, int>>{
                  {IAP_DSP_DATA, 1}, {IAP_HEX_START, 1}, {IAP_HEX_DATA, 2}, {IAP_HEX_DATA, 1}, {IAP_HEX_END, 1}}));
    // The MCU start frame is queued by the same call as the last DSP data frame and begins that
    // call's numbering again at 1.
    EXPECT_EQ(frames[5961].bytes, UpdateFrame('7', {mcu.begin(), mcu.begin() + 4}));
    // 50 data bytes leave 2 for the second frame, which is padded to 48 with 0xFF.
    std::vector<BYTE> tail(mcu.begin() + 52, mcu.end());
    tail.resize(48, 0xFF);
    EXPECT_EQ(frames[5963].bytes, UpdateFrame('8', tail));
    BYTE checksum = 0x12;
    for (std::size_t i = 4; i < mcu.size(); ++i)
        checksum ^= mcu[i];
    EXPECT_EQ(frames.back().bytes, UpdateFrame('9', {checksum}));
}

// Each case first loads a good MCU file, then a bad one. The refusal must leave byte counts, bar
// maximum and both image flags at zero, so nothing of the earlier load survives.
TEST_F(FirmwareImageTest, FilesTooShortForTheirLayoutOrWithoutTagsAreRefused)
{
    const std::vector<BYTE> dsp = Pattern(DSP_IMAGE, 3);
    const std::vector<BYTE> mcu3 = {1, 2, 3};
    std::vector<BYTE> noDspTagMcuTooShort(262150, 0);
    // Copies the 8 tag characters without the string's terminator.
    std::copy_n("XXXXWMCU", 8, noDspTagMcuTooShort.begin());
    // Under the combined length the file is read as MCU-only, without its tag.
    std::vector<BYTE> cutDsp = Combined(dsp, nullptr);
    // 262147 is one byte under the 262148 of the shortest combined file.
    cutDsp.resize(262147);
    struct Case {
        const char* name;
        std::vector<BYTE> file;
    };
    const Case cases[] = {
        {"empty", {}},
        {"7 bytes", McuOnly(mcu3)},
        {"8 bytes, no tag", Hex("57 4D 43 58 01 02 03 04")},
        {"DSP-sized, no tags", std::vector<BYTE>(262148, 0)},
        {"DSP tag under the combined length", cutDsp},
        {"MCU image after a DSP image shorter than the start step's 4 bytes", Combined(dsp, &mcu3)},
        {"no DSP tag, MCU tag at 4, nothing behind it", noDspTagMcuTooShort},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A good file first: nothing of it may stay behind.
        ASSERT_TRUE(image.LoadUpdateFile(CString(File(McuOnly(Pattern(100, 1))).c_str())));
        // Every case here is refused, including a too-short MCU part after a full DSP image.
        EXPECT_FALSE(image.LoadUpdateFile(CString(File(c.file).c_str())));
        EXPECT_EQ(image.DspBytesLeft(), 0);
        EXPECT_EQ(image.McuBytesLeft(), 0);
        EXPECT_EQ(g_nUpdateBarMax, 0);
        EXPECT_EQ(g_bUpdateHasMcu, 0);
        EXPECT_EQ(g_bUpdateHasDsp, 0);
    }
    // A missing file and an empty path are refused the same way.
    EXPECT_FALSE(image.LoadUpdateFile(CString((m_dir / "missing.bin").c_str())));
    EXPECT_FALSE(image.LoadUpdateFile(CString()));
}

TEST_F(FirmwareImageTest, LongFileWithoutTheDspTagIsReadForAnMcuImageAtOffsetFour)
{
    // The MCU image is the length less 262152 bytes from offset 8 on.
    std::vector<BYTE> file(262160, 0x5A);
    std::copy_n("NONEWMCU", 8, file.begin());
    ASSERT_TRUE(image.LoadUpdateFile(CString(File(file).c_str())));
    EXPECT_EQ(g_bUpdateHasDsp, 0);
    EXPECT_EQ(image.McuBytesLeft(), 8);
    // The bar maximum is (262160 − 5) / 48 + 6, which is 5461 + 6 = 5467.
    EXPECT_EQ(g_nUpdateBarMax, (262160 - 5) / 48 + 6);

    // A DSP file whose MCU tag is cut short is a DSP-only file.
    std::vector<BYTE> cutTag = Combined(Pattern(DSP_IMAGE, 5), nullptr);
    // Two tag bytes after the DSP image are not enough to count as an MCU part.
    cutTag.push_back('W');
    cutTag.push_back('M');
    ASSERT_TRUE(image.LoadUpdateFile(CString(File(cutTag).c_str())));
    EXPECT_EQ(g_bUpdateHasDsp, 1);
    EXPECT_EQ(g_bUpdateHasMcu, 0);
}

// Mode 0 appends an extended-address record's data and a data record's bytes only. Mode 1 appends
// nothing for an extended-address record and gives a data record its 2-byte address ahead of the
// data. The fourth row has no checksum digits and is still taken.
TEST_F(FirmwareImageTest, HexRecordsAreReadOnlyWithinThemselves)
{
    struct Case {
        const char* record;
        int mode;
        bool bOk;
        std::string appended;  // hex of what the MCU image gained
    };
    // Refused rows: fewer data bytes than the count, an odd number of digits, a non-hex digit, a
    // header cut short, and an empty record.
    const Case cases[] = {
        {":020000040800F2", 0, true, "08 00"},
        {":020000040900F1", 1, true, ""},
        {":0450000001020304A2", 1, true, "50 00 01 02 03 04"},
        {":0451000005060708", 0, true, "05 06 07 08"},
        {":0B8000004D514F522D4756312E3031", 0, true, "4D 51 4F 52 2D 47 56 31 2E 30 31"},
        {":04500000010203", 0, false, ""},  // fewer data bytes than the count
        {":0450000", 0, false, ""},         // odd digit count
        {":0G50000001020304", 0, false, ""},
        {":0450", 0, false, ""},
        {"", 0, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record);
        // The image is cleared per row so each row sees only what its own record appended. The
        // header and version text are kept across rows and are checked after the loop.
        image.m_mcuImage.clear();
        image.m_strHexRecord = c.record;
        EXPECT_EQ(image.ParseHexText(c.mode), c.bOk ? TRUE : FALSE);
        EXPECT_EQ(image.m_mcuImage, Hex(c.appended));
    }
    // The header from the first extended-address record and the first data
    // address, then the version text from the data at 0x8000.
    ASSERT_EQ(image.HexHeaderLength(), 4);
    // The second extended record and the later data address change nothing, so only the first of
    // each goes into the header.
    EXPECT_EQ(std::vector<BYTE>(image.HexHeader(), image.HexHeader() + 4), Hex("08 00 50 00"));
    EXPECT_EQ(std::string(image.HexVersionText()), "MQOR-GV1.01");

    // ResetReceiveState also empties the header and the version text.
    ResetReceiveState();
    EXPECT_EQ(image.HexHeaderLength(), 0);
    EXPECT_EQ(std::string(image.HexVersionText()), "");
}
