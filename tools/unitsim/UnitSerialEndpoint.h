#pragma once
// The simulated unit on a serial line: a pseudo-terminal pair whose master
// side it serves on a thread of its own, as the unit's UART would. The link
// opens the slave (SlavePath) as its port. A drop fault hangs the line up:
// the master closes, and the port's reads and waits report the other end
// gone.

#include "tools/unitsim/UnitSim.h"

#include <atomic>
#include <string>
#include <thread>

namespace unitsim {

class CUnitSerialEndpoint {
public:
    explicit CUnitSerialEndpoint(CUnitSim& sim) : m_sim(sim) {}
    ~CUnitSerialEndpoint();
    CUnitSerialEndpoint(const CUnitSerialEndpoint&) = delete;
    CUnitSerialEndpoint& operator=(const CUnitSerialEndpoint&) = delete;

    // Opens a fresh pair, raw on both sides, and starts serving.
    bool Start();
    void Stop();
    // "/dev/pts/N"; empty before Start.
    const std::string& SlavePath() const { return m_slavePath; }
    // The unit goes away: the master side closes. Returns once it has.
    void HangUp();
    bool IsHungUp() const { return m_bHungUp; }
    // Bytes the unit has read from the line.
    int BytesReceived() const { return m_nBytesReceived; }

private:
    void Run();
    bool SendReply(const UnitReply& reply);
    bool PauseMs(int ms);
    void CloseMaster();

    CUnitSim& m_sim;
    int m_masterFd = -1;
    // Held open so the line stays up while the port closes and reopens.
    int m_slaveFd = -1;
    std::string m_slavePath;
    std::atomic<bool> m_bStop{false};
    std::atomic<bool> m_bHangUpAsked{false};
    std::atomic<bool> m_bHungUp{false};
    std::atomic<int> m_nBytesReceived{0};
    std::thread m_thread;
};

} // namespace unitsim
