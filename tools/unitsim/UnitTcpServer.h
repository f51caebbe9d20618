#pragma once
// The simulated unit's WIFI module: a TCP server on a loopback port that
// serves one connection at a time, as the module does.

#include "tools/unitsim/UnitSim.h"

#include <atomic>
#include <thread>

namespace unitsim {

class CUnitTcpServer {
public:
    explicit CUnitTcpServer(CUnitSim& sim) : m_sim(sim) {}
    ~CUnitTcpServer();
    CUnitTcpServer(const CUnitTcpServer&) = delete;
    CUnitTcpServer& operator=(const CUnitTcpServer&) = delete;

    // Binds 127.0.0.1:port (0 picks a free port) and starts serving.
    bool Start(int port);
    void Stop();
    // The bound port, 0 before Start.
    int Port() const { return m_nPort; }
    // Connections accepted so far.
    int Connections() const { return m_nConnections; }
    // No connection served or waiting: the unit has taken in everything its
    // closed connections carried.
    bool Idle() const;

private:
    void Run();
    void Serve(int fd);
    bool SendReply(int fd, const UnitReply& reply);
    bool PauseMs(int ms);

    CUnitSim& m_sim;
    int m_listenFd = -1;
    int m_nPort = 0;
    std::atomic<int> m_nConnections{0};
    std::atomic<bool> m_bStop{false};
    std::atomic<bool> m_bServing{false};
    std::thread m_thread;
};

} // namespace unitsim
