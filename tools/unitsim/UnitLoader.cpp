/*
 * Simulates a firmware loader as a state machine driven by update-step frames. NoteBytes watches
 * raw bytes for the wake-up pattern; OnStep counts each step frame, asks EndingFor whether a
 * planned ending strikes it, and otherwise passes it to Apply, which checks order against the
 * woken, in-loader, erased and started flags, collects the DSP and MCU images and verifies the end
 * checksum. Refused steps land in m_errors and are answered with a resend; accepted ones raise
 * m_applied, which numbers the frames of each step. ParseLoaderEnding builds plans from text, and
 * MakeDemoUpdateFile builds a repeatable update file.
 */
#include "tools/unitsim/UnitLoader.h"

#include <algorithm>
#include <charconv>
#include <utility>

namespace unitsim {

namespace {

constexpr int WAKE_RUN = 16;        // pattern bytes in a row that wake the unit
// A data frame is 48 bytes: for DSP data a 4-byte address and DSP_CHUNK (44) image bytes; the MCU
// start payload is 4 bytes and stays at the front of m_mcu.
constexpr std::size_t DATA_PAYLOAD = 48;
constexpr std::size_t DSP_CHUNK = 44;
constexpr std::size_t MCU_START = 4;

constexpr std::pair<LoaderEnding, const char*> ENDING_NAMES[] = {
    {LoaderEnding::Resend, "resend"},
    {LoaderEnding::Silence, "silence"},
    {LoaderEnding::TcpReset, "tcp-reset"},
    {LoaderEnding::LeaveBeforeApplyAnswer, "leave-before-apply"},
    {LoaderEnding::NeverReturn, "never-return"},
    {LoaderEnding::WrongChecksum, "wrong-checksum"},
};

constexpr std::pair<BYTE, const char*> STEP_NAMES[] = {
    {STEP_APPLY, "apply"},       {STEP_REQUEST_INFO, "request-info"}, {STEP_DSP_DATA, "dsp-data"},
    {STEP_START, "start"},       {STEP_HEX_DATA, "hex-data"},         {STEP_END, "end"},
};

bool parseCount(const std::string& s, int& out, int least)
{
    // The whole string must be a number of at least least: "3x", "" and "-1" (for least 0) all
    // fail.
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return !s.empty() && ec == std::errc() && end == s.data() + s.size() && out >= least;
}

} // namespace

bool IsUpdateStep(const UnitFrame& frame)
{
    // The six step codes are the consecutive characters '6' to ';', so this range covers exactly
    // them.
    return frame.command == CMD_WRITE && frame.type == TYPE_SYSTEM && frame.channel >= STEP_APPLY &&
           frame.channel <= STEP_DSP_DATA;
}

std::optional<LoaderEndingPlan> ParseLoaderEnding(const std::string& text)
{
    LoaderEndingPlan plan;
    std::string head = text;
    std::string count;
    // The '=' part is split off first, then '@', then '#' inside the step; e.g.
    // "resend@dsp-data#3=2" gives kind resend, step dsp-data, nth 3, count 2.
    if (auto eq = head.find('='); eq != std::string::npos) {
        count = head.substr(eq + 1);
        head = head.substr(0, eq);
    }
    std::string step;
    if (auto at = head.find('@'); at != std::string::npos) {
        step = head.substr(at + 1);
        head = head.substr(0, at);
    }
    for (const auto& [kind, name] : ENDING_NAMES)
        if (head == name)
            plan.kind = kind;
    if (plan.kind == LoaderEnding::None)
        return std::nullopt;
    if (auto hash = step.find('#'); hash != std::string::npos) {
        if (!parseCount(step.substr(hash + 1), plan.nth, 1))
            return std::nullopt;
        step = step.substr(0, hash);
    }
    for (const auto& [code, name] : STEP_NAMES)
        if (step == name)
            plan.step = code;
    // Step codes are nonzero, so 0 here means a named step was not recognised.
    if (!step.empty() && plan.step == 0)
        return std::nullopt;
    if (!count.empty() && !parseCount(count, plan.count, 0))
        return std::nullopt;
    // The leave, never-return and checksum kinds are pinned to their one step and reject any
    // other; the remaining kinds need a step, so "silence" alone is rejected while "never-return"
    // becomes aimed at apply.
    switch (plan.kind) {
    case LoaderEnding::LeaveBeforeApplyAnswer:
    case LoaderEnding::NeverReturn:
        if (plan.step != 0 && plan.step != STEP_APPLY)
            return std::nullopt;
        plan.step = STEP_APPLY;
        break;
    case LoaderEnding::WrongChecksum:
        if (plan.step != 0 && plan.step != STEP_END)
            return std::nullopt;
        plan.step = STEP_END;
        break;
    default:
        if (plan.step == 0)
            return std::nullopt;
        break;
    }
    return plan;
}

void CUnitLoader::NoteBytes(const BYTE* data, std::size_t length)
{
    for (std::size_t i = 0; i < length; ++i) {
        // The expected byte alternates; a mismatching 0x43 restarts the run at 1, e.g. 43 11 43 43
        // 11 gives runs 1, 2, 3, 1, 2. Once woken, the flag stays set until a successful end step.
        const BYTE expected = m_nPatternRun % 2 == 0 ? 0x43 : 0x11;
        if (data[i] == expected)
            ++m_nPatternRun;
        else
            m_nPatternRun = data[i] == 0x43 ? 1 : 0;
        if (m_nPatternRun >= WAKE_RUN)
            m_bWoken = true;
    }
}

void CUnitLoader::AddEnding(const LoaderEndingPlan& plan)
{
    m_endings.push_back(plan);
    m_used.push_back(0);
}

void CUnitLoader::ClearEndings()
{
    m_endings.clear();
    m_used.clear();
}

int CUnitLoader::StepsReceived(BYTE step) const
{
    auto it = m_received.find(step);
    return it == m_received.end() ? 0 : it->second;
}

std::optional<LoaderEnding> CUnitLoader::EndingFor(BYTE step, int nth)
{
    for (std::size_t i = 0; i < m_endings.size(); ++i) {
        const LoaderEndingPlan& plan = m_endings[i];
        // The first matching plan with uses left wins; an exhausted plan is skipped, so a later
        // plan for the same step and frame can strike.
        if (plan.step == step && plan.nth == nth && (plan.count == 0 || m_used[i] < plan.count)) {
            ++m_used[i];
            return plan.kind;
        }
    }
    return std::nullopt;
}

LoaderAnswer CUnitLoader::OnStep(const UnitFrame& frame)
{
    const BYTE step = frame.channel;
    // Counts every frame of the step, including those ended or refused.
    ++m_received[step];
    // A frame asked for again, or not answered, keeps its place in the update.
    const std::optional<LoaderEnding> ending = EndingFor(step, m_applied[step] + 1);
    LoaderAnswer answer;
    switch (ending.value_or(LoaderEnding::None)) {
    case LoaderEnding::Resend:
        answer.kind = LoaderAnswer::Kind::Resend;
        return answer;
    case LoaderEnding::Silence:
        answer.kind = LoaderAnswer::Kind::None;
        return answer;
    case LoaderEnding::TcpReset:
        answer.kind = LoaderAnswer::Kind::ResetConnection;
        return answer;
    case LoaderEnding::LeaveBeforeApplyAnswer:
        // The apply takes effect, but whatever Apply returns, a refusal included, is replaced by
        // no answer and an immediate leave.
        answer = Apply(frame, false);
        answer.kind = LoaderAnswer::Kind::None;
        answer.bLeaveAfter = false;
        answer.bLeaveNow = true;
        answer.awayMs = m_timings.awayMs;
        return answer;
    case LoaderEnding::NeverReturn:
        answer = Apply(frame, false);
        answer.bLeaveAfter = true;
        // Answered normally; the unit leaves once the answer is read and, with a negative time,
        // does not return.
        answer.awayMs = -1;
        return answer;
    case LoaderEnding::WrongChecksum:
        return Apply(frame, true);
    case LoaderEnding::None:
        break;
    }
    return Apply(frame, false);
}

LoaderAnswer CUnitLoader::Refuse(const std::string& why)
{
    m_errors.push_back(why);
    LoaderAnswer answer;
    answer.kind = LoaderAnswer::Kind::Resend;
    return answer;
}

LoaderAnswer CUnitLoader::Apply(const UnitFrame& frame, bool bWrongChecksum)
{
    const std::vector<BYTE>& p = frame.payload;
    LoaderAnswer answer;
    switch (frame.channel) {
    case STEP_APPLY:
        if (!m_bWoken)
            return Refuse("apply step without the wake-up pattern");
        // The first apply restarts the unit into its loader; a second one
        // (its answer was lost) finds it there already.
        if (!m_bInLoader) {
            // Only the first apply makes the unit leave the bus after its answer, modelling the
            // restart.
            answer.bLeaveAfter = true;
            answer.awayMs = m_timings.awayMs;
        }
        m_bInLoader = true;
        // Every apply starts the update over, dropping images and the expected address.
        m_bErased = m_bStarted = m_bFinished = false;
        m_dsp.clear();
        m_mcu.clear();
        m_nExpectedAddress = 0;
        break;
    case STEP_REQUEST_INFO:
        if (!m_bInLoader || m_bStarted)
            return Refuse("erase request outside the loader or after the MCU start");
        m_bErased = true;
        m_dsp.clear();
        m_nExpectedAddress = 0;
        // The answer to the erase request is held back by eraseMs.
        answer.delayMs = m_timings.eraseMs;
        break;
    case STEP_DSP_DATA: {
        if (!m_bErased || m_bStarted || p.size() != DATA_PAYLOAD)
            return Refuse("DSP data out of order or not 48 bytes");
        // Little-endian address; the top byte is widened before the 24-bit shift so values of 0x80
        // and above do not overflow int. Frame k (from 0) must carry 44k.
        const std::size_t address = p[0] | p[1] << 8 | p[2] << 16 | static_cast<std::size_t>(p[3]) << 24;
        if (address != m_nExpectedAddress)
            return Refuse("DSP address " + std::to_string(address) + ", expected " +
                          std::to_string(m_nExpectedAddress));
        m_dsp.insert(m_dsp.end(), p.begin() + 4, p.end());
        m_nExpectedAddress += DSP_CHUNK;
        break;
    }
    case STEP_START:
        if (!m_bInLoader || m_bStarted || p.size() != MCU_START)
            return Refuse("MCU start out of order or not 4 bytes");
        // Only an update that erased needs the whole DSP image first: 0x3FFFF bytes take 5958
        // frames of 44, which is 9 bytes over and trimmed at the end step.
        if (m_bErased && m_dsp.size() < static_cast<std::size_t>(LOADER_DSP_IMAGE_SIZE))
            return Refuse("MCU start before the DSP image is whole");
        // The start payload becomes the first 4 bytes of m_mcu; hex data is appended after it.
        m_mcu = p;
        m_bStarted = true;
        break;
    case STEP_HEX_DATA:
        if (!m_bStarted || p.size() != DATA_PAYLOAD)
            return Refuse("MCU data out of order or not 48 bytes");
        m_mcu.insert(m_mcu.end(), p.begin(), p.end());
        break;
    case STEP_END: {
        if (!m_bErased && !m_bStarted)
            return Refuse("end step without an image");
        if (m_bErased && m_dsp.size() < static_cast<std::size_t>(LOADER_DSP_IMAGE_SIZE))
            return Refuse("end step before the DSP image is whole");
        if (m_bErased)
            m_dsp.resize(LOADER_DSP_IMAGE_SIZE);
        // The last data frame's 0xFF fill is erased flash, not programmed.
        const std::size_t lastFrame = m_mcu.size() > MCU_START ? (m_mcu.size() - MCU_START - 1) / DATA_PAYLOAD : 0;
        const std::size_t floor = MCU_START + lastFrame * DATA_PAYLOAD;
        while (m_mcu.size() > floor && m_mcu.back() == 0xFF)
            m_mcu.pop_back();
        // The checksum is the seed XORed with every MCU byte after the start payload; the end
        // payload must be that one byte.
        BYTE checksum = LOADER_CHECKSUM_SEED;
        for (std::size_t i = MCU_START; i < m_mcu.size(); ++i)
            checksum ^= m_mcu[i];
        if (bWrongChecksum || p.size() != 1 || p[0] != checksum)
            return Refuse("MCU checksum");
        m_bFinished = true;
        // Success leaves the loader and clears the wake-up, so another update needs the pattern
        // again.
        m_bInLoader = false;
        m_bWoken = false;
        break;
    }
    // A channel that is not a step is accepted with an acknowledgement and counted.
    default:
        break;
    }
    ++m_applied[frame.channel];
    return answer;
}

std::vector<BYTE> MakeDemoUpdateFile(const std::string& kind, std::size_t mcuBytes)
{
    std::vector<BYTE> file;
    // A fixed seed, so the same arguments always give the same bytes.
    unsigned state = 12345;
    auto next = [&state] {
        state = state * 1103515245u + 12345u;
        // Takes bits 16..23 of the state.
        return static_cast<BYTE>(state >> 16);
    };
    auto tag = [&file](const char* text) {
        for (int i = 0; i < 4; ++i)
            file.push_back(static_cast<BYTE>(text[i]));
    };
    if (kind == "combined" || kind == "dsp") {
        tag("WDSP");
        for (int i = 0; i < LOADER_DSP_IMAGE_SIZE; ++i)
            file.push_back(next());
        file.push_back(0);  // the DSP section's last byte, never sent
    }
    if (kind == "combined" || kind == "mcu") {
        tag("WMCU");
        for (std::size_t i = 0; i < mcuBytes; ++i)
            file.push_back(next());
        // The loader cannot tell programmed 0xFF at the end from the fill.
        if (mcuBytes > 0)
            file.back() = 0x5A;
    }
    // A "combined" file holds the DSP section, then the MCU section; any other kind yields an
    // empty file.
    return file;
}

} // namespace unitsim
