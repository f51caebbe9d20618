#pragma once
// The simulated unit's firmware loader: it takes the wake-up pattern and the
// update steps, checks their order, the DSP addresses and the MCU checksum,
// keeps the images it received and answers each step with the step code in
// frame byte 8. Named endings aimed at a step make it misbehave the ways a
// unit can, for the link tests. Not thread-safe: CUnitSim calls it under
// its lock.

#include "tools/unitsim/UnitFrame.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace unitsim {

constexpr BYTE STEP_APPLY = '6';
constexpr BYTE STEP_START = '7';
constexpr BYTE STEP_HEX_DATA = '8';
constexpr BYTE STEP_END = '9';
constexpr BYTE STEP_REQUEST_INFO = ':';
constexpr BYTE STEP_DSP_DATA = ';';

constexpr int LOADER_DSP_IMAGE_SIZE = 0x3FFFF;  // what the DSP flash takes of an image
constexpr BYTE LOADER_CHECKSUM_SEED = 0x12;

bool IsUpdateStep(const UnitFrame& frame);

enum class LoaderEnding {
    None,
    Resend,        // asks for the step again, `count` times
    Silence,       // does not answer the step, `count` times
    TcpReset,      // resets the TCP connection instead of answering, `count` times
    LeaveBeforeApplyAnswer, // restarts into the loader without answering the apply step
    NeverReturn,   // answers the apply step, leaves the bus and never comes back
    WrongChecksum, // finds the MCU checksum wrong and refuses the end step
};

struct LoaderEndingPlan {
    LoaderEnding kind = LoaderEnding::None;
    BYTE step = 0;  // the step it is aimed at
    int nth = 1;    // which frame of that step in the update, from 1
    int count = 1;  // how often; 0 every time
};

// "KIND[@STEP[#N]][=COUNT]": kinds resend, silence, tcp-reset (a step is
// needed), leave-before-apply, never-return (the apply step),
// wrong-checksum (the end step); steps apply, request-info, dsp-data,
// start, hex-data, end. E.g. "resend@dsp-data#3=2", "silence@apply".
std::optional<LoaderEndingPlan> ParseLoaderEnding(const std::string& text);

// How the loader answers one step.
struct LoaderAnswer {
    enum class Kind { Ack, Resend, None, ResetConnection } kind = Kind::Ack;
    int delayMs = 0;
    // USB: the unit drops off the bus after this answer has been read (or
    // at once, without an answer); awayMs < 0 never comes back.
    bool bLeaveAfter = false;
    bool bLeaveNow = false;
    int awayMs = 0;
};

struct LoaderTimings {
    int eraseMs = 0;  // before the answer to the erase request
    int awayMs = 50;  // the restart into the loader (USB)
};

class CUnitLoader {
public:
    // Bytes that arrived outside frames: a run of the 0x43 0x11 pattern
    // wakes the unit for an update.
    void NoteBytes(const BYTE* data, std::size_t length);
    LoaderAnswer OnStep(const UnitFrame& frame);

    void AddEnding(const LoaderEndingPlan& plan);
    void ClearEndings();
    void SetTimings(const LoaderTimings& timings) { m_timings = timings; }
    const LoaderTimings& Timings() const { return m_timings; }

    // What the loader holds: whether the end step came with the right
    // checksum; the images as programmed (padding dropped); steps refused
    // for their order or address.
    bool Finished() const { return m_bFinished; }
    const std::vector<BYTE>& DspImage() const { return m_dsp; }
    const std::vector<BYTE>& McuImage() const { return m_mcu; }
    const std::vector<std::string>& Errors() const { return m_errors; }
    // Step frames received (answered or not), by step code.
    int StepsReceived(BYTE step) const;

private:
    std::optional<LoaderEnding> EndingFor(BYTE step, int nth);
    LoaderAnswer Apply(const UnitFrame& frame, bool bWrongChecksum);
    LoaderAnswer Refuse(const std::string& why);

    LoaderTimings m_timings;
    std::vector<LoaderEndingPlan> m_endings;
    std::vector<int> m_used;  // per ending, how often it struck
    std::map<BYTE, int> m_received;
    std::map<BYTE, int> m_applied;
    bool m_bWoken = false;
    bool m_bInLoader = false;
    bool m_bErased = false;
    bool m_bStarted = false;
    bool m_bFinished = false;
    int m_nPatternRun = 0;
    std::size_t m_nExpectedAddress = 0;
    std::vector<BYTE> m_dsp;
    std::vector<BYTE> m_mcu;
    std::vector<std::string> m_errors;
};

// A demo update file (not firmware: patterned bytes) of a layout: "combined",
// "dsp" or "mcu", with an MCU image of mcuBytes bytes.
std::vector<BYTE> MakeDemoUpdateFile(const std::string& kind, std::size_t mcuBytes = 1000);

} // namespace unitsim
