#pragma once
// The simulated unit: answers every request of the device protocol from its
// own image, as the unit does, with named faults for the tests. Transports
// (the TCP server, the HID endpoint) feed it bytes and deliver its replies.

#include "tools/unitsim/UnitFaults.h"
#include "tools/unitsim/UnitFrame.h"
#include "tools/unitsim/UnitImage.h"
#include "tools/unitsim/UnitLoader.h"

#include <condition_variable>
#include <fstream>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace unitsim {

// One answer and how a transport hands it over.
struct UnitReply {
    std::vector<BYTE> bytes;     // empty: nothing goes back
    int delayMs = 0;             // wait before the first byte
    int chunkSize = 0;           // stream transports: at most this many bytes per send
    bool bDropConnection = false;// close the link instead of answering
    bool bResetConnection = false;// TCP: reset the connection instead of answering
    // USB: the unit leaves the bus once this answer was read (or at once,
    // with no answer), for awayMs (< 0: for good).
    bool bLeaveAfter = false;
    bool bLeaveNow = false;
    int awayMs = 0;
};

// A write the unit carried out, and its master-on byte right after it: a
// whole-block write made while muted shows 0.
struct UnitWrite {
    BYTE preset = 0;
    BYTE type = 0;
    BYTE channel = 0; // the item of a system write
    BYTE group = 0;
    std::size_t payloadSize = 0;
    BYTE masterOn = 0;
    bool operator==(const UnitWrite&) const = default;
};

class CUnitSim {
public:
    CUnitSim() = default;

    // Bytes received on one transport; each transport keeps its own reader.
    // Thread-safe: every transport may call it from its own thread.
    std::vector<UnitReply> Receive(CUnitFrameReader& reader, const BYTE* data, std::size_t length);
    // The reply bytes to a stream of requests, faults applied, joined.
    std::vector<BYTE> Exchange(const std::vector<BYTE>& requests);

    void AddFault(const UnitFaultPlan& plan);
    void ClearFaults();
    // One line of hex per received frame; false when the file cannot be opened.
    bool SetLogFile(const std::string& path);

    int FramesReceived() const;
    // Every write applied since the start or the last clear, in order.
    std::vector<UnitWrite> WritesApplied() const;
    void ClearWrites();
    CUnitImage Snapshot() const;
    void Edit(const std::function<void(CUnitImage&)>& change);

    // A gate in front of every reply, for tests that need the program to be
    // waiting for an answer: while held, the transports keep the replies
    // they have until the release.
    void HoldReplies();
    void ReleaseReplies();
    bool RepliesHeld() const;
    // True once a transport has a reply waiting at the held gate.
    bool WaitForHeldReply(int timeoutMs);
    // Transports, with a reply ready: true while the gate holds it back,
    // and from then on WaitForHeldReply answers true.
    bool HoldsReadyReply();

    // The firmware loader side.
    void AddLoaderEnding(const LoaderEndingPlan& plan);
    void SetLoaderTimings(const LoaderTimings& timings);
    // A loader that has seen nothing yet, without endings; the timings stay.
    void ResetLoader();
    CUnitLoader LoaderSnapshot() const;

private:
    UnitReply HandleFrame(const CUnitFrameReader::Result& received);
    UnitReply LoaderReply(const UnitFrame& request);
    UnitFrame Apply(const UnitFrame& request);
    UnitFrame ApplyWrite(const UnitFrame& request);
    UnitFrame ApplyRead(const UnitFrame& request);
    UnitFrame ApplySystemRead(const UnitFrame& request);
    void LogFrame(const std::vector<BYTE>& raw);
    bool Active(UnitFault kind) const;
    const UnitFaultPlan* ActivePlan(UnitFault kind) const;

    mutable std::mutex m_gateLock;
    std::condition_variable m_gateChanged;
    bool m_bHeld = false;
    bool m_bReplyWaiting = false;

    mutable std::mutex m_lock;
    CUnitImage m_image;
    CUnitLoader m_loader;
    std::vector<UnitFaultPlan> m_faults;
    std::ofstream m_log;
    std::vector<UnitWrite> m_writes;
    int m_nFrames = 0;
};

} // namespace unitsim
