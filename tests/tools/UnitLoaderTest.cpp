// The simulated unit's firmware loader: the steps of an update in order,
// what it refuses, its named endings, and how it leaves and rejoins the USB
// bus or resets the TCP connection.

#include "platform/io/TcpClient.h"
#include "tools/HexBytes.h"
#include "tools/RequestFrame.h"
#include "tools/unitsim/UnitHidEndpoint.h"
#include "tools/unitsim/UnitLoader.h"
#include "tools/unitsim/UnitSim.h"
#include "tools/unitsim/UnitTcpServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using namespace unitsim;

namespace {

// Polls the bus as the program's enumeration does, until the unit is back.
bool WaitAttached(const CUnitHidEndpoint& hid, int timeoutMs)
{
    // The deadline is fixed once. The loop polls every 5 ms and gives up only when the deadline
    // has passed while the unit is still detached, so a unit that is already attached returns true
    // at once.
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!hid.IsAttached()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

// An update step frame made by hand-checked rules (type 9 write, step code
// in byte 8), not by the unit's encoder.
std::vector<BYTE> Step(BYTE step, const std::vector<BYTE>& payload)
{
    // Command A1 is the write that the simulator acknowledges with 51. Preset and group stay 0,
    // and the step code travels in the channel byte, as the apply reply with 0x36 in byte 8 shows.
    return Request(0xA1, 0, 9, step, 0, payload);
}

// 32 pairs of 43 11 make 64 bytes, which fill one 65-byte USB report after its leading report
// byte. The pattern is not a frame and gets no reply.
std::vector<BYTE> Wakeup()
{
    std::vector<BYTE> bytes;
    for (int i = 0; i < 32; ++i) {
        bytes.push_back(0x43);
        bytes.push_back(0x11);
    }
    return bytes;
}

// The payload is the address as four little-endian bytes, then up to 44 image bytes from pos.
// Address and pos are separate so that a case can send a wrong address: the skipped-address case
// sends 88 where 44 comes next.
std::vector<BYTE> DspData(std::size_t address, const std::vector<BYTE>& image, std::size_t pos)
{
    std::vector<BYTE> payload(48, 0);
    for (int i = 0; i < 4; ++i)
        payload[i] = static_cast<BYTE>(address >> (8 * i));
    // Bytes past the end of the image stay 0, so the last frame of an image whose size is not a
    // multiple of 44 is zero-padded.
    for (std::size_t i = 0; i < 44 && pos + i < image.size(); ++i)
        payload[4 + i] = image[pos + i];
    return Step(STEP_DSP_DATA, payload);
}

// A repeatable fill: byte i is (31i + seed) mod 251, so seed 7 starts 7, 38, 69, and no byte is
// ever 251 to 255.
std::vector<BYTE> Patterned(std::size_t n, unsigned seed)
{
    std::vector<BYTE> bytes(n);
    for (std::size_t i = 0; i < n; ++i)
        bytes[i] = static_cast<BYTE>((i * 31 + seed) % 251);
    return bytes;
}

// Starts from 0x12 and XORs every byte after the four-byte head that STEP_START carries. An even
// count of equal bytes cancels, so 48 bytes of 0x21 give 0x12.
BYTE Checksum(const std::vector<BYTE>& mcu)
{
    BYTE sum = 0x12;
    for (std::size_t i = 4; i < mcu.size(); ++i)
        sum ^= mcu[i];
    return sum;
}

// The MCU data frames of an image after its first four bytes.
std::vector<std::vector<BYTE>> McuData(const std::vector<BYTE>& mcu)
{
    std::vector<std::vector<BYTE>> frames;
    // The frames.empty() test still sends one all-0xFF frame for a bare four-byte image. A 4 + 100
    // image gives frames at 4, 52 and 100, the last holding 4 bytes and 44 bytes of 0xFF fill. A 4
    // + 60 image gives two frames.
    for (std::size_t pos = 4; pos < mcu.size() || frames.empty(); pos += 48) {
        std::vector<BYTE> payload(48, 0xFF);
        for (std::size_t i = 0; i < 48 && pos + i < mcu.size(); ++i)
            payload[i] = mcu[pos + i];
        frames.push_back(Step(STEP_HEX_DATA, payload));
    }
    return frames;
}

// One reply as a short code: A ack, R resend, - none, X reset; ">" leaves
// the bus after it, ">>" for good, "<" leaves at once.
std::string Code(const UnitReply& r)
{
    // A reset outranks any bytes. Otherwise no bytes reads as -, and byte 4, the reply command,
    // tells an ack (51) from any other answer.
    std::string code = r.bResetConnection ? "X" : r.bytes.empty() ? "-" : r.bytes[4] == 0x51 ? "A" : "R";
    if (r.bLeaveNow)
        code += "<";
    if (r.bLeaveAfter)
        code += r.awayMs < 0 ? ">>" : ">";
    return code;
}

// Keeps one frame reader for all sends, so the simulator reads the frames of one test as one
// stream.
class Loader {
public:
    explicit Loader(CUnitSim& sim) : m_sim(sim) {}
    std::vector<UnitReply> Send(const std::vector<BYTE>& bytes) { return m_sim.Receive(m_reader, bytes.data(), bytes.size()); }
    // Expects exactly one reply. With none, it returns a default UnitReply instead of indexing an
    // empty vector, so the test goes on and reports the count.
    UnitReply One(const std::vector<BYTE>& frame)
    {
        auto replies = Send(frame);
        EXPECT_EQ(replies.size(), 1u);
        return replies.empty() ? UnitReply{} : replies[0];
    }

private:
    CUnitSim& m_sim;
    CUnitFrameReader m_reader;
};

} // namespace

TEST(UnitLoader, ProgramsACombinedUpdateAndAnswersEachStepWithItsCode)
{
    CUnitSim sim;
    Loader loader(sim);
    const std::vector<BYTE> dsp = Patterned(LOADER_DSP_IMAGE_SIZE, 7);
    const std::vector<BYTE> mcu = Patterned(4 + 100, 3);

    // The pattern alone is not a frame, so nothing is answered.
    EXPECT_TRUE(loader.Send(Wakeup()).empty());
    const UnitReply apply = loader.One(Step(STEP_APPLY, std::vector<BYTE>(16, 0)));
    // Reply command 51, step 0x36 echoed in byte 8, no payload, and check 51^01^09^36 = 6F.
    EXPECT_EQ(apply.bytes, Hex("6A 6A 6A EE 51 01 00 09 36 00 00 00 00 00 6F AA"));
    EXPECT_TRUE(apply.bLeaveAfter) << "the unit restarts into its loader";
    EXPECT_EQ(Code(loader.One(Step(STEP_REQUEST_INFO, std::vector<BYTE>(16, 0)))), "A");
    std::string codes;
    // One frame per 44 bytes, with the address equal to pos. 5958 is the image size divided by 44,
    // rounded up.
    for (std::size_t pos = 0; pos < dsp.size(); pos += 44) {
        const UnitReply r = loader.One(DspData(pos, dsp, pos));
        codes += Code(r);
        ASSERT_EQ(r.bytes.size(), 16u);
        EXPECT_EQ(r.bytes[8], STEP_DSP_DATA);
    }
    EXPECT_EQ(codes, std::string(5958, 'A'));
    // STEP_START carries the first four bytes of the image, and McuData sends the rest.
    EXPECT_EQ(Code(loader.One(Step(STEP_START, {mcu.begin(), mcu.begin() + 4}))), "A");
    for (const auto& frame : McuData(mcu))
        EXPECT_EQ(Code(loader.One(frame)), "A");
    const UnitReply end = loader.One(Step(STEP_END, {Checksum(mcu)}));
    EXPECT_EQ(end.bytes[8], STEP_END);

    const CUnitLoader state = sim.LoaderSnapshot();
    EXPECT_TRUE(state.Finished());
    // The streamed message is evaluated only when the check fails, so front() is never called on
    // an empty list.
    EXPECT_TRUE(state.Errors().empty()) << state.Errors().front();
    EXPECT_EQ(state.DspImage(), dsp);
    EXPECT_EQ(state.McuImage(), mcu) << "the last frame's 0xFF fill is not kept";
}

TEST(UnitLoader, RefusesStepsOutOfOrderWrongAddressesAndAWrongChecksum)
{
    const std::vector<BYTE> zeros(16, 0);
    const std::vector<BYTE> data48(48, 0x21);
    struct Case {
        const char* name;
        std::vector<std::vector<BYTE>> frames;  // the last one is refused
    };
    // The frames of each case lead up to exactly one refused step, which must be the last.
    const Case cases[] = {
        {"apply without the wake-up pattern", {Step(STEP_APPLY, zeros)}},
        {"DSP data before the erase", {Wakeup(), Step(STEP_APPLY, zeros), DspData(0, data48, 0)}},
        {"DSP address skipped",
         {Wakeup(), Step(STEP_APPLY, zeros), Step(STEP_REQUEST_INFO, zeros), DspData(0, data48, 0),
          DspData(88, data48, 0)}},
        {"MCU start outside the loader", {Wakeup(), Step(STEP_START, {1, 2, 3, 4})}},
        {"MCU data before the start", {Wakeup(), Step(STEP_APPLY, zeros), Step(STEP_HEX_DATA, data48)}},
        {"wrong checksum",
         {Wakeup(), Step(STEP_APPLY, zeros), Step(STEP_START, {1, 2, 3, 4}), Step(STEP_HEX_DATA, data48),
          Step(STEP_END, {0x13})}},  // 0x12 would be right: 48 equal bytes cancel out
    };
    // A fresh simulator for each case, so no loader state carries over between cases.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CUnitSim sim;
        Loader loader(sim);
        std::vector<UnitReply> replies;
        // The replies of all frames are gathered in order, and the wake-up pattern adds none.
        for (const auto& frame : c.frames)
            for (const UnitReply& r : loader.Send(frame))
                replies.push_back(r);
        ASSERT_FALSE(replies.empty());
        EXPECT_EQ(Code(replies.back()), "R");
        // Only the first character is compared, so each earlier reply must be an ack, with or
        // without leave markers.
        for (std::size_t i = 0; i + 1 < replies.size(); ++i)
            EXPECT_EQ(Code(replies[i])[0], 'A');
        const CUnitLoader state = sim.LoaderSnapshot();
        // A refusal records exactly one error and leaves the update unfinished.
        EXPECT_EQ(state.Errors().size(), 1u);
        EXPECT_FALSE(state.Finished());
    }
}

TEST(UnitLoader, NamedEndingsStrikeTheirStep)
{
    // An MCU-only update; each step is sent again until it is acknowledged.
    const std::vector<BYTE> mcu = Patterned(4 + 60, 5);
    // With a 4 + 60 image, McuData makes two frames, data1 and data2. It is called once for each.
    const std::vector<std::pair<const char*, std::vector<BYTE>>> steps = {
        {"apply", Step(STEP_APPLY, std::vector<BYTE>(16, 0))},
        {"start", Step(STEP_START, {mcu.begin(), mcu.begin() + 4})},
        {"data1", McuData(mcu)[0]},
        {"data2", McuData(mcu)[1]},
        {"end", Step(STEP_END, {Checksum(mcu)})},
    };
    struct Case {
        const char* ending;  // nullptr: none
        std::string codes;
        bool bFinished;
    };
    // Each step lists its tries, separated by commas. With resend@end=0 every try is refused, so
    // all four tries get R and the update never finishes.
    const Case cases[] = {
        {nullptr, "apply:A> start:A data1:A data2:A end:A", true},
        {"resend@apply=2", "apply:R,R,A> start:A data1:A data2:A end:A", true},
        {"silence@hex-data#2", "apply:A> start:A data1:A data2:-,A end:A", true},
        {"tcp-reset@start", "apply:A> start:X,A data1:A data2:A end:A", true},
        {"leave-before-apply", "apply:-<,A start:A data1:A data2:A end:A", true},
        {"never-return", "apply:A>> start:A data1:A data2:A end:A", true},
        {"resend@end=0", "apply:A> start:A data1:A data2:A end:R,R,R,R", false},
        {"wrong-checksum", "apply:A> start:A data1:A data2:A end:R,A", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ending ? c.ending : "none");
        CUnitSim sim;
        if (c.ending)
            sim.AddLoaderEnding(*ParseLoaderEnding(c.ending));
        Loader loader(sim);
        // Wake-up comes first, and its empty reply list is dropped.
        loader.Send(Wakeup());
        std::string codes;
        for (const auto& [name, frame] : steps) {
            codes += std::string(codes.empty() ? "" : " ") + name + ":";
            // At most four tries per step, stopping at the first code that starts with A, so A>
            // and A>> also end the retries.
            for (int n = 0; n < 4; ++n) {
                const std::string code = Code(loader.One(frame));
                codes += (n ? "," : "") + code;
                if (code[0] == 'A')
                    break;
            }
        }
        EXPECT_EQ(codes, c.codes);
        EXPECT_EQ(sim.LoaderSnapshot().Finished(), c.bFinished);
    }
}

TEST(UnitLoader, ParsesEndingSpecs)
{
    struct Case {
        const char* text;
        bool bValid;
        LoaderEnding kind;
        BYTE step;
        int nth;
        int count;
    };
    // An omitted #n or =c gives 1, and =0 stays 0. leave-before-apply and never-return take the
    // apply step, and wrong-checksum takes the end step. Refused: no step, an unknown step, #0, a
    // step on never-return, and an unknown kind.
    const Case cases[] = {
        {"resend@dsp-data#3=2", true, LoaderEnding::Resend, STEP_DSP_DATA, 3, 2},
        {"silence@request-info", true, LoaderEnding::Silence, STEP_REQUEST_INFO, 1, 1},
        {"tcp-reset@hex-data=0", true, LoaderEnding::TcpReset, STEP_HEX_DATA, 1, 0},
        {"leave-before-apply", true, LoaderEnding::LeaveBeforeApplyAnswer, STEP_APPLY, 1, 1},
        {"never-return", true, LoaderEnding::NeverReturn, STEP_APPLY, 1, 1},
        {"wrong-checksum", true, LoaderEnding::WrongChecksum, STEP_END, 1, 1},
        {"resend", false, {}, 0, 0, 0},
        {"silence@nowhere", false, {}, 0, 0, 0},
        {"resend@start#0", false, {}, 0, 0, 0},
        {"never-return@end", false, {}, 0, 0, 0},
        {"late@apply", false, {}, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto plan = ParseLoaderEnding(c.text);
        // ASSERT ends the case on a validity mismatch, so the fields below are read only from a
        // parsed plan.
        ASSERT_EQ(plan.has_value(), c.bValid);
        if (!plan)
            continue;
        EXPECT_EQ(plan->kind, c.kind);
        EXPECT_EQ(plan->step, c.step);
        EXPECT_EQ(plan->nth, c.nth);
        EXPECT_EQ(plan->count, c.count);
    }
}

TEST(UnitLoader, UsbUnitLeavesTheBusAfterItsApplyAnswerAndComesBack)
{
    struct Case {
        const char* ending;
        bool bAnswered;
        bool bBack;
    };
    const Case cases[] = {
        {nullptr, true, true},
        {"leave-before-apply", false, true},
        {"never-return", true, false},
    };
    // Long enough away that the checks made while it is gone cannot race its return.
    const int awayMs = 300;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ending ? c.ending : "none");
        CUnitSim sim;
        // No erase wait, and 300 ms away from the bus.
        sim.SetLoaderTimings({0, awayMs});
        if (c.ending)
            sim.AddLoaderEnding(*ParseLoaderEnding(c.ending));
        CUnitHidEndpoint hid(sim);
        auto write = [&hid](const std::vector<BYTE>& bytes) {
            // In a 65-byte report, byte 0 stays 0 and the frame starts at byte 1. Write returns 65
            // when the report is taken and -1 while the unit is off the bus.
            BYTE report[65] = {};
            std::copy(bytes.begin(), bytes.end(), report + 1);
            return hid.Write(report, 5);
        };
        ASSERT_EQ(write(Wakeup()), 65);
        const auto beforeLeave = std::chrono::steady_clock::now();
        ASSERT_EQ(write(Step(STEP_APPLY, std::vector<BYTE>(16, 0))), 65);
        BYTE report[65] = {};
        if (c.bAnswered) {
            // A reply sits one byte later in the report than in a frame, so report[9] is frame
            // byte 8, the step.
            ASSERT_EQ(hid.Read(report, 100), 65);
            EXPECT_EQ(report[9], STEP_APPLY);
        }
        // Whether the apply was answered or not, the unit is now off the bus and both Read and
        // Write fail with -1.
        EXPECT_FALSE(hid.IsAttached());
        EXPECT_EQ(hid.Read(report, 10), -1);
        EXPECT_EQ(write(Step(STEP_APPLY, std::vector<BYTE>(16, 0))), -1);
        if (c.bBack) {
            EXPECT_TRUE(WaitAttached(hid, 10000));
            // Measured from before the apply write, so the whole time away must have passed, not
            // only the wait here.
            EXPECT_GE(std::chrono::steady_clock::now() - beforeLeave, std::chrono::milliseconds(awayMs))
                << "came back before its time away was over";
        } else {
            // With never-return, the unit is still gone after twice its time away.
            std::this_thread::sleep_for(std::chrono::milliseconds(2 * awayMs));
            EXPECT_FALSE(hid.IsAttached());
        }
        // The refused write while the unit was away does not count as a second departure.
        EXPECT_EQ(hid.Departures(), 1);
    }
}

TEST(UnitLoader, EraseAnswerWaitsForTheEraseTime)
{
    CUnitSim sim;
    // An 80 ms erase wait and no time away, so the unit rejoins at once after the apply answer.
    sim.SetLoaderTimings({80, 0});
    CUnitHidEndpoint hid(sim);
    BYTE report[65] = {};
    // The shared report is cleared before each write, so no bytes of a longer earlier frame are
    // left behind.
    auto write = [&](const std::vector<BYTE>& bytes) {
        std::fill(report, report + 65, 0);
        std::copy(bytes.begin(), bytes.end(), report + 1);
        hid.Write(report, 5);
    };
    write(Wakeup());
    write(Step(STEP_APPLY, std::vector<BYTE>(16, 0)));
    ASSERT_EQ(hid.Read(report, 100), 65);
    // A short pause for the unit to rejoin the bus.
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_TRUE(hid.IsAttached()) << "back at once";
    const auto asked = std::chrono::steady_clock::now();
    // The request-info step comes after the erase has begun, so its answer must be held back for
    // at least the erase time.
    write(Step(STEP_REQUEST_INFO, std::vector<BYTE>(16, 0)));
    EXPECT_EQ(hid.Read(report, 5000), 65);
    EXPECT_GE(std::chrono::steady_clock::now() - asked, std::chrono::milliseconds(80)) << "answered while erasing";
    EXPECT_EQ(report[9], STEP_REQUEST_INFO);
}

TEST(UnitLoader, TcpResetEndingResetsTheConnection)
{
    CUnitSim sim;
    sim.AddLoaderEnding(*ParseLoaderEnding("tcp-reset@apply"));
    CUnitTcpServer server(sim);
    // Started on port 0, and the client connects to whatever Port() reports.
    ASSERT_TRUE(server.Start(0));
    CTcpClient client;
    ASSERT_TRUE(client.Connect("127.0.0.1", server.Port(), 1000, 1000));
    // 65-byte blocks: a zero byte, then the pattern or the frame, zero fill.
    for (const auto& bytes : {Wakeup(), Step(STEP_APPLY, std::vector<BYTE>(16, 0))}) {
        std::vector<BYTE> block(65, 0);
        std::copy(bytes.begin(), bytes.end(), block.begin() + 1);
        ASSERT_EQ(client.Send(block.data(), 65), 65);
    }
    BYTE buffer[16];
    // The apply frame triggers the reset. The next receive fails with SOCKET_ERROR and reports
    // WSAECONNRESET, not an orderly close.
    EXPECT_EQ(client.Receive(buffer, sizeof buffer), SOCKET_ERROR);
    EXPECT_EQ(client.LastError(), WSAECONNRESET);
}

TEST(UnitLoader, DemoUpdateFilesHaveTheLayoutsOfTheirKind)
{
    struct Case {
        const char* kind;
        std::size_t size;
        std::size_t mcuTag;  // offset of "WMCU", npos for none
        bool bDsp;
    };
    // A DSP part is 262148 bytes and an MCU part is a four-byte tag plus 1000 bytes. The combined
    // file puts the two back to back, so its WMCU tag sits at 262148.
    const Case cases[] = {
        {"combined", 262148 + 4 + 1000, 262148, true},
        {"dsp", 262148, std::string::npos, true},
        {"mcu", 4 + 1000, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        const std::vector<BYTE> file = MakeDemoUpdateFile(c.kind);
        ASSERT_EQ(file.size(), c.size);
        // Each file opens with the tag of its first part.
        EXPECT_EQ(std::string(file.begin(), file.begin() + 4), c.bDsp ? "WDSP" : "WMCU");
        if (c.mcuTag != std::string::npos) {
            // The size_t offsets are cast to a signed type for the iterator arithmetic.
            EXPECT_EQ(std::string(file.begin() + static_cast<long>(c.mcuTag), file.begin() + static_cast<long>(c.mcuTag) + 4),
                      "WMCU");
            EXPECT_NE(file.back(), 0xFF);
        }
    }
}
