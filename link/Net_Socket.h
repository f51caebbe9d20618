#pragma once
// The WIFI transport: a TCP client to the unit's WIFI module, the check that
// the PC has an adapter in the unit's subnet, and the reachability poll whose
// steps run on CPing_Net_Thread.

#include "platform/core/WinTypes.h"
#include "platform/io/ByteTransport.h"
#include "platform/io/NetAdapters.h"
#include "platform/io/Ping.h"
#include "platform/io/TcpClient.h"

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class CPing_Net_Thread;

class CNet_Socket
{
public:
    // Starts the reachability thread; its timer starts with StartPing. Over
    // the TCP byte transport unless another one is given.
    explicit CNet_Socket(std::unique_ptr<IByteTransport> pTransport = nullptr);
    ~CNet_Socket();
    CNet_Socket(const CNet_Socket&) = delete;
    CNet_Socket& operator=(const CNet_Socket&) = delete;

    // Needs the unit reachable and a fresh ping answer. 1 when connected.
    int Connect();
    int Close();
    // 1 when the whole buffer went out, 0 on a socket error.
    int Send(const BYTE* pBuffer, int nLength, int nFlags = 0);
    // Up to 400 bytes into g_netRecvBuf; *pOutLen = the receive result (-1
    // on an error). Returns the byte count (0 when the peer closed), the
    // error code for WSAEWOULDBLOCK, WSAECONNABORTED, WSAECONNRESET and
    // WSAETIMEDOUT, else 0.
    int Receive(int* pOutLen);
    int ReceiveShort(int* pOutLen);
    // Until the next connect; 0 when not connected.
    int SetRecvTimeout(int nMs);
    int HasAdapterInDeviceSubnet();
    int IsSameSubnet();
    int Ping();
    // One reachability step on the ping thread; pRunning is the thread's
    // timer flag, read between stages. Returns the reachable flag.
    int PollStep(const std::atomic<BYTE>* pRunning);
    void StartPing();
    // Stops the timer (waits for a running step); 0 also ends the thread.
    void StopPing(int bKeepThread);
    bool IsPingTimerOn() const;

    // Seams for the tests: the adapter list and the ping tool.
    std::function<std::vector<NetAdapter>()> m_listAdapters;
    std::function<PingResult(const std::string& ip, int timeoutMs)> m_ping;

    std::unique_ptr<CPing_Net_Thread> m_pPingThread;
    std::atomic<int> m_bReachable{0};
    int m_nSendTimeout = 1000;
    int m_nRecvTimeout = 1000;
    std::string m_szPingOutput;  // written under m_pingLock
    std::string m_strAdapterMask;
    std::string m_strAdapterIp;
    std::atomic<int> m_bLastPing{0};

private:
    int ReceiveInto(int nCapacity, int* pOutLen);
    int ScanAdapters();

    std::unique_ptr<IByteTransport> m_pTransport;
    int m_nReadTimeout = 1000;  // m_nRecvTimeout, or what SetRecvTimeout set
    std::mutex m_adapterLock;  // the ping thread and the worker both scan
    std::mutex m_pingLock;     // and both may ping
};
