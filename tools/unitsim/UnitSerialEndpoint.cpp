/*
 * Serves the simulated unit over a pseudo-terminal. Start opens a raw pair and runs Run on its own
 * thread. Run polls the master, passes what it reads through one frame reader into the shared
 * CUnitSim, and writes each reply back, paced by its delay and chunk size. HangUp, and drop or
 * reset replies, close the master side. Stop joins the thread before it closes both descriptors.
 */
#include "tools/unitsim/UnitSerialEndpoint.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

namespace unitsim {

namespace {

// The poll time-out sets how long Run takes to notice m_bStop or a hang-up request.
constexpr int POLL_MS = 10;

} // namespace

CUnitSerialEndpoint::~CUnitSerialEndpoint()
{
    Stop();
}

bool CUnitSerialEndpoint::Start()
{
    // Stopping first means a second Start joins the old thread and closes the old pair before
    // their descriptors are overwritten.
    Stop();
    termios raw{};
    ::cfmakeraw(&raw);
    char name[128] = {};
    if (::openpty(&m_masterFd, &m_slaveFd, name, &raw, nullptr) != 0)
        return false;
    // Never the controlling terminal of the test program.
    ::fcntl(m_masterFd, F_SETFD, FD_CLOEXEC);
    ::fcntl(m_slaveFd, F_SETFD, FD_CLOEXEC);
    m_slavePath = name;
    // These flags are reset before the thread starts, so a restarted Run does not see the previous
    // run's hang-up.
    m_bStop = false;
    m_bHangUpAsked = false;
    m_bHungUp = false;
    m_nBytesReceived = 0;
    m_thread = std::thread([this] { Run(); });
    return true;
}

void CUnitSerialEndpoint::Stop()
{
    m_bStop = true;
    if (m_thread.joinable())
        m_thread.join();
    CloseMaster();
    // The slave is closed only here, after the join, so it stays open for the whole run.
    if (m_slaveFd >= 0)
        ::close(m_slaveFd);
    m_slaveFd = -1;
}

void CUnitSerialEndpoint::CloseMaster()
{
    if (m_masterFd >= 0)
        ::close(m_masterFd);
    m_masterFd = -1;
}

void CUnitSerialEndpoint::HangUp()
{
    // With no serving thread, the master is closed right here. Otherwise Run is asked to close it,
    // so the descriptor is never closed under Run's poll or read.
    if (!m_thread.joinable()) {
        CloseMaster();
        m_bHungUp = true;
        return;
    }
    m_bHangUpAsked = true;
    // Run sets m_bHungUp whether it closes on this request or on a drop or reset reply.
    while (!m_bHungUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void CUnitSerialEndpoint::Run()
{
    CUnitFrameReader reader;
    BYTE buffer[1024];
    while (!m_bStop && !m_bHungUp) {
        if (m_bHangUpAsked) {
            CloseMaster();
            m_bHungUp = true;
            break;
        }
        pollfd p{m_masterFd, POLLIN, 0};
        if (::poll(&p, 1, POLL_MS) <= 0 || !(p.revents & POLLIN))
            continue;
        const ssize_t n = ::read(m_masterFd, buffer, sizeof buffer);
        if (n <= 0)
            continue;  // EIO while no slave is open: nothing to serve yet
        m_nBytesReceived += static_cast<int>(n);
        // One reader serves every read, so a frame that arrives over several reads is put back
        // together.
        for (const UnitReply& reply : m_sim.Receive(reader, buffer, static_cast<std::size_t>(n))) {
            // Drop and reset are handled alike here: the master closes and any later replies of
            // this batch are discarded.
            if (reply.bDropConnection || reply.bResetConnection) {
                CloseMaster();
                m_bHungUp = true;
                break;
            }
            // A failed or interrupted send ends only this batch; the loop keeps reading.
            if (!SendReply(reply))
                break;
        }
    }
}

// Sleeps in steps of at most 2 ms until ms have passed. It returns false on stop or a hang-up
// request, which cuts the reply short.
bool CUnitSerialEndpoint::PauseMs(int ms)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!m_bStop && !m_bHangUpAsked && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(std::min(ms, 2)));
    return !m_bStop && !m_bHangUpAsked;
}

bool CUnitSerialEndpoint::SendReply(const UnitReply& reply)
{
    if (reply.delayMs > 0 && !PauseMs(reply.delayMs))
        return false;
    // Chunk 0 sends the whole reply in one write. Example: 10 bytes with chunk 3 gives writes of
    // 3, 3, 3 and 1, with a 1 ms pause after each.
    const std::size_t chunk = reply.chunkSize > 0 ? static_cast<std::size_t>(reply.chunkSize) : reply.bytes.size();
    for (std::size_t pos = 0; pos < reply.bytes.size(); pos += chunk) {
        const std::size_t n = std::min(chunk, reply.bytes.size() - pos);
        // A short write counts as a failure.
        if (::write(m_masterFd, reply.bytes.data() + pos, n) != static_cast<ssize_t>(n))
            return false;
        if (chunk < reply.bytes.size() && !PauseMs(1))
            return false;
    }
    return true;
}

} // namespace unitsim
