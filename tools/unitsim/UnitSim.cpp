/*
 * Answers protocol frames from an in-memory unit image. Receive holds m_lock while it gives the
 * bytes to the loader and splits them into frames with the caller's reader. HandleFrame turns each
 * frame into a reply: it counts and logs the frame and applies any fault plans that cover the
 * frame count. Update steps go to the loader; other valid frames go to Apply, which reads or
 * changes the image and records writes. A separate gate under m_gateLock lets tests hold replies
 * back: HoldReplies closes it, transports poll HoldsReadyReply, and WaitForHeldReply returns once
 * one has a reply ready.
 */
#include "tools/unitsim/UnitSim.h"

#include <algorithm>
#include <cstdio>

namespace unitsim {

namespace {

// Item numbers of system-type frames, carried in their channel field.
constexpr BYTE ITEM_PRESET_NAME = 0;
constexpr BYTE ITEM_INPUT_SETUP = 2;
constexpr BYTE ITEM_STATUS = 3;
constexpr BYTE ITEM_VERSION = 4;
constexpr BYTE ITEM_MASTER_SETUP = 5;
constexpr BYTE ITEM_OUTPUT_MAP = 6;
constexpr BYTE ITEM_CURRENT_PRESET = 52;
constexpr BYTE ITEM_MEMORY_SLOTS = 64;
constexpr BYTE ITEM_FACTORY_RESET = 96;
constexpr BYTE ITEM_HANDSHAKE = 204;

// Copies the addressing fields so the reply names the same item as the request. The payload is
// left empty.
UnitFrame answerTo(const UnitFrame& request, BYTE command)
{
    UnitFrame reply;
    reply.command = command;
    reply.deviceId = request.deviceId;
    reply.preset = request.preset;
    reply.type = request.type;
    reply.channel = request.channel;
    reply.group = request.group;
    return reply;
}

// Only a payload of exactly N bytes is stored. Other sizes change nothing, yet ApplyWrite still
// acknowledges and records the write.
template <std::size_t N>
void storeExact(std::array<BYTE, N>& target, const std::vector<BYTE>& payload)
{
    if (payload.size() == N)
        std::copy(payload.begin(), payload.end(), target.begin());
}

} // namespace

void CUnitSim::HoldReplies()
{
    std::lock_guard guard(m_gateLock);
    m_bHeld = true;
    // Cleared on hold so WaitForHeldReply waits for a reply that arrives after this hold.
    m_bReplyWaiting = false;
}

void CUnitSim::ReleaseReplies()
{
    std::lock_guard guard(m_gateLock);
    m_bHeld = false;
    m_bReplyWaiting = false;
    // Wakes WaitForHeldReply callers. Transports see the release through their next
    // HoldsReadyReply call.
    m_gateChanged.notify_all();
}

bool CUnitSim::RepliesHeld() const
{
    std::lock_guard guard(m_gateLock);
    return m_bHeld;
}

bool CUnitSim::WaitForHeldReply(int timeoutMs)
{
    std::unique_lock guard(m_gateLock);
    // The predicate guards against spurious wake-ups. The result is false if the time-out passes
    // with no reply waiting.
    return m_gateChanged.wait_for(guard, std::chrono::milliseconds(timeoutMs), [this] { return m_bReplyWaiting; });
}

bool CUnitSim::HoldsReadyReply()
{
    std::lock_guard guard(m_gateLock);
    if (!m_bHeld)
        return false;
    // Notifies only on the first ready reply. Later calls while held just return true.
    if (!m_bReplyWaiting) {
        m_bReplyWaiting = true;
        m_gateChanged.notify_all();
    }
    return true;
}

void CUnitSim::AddFault(const UnitFaultPlan& plan)
{
    std::lock_guard guard(m_lock);
    m_faults.push_back(plan);
}

void CUnitSim::ClearFaults()
{
    std::lock_guard guard(m_lock);
    m_faults.clear();
}

bool CUnitSim::SetLogFile(const std::string& path)
{
    std::lock_guard guard(m_lock);
    m_log.close();
    // Clears error flags, such as the failbit from an earlier failed open, before reopening and
    // truncating.
    m_log.clear();
    m_log.open(path, std::ios::out | std::ios::trunc);
    return m_log.is_open();
}

int CUnitSim::FramesReceived() const
{
    std::lock_guard guard(m_lock);
    return m_nFrames;
}

std::vector<UnitWrite> CUnitSim::WritesApplied() const
{
    std::lock_guard guard(m_lock);
    return m_writes;
}

void CUnitSim::ClearWrites()
{
    std::lock_guard guard(m_lock);
    m_writes.clear();
}

CUnitImage CUnitSim::Snapshot() const
{
    std::lock_guard guard(m_lock);
    return m_image;
}

void CUnitSim::Edit(const std::function<void(CUnitImage&)>& change)
{
    std::lock_guard guard(m_lock);
    change(m_image);
}

void CUnitSim::AddLoaderEnding(const LoaderEndingPlan& plan)
{
    std::lock_guard guard(m_lock);
    m_loader.AddEnding(plan);
}

void CUnitSim::SetLoaderTimings(const LoaderTimings& timings)
{
    std::lock_guard guard(m_lock);
    m_loader.SetTimings(timings);
}

void CUnitSim::ResetLoader()
{
    std::lock_guard guard(m_lock);
    // Only the timings carry over. Endings and step progress go with the old loader.
    const LoaderTimings timings = m_loader.Timings();
    m_loader = CUnitLoader{};
    m_loader.SetTimings(timings);
}

CUnitLoader CUnitSim::LoaderSnapshot() const
{
    std::lock_guard guard(m_lock);
    return m_loader;
}

std::vector<UnitReply> CUnitSim::Receive(CUnitFrameReader& reader, const BYTE* data, std::size_t length)
{
    std::lock_guard guard(m_lock);
    // The loader sees every raw byte, including bytes of frames not yet complete.
    m_loader.NoteBytes(data, length);
    std::vector<UnitReply> replies;
    // A read that holds several frames gives one reply each, in order. A trailing partial frame
    // stays in the reader.
    for (const auto& received : reader.Feed(data, length))
        replies.push_back(HandleFrame(received));
    return replies;
}

// A fresh reader per call drops any trailing partial frame. Delay and chunk size are ignored, and
// drop or reset replies add no bytes.
std::vector<BYTE> CUnitSim::Exchange(const std::vector<BYTE>& requests)
{
    CUnitFrameReader reader;
    std::vector<BYTE> out;
    for (const UnitReply& r : Receive(reader, requests.data(), requests.size()))
        out.insert(out.end(), r.bytes.begin(), r.bytes.end());
    return out;
}

// The first matching plan in insertion order wins. Callers hold m_lock, and m_nFrames already
// counts the current frame.
const UnitFaultPlan* CUnitSim::ActivePlan(UnitFault kind) const
{
    for (const UnitFaultPlan& p : m_faults)
        if (p.kind == kind && p.Covers(m_nFrames))
            return &p;
    return nullptr;
}

bool CUnitSim::Active(UnitFault kind) const
{
    return ActivePlan(kind) != nullptr;
}

void CUnitSim::LogFrame(const std::vector<BYTE>& raw)
{
    if (!m_log.is_open())
        return;
    std::string line;
    char hex[4];
    for (std::size_t i = 0; i < raw.size(); ++i) {
        // The buffer of 4 holds a space, two hex digits and the terminator.
        std::snprintf(hex, sizeof hex, i ? " %02X" : "%02X", raw[i]);
        line += hex;
    }
    m_log << line << '\n';
    m_log.flush();
}

UnitReply CUnitSim::HandleFrame(const CUnitFrameReader::Result& received)
{
    // Counted before any fault check, so the first frame is frame 1.
    ++m_nFrames;
    LogFrame(received.raw);
    UnitReply reply;
    // NoReply wins over DropConnection, and both win over every other handling.
    if (Active(UnitFault::NoReply))
        return reply;
    if (Active(UnitFault::DropConnection)) {
        reply.bDropConnection = true;
        return reply;
    }
    // Update steps that pass the check skip the remaining faults. A failed check falls through to
    // a resend.
    if (received.checkOk && IsUpdateStep(received.frame))
        return LoaderReply(received.frame);
    // A frame that fails the check is asked for again; its fields are echoed
    // as they arrived.
    UnitFrame answer = received.checkOk ? Apply(received.frame) : answerTo(received.frame, CMD_RESEND);
    reply.bytes = EncodeFrame(answer);
    // Flips bits in the byte before the last one of the encoded reply.
    if (Active(UnitFault::BadCheck))
        reply.bytes[reply.bytes.size() - 2] ^= 0x5A;
    if (const UnitFaultPlan* cut = ActivePlan(UnitFault::CutShort)) {
        // Bytes 0 keeps half the reply: a 12-byte reply keeps 6. A count above the reply length
        // keeps all of it.
        std::size_t keep = cut->bytes ? static_cast<std::size_t>(cut->bytes) : reply.bytes.size() / 2;
        reply.bytes.resize(std::min(keep, reply.bytes.size()));
    }
    if (const UnitFaultPlan* late = ActivePlan(UnitFault::LateReply))
        reply.delayMs = late->delayMs;
    if (const UnitFaultPlan* split = ActivePlan(UnitFault::Split))
        reply.chunkSize = split->bytes ? split->bytes : 3;
    return reply;
}

UnitReply CUnitSim::LoaderReply(const UnitFrame& request)
{
    // A None answer leaves bytes empty, so nothing is sent. The timing and leave fields are copied
    // whatever the kind.
    const LoaderAnswer answer = m_loader.OnStep(request);
    UnitReply reply;
    switch (answer.kind) {
    case LoaderAnswer::Kind::Ack:
        reply.bytes = EncodeFrame(answerTo(request, CMD_ACK));
        break;
    case LoaderAnswer::Kind::Resend:
        reply.bytes = EncodeFrame(answerTo(request, CMD_RESEND));
        break;
    case LoaderAnswer::Kind::ResetConnection:
        reply.bResetConnection = true;
        break;
    case LoaderAnswer::Kind::None:
        break;
    }
    reply.delayMs = answer.delayMs;
    reply.bLeaveAfter = answer.bLeaveAfter;
    reply.bLeaveNow = answer.bLeaveNow;
    reply.awayMs = answer.awayMs;
    return reply;
}

UnitFrame CUnitSim::Apply(const UnitFrame& request)
{
    switch (request.command) {
    case CMD_WRITE:
        return ApplyWrite(request);
    case CMD_READ:
        return ApplyRead(request);
    default:
        // Any other command is acknowledged with no payload.
        return answerTo(request, CMD_ACK);
    }
}

UnitFrame CUnitSim::ApplyWrite(const UnitFrame& w)
{
    const std::vector<BYTE>& p = w.payload;
    if (w.type >= TYPE_MIC && w.type <= TYPE_OUTPUT) {
        // An 8-byte write fills one group's slice: group 2 writes bytes 16 to 23 and needs a block
        // size of at least 24. Otherwise a group 0 write of exactly wireSize bytes replaces the
        // block's start.
        BlockRef block = m_image.Block(w.preset, w.type, w.channel);
        if (block.data && p.size() == 8 && 8 * (w.group + 1) <= block.size)
            std::copy(p.begin(), p.end(), block.data + 8 * w.group);
        else if (block.data && w.group == 0 && p.size() == static_cast<std::size_t>(block.wireSize))
            std::copy(p.begin(), p.end(), block.data);
    } else if (w.type == TYPE_SYSTEM) {
        switch (w.channel) {
        case ITEM_PRESET_NAME:
            // The name is stored only when the preset has a record and the payload is NAME_SIZE
            // bytes.
            if (PresetBytes* rec = m_image.Record(w.preset); rec && p.size() == NAME_SIZE)
                std::copy(p.begin(), p.end(), rec->begin());
            break;
        case ITEM_INPUT_SETUP:
            storeExact(m_image.inputSetup, p);
            break;
        case ITEM_MASTER_SETUP:
            storeExact(m_image.masterSetup, p);
            break;
        case ITEM_OUTPUT_MAP:
            storeExact(m_image.outputMap, p);
            break;
        case ITEM_CURRENT_PRESET:
            if (p.size() == 1)
                m_image.currentPreset = p[0];
            break;
        case ITEM_MEMORY_SLOTS:
            storeExact(m_image.memorySlots, p);
            break;
        case ITEM_FACTORY_RESET:
            m_image.ResetToFactory();
            break;
        default: // load defaults of the WIFI module: acknowledged
            break;
        }
    }
    // Recorded even when nothing was stored. masterSetup[6] is read after the change, so a
    // master-setup write shows its own new value.
    m_writes.push_back({w.preset, w.type, w.channel, w.group, p.size(), m_image.masterSetup[6]});
    return answerTo(w, CMD_ACK);
}

UnitFrame CUnitSim::ApplyRead(const UnitFrame& r)
{
    if (r.type == TYPE_SYSTEM)
        return ApplySystemRead(r);
    UnitFrame reply = answerTo(r, CMD_DATA);
    // A read of stored preset 1 to STORED_PRESETS that does not ask for WHOLE_BLOCK loads that
    // preset into the live block (preset 0).
    const bool bLoadIntoLive = r.group != WHOLE_BLOCK && r.preset >= 1 && r.preset <= STORED_PRESETS;
    BlockRef block = m_image.Block(bLoadIntoLive ? 0 : r.preset, r.type, r.channel);
    // An unknown block gets an acknowledgement instead of data.
    if (!block.data)
        return answerTo(r, CMD_ACK);
    if (bLoadIntoLive) {
        // The unit loads stored preset p into its live state and answers with it.
        BlockRef from = m_image.Block(r.preset, r.type, r.channel);
        std::copy(from.data, from.data + from.size, block.data);
        // The stored record's name bytes become the live name, and the preset becomes current.
        std::copy(m_image.stored[r.preset - 1].begin(), m_image.stored[r.preset - 1].begin() + NAME_SIZE,
                  m_image.live.begin());
        m_image.currentPreset = r.preset;
    }
    // Under EmptyData the reply is still DATA, but with no payload. Otherwise it carries wireSize
    // bytes.
    if (!Active(UnitFault::EmptyData))
        reply.payload.assign(block.data, block.data + block.wireSize);
    return reply;
}

UnitFrame CUnitSim::ApplySystemRead(const UnitFrame& r)
{
    UnitFrame reply = answerTo(r, CMD_DATA);
    std::vector<BYTE>& out = reply.payload;
    switch (r.channel) {
    case ITEM_PRESET_NAME: {
        PresetBytes* rec = m_image.Record(r.preset);
        // A preset with no record is acknowledged instead.
        if (!rec)
            return answerTo(r, CMD_ACK);
        out.assign(rec->begin(), rec->begin() + NAME_SIZE);
        break;
    }
    case ITEM_INPUT_SETUP:
        out.assign(m_image.inputSetup.begin(), m_image.inputSetup.end());
        break;
    case ITEM_STATUS: {
        auto s = m_image.StatusBytes();
        out.assign(s.begin(), s.end());
        break;
    }
    case ITEM_VERSION: {
        const UnitFaultPlan* wrong = ActivePlan(UnitFault::WrongVersion);
        std::string text = wrong ? wrong->text : m_image.version;
        // Padded with zero bytes or cut to exactly VERSION_SIZE.
        text.resize(VERSION_SIZE, '\0');
        out.assign(text.begin(), text.end());
        break;
    }
    case ITEM_MASTER_SETUP:
        out.assign(m_image.masterSetup.begin(), m_image.masterSetup.end());
        break;
    case ITEM_OUTPUT_MAP:
        out.assign(m_image.outputMap.begin(), m_image.outputMap.end());
        break;
    case ITEM_CURRENT_PRESET:
        out.push_back(m_image.currentPreset);
        break;
    case ITEM_MEMORY_SLOTS:
        out.assign(m_image.memorySlots.begin(), m_image.memorySlots.end());
        break;
    case ITEM_HANDSHAKE:
        out.push_back(0);
        break;
    default:
        return answerTo(r, CMD_ACK);
    }
    // EmptyData empties the payload of every system item answered above.
    if (Active(UnitFault::EmptyData))
        out.clear();
    return reply;
}

} // namespace unitsim
