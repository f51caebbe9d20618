/*
 * A test base that drives a CKTVCommand from the test thread, acting as the GUI thread. SetUp
 * registers a message target that records every posted message and sets the link globals to point
 * at fake progress bars and a fake status line. TearDown clears those globals again and
 * unregisters the target. Messages() runs the posted queue and hands back what arrived. Feed and
 * FeedAll pass reply bytes through the TCP, HID or serial input, and ReplyFrame and Pattern build
 * replies too long to write out by hand.
 */
#pragma once
// A command object with a recording owner window, fake progress bars and
// status line, and helpers that feed reply bytes through each byte input.

#include "link/KTVCommand.h"
#include "link/LinkGlobals.h"
#include "model/AppGlobals.h"
#include "model/AppMessages.h"
#include "model/DataDefine.h"
#include "model/DeviceFrame.h"
#include "platform/core/PostedMessages.h"
#include "tools/HexBytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

struct PostedRecord {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    // Defaulted equality lets EXPECT_EQ compare whole message lists.
    bool operator==(const PostedRecord&) const = default;
};

// Lets gtest print a failing message with its identifier in hex.
inline void PrintTo(const PostedRecord& r, std::ostream* os)
{
    *os << "{0x" << std::hex << r.message << std::dec << ", " << r.wParam << ", " << r.lParam << "}";
}

class CFakeProgressBar : public CProgressBarLink {
public:
    // Keeps every position for tests to inspect, clamped at upper as a real bar would clamp it.
    void SetPos(int nPos) override { positions.push_back(std::min(nPos, upper)); }
    // Reads as 0 until SetPos has been called.
    int GetCurrentPos() const override { return positions.empty() ? 0 : positions.back(); }
    int GetRangeUpper() const override { return upper; }
    std::vector<int> positions;
    int upper = 100;
};

class CFakeStatusText : public CStatusTextLink {
public:
    void SetText(const CString& strText) override { texts.push_back(std::string(strText.GetString())); }
    std::vector<std::string> texts;
};

enum class Via { Tcp, Hid, Serial };

// A reply frame by the wire rules, for payloads too long to write out.
inline std::vector<BYTE> ReplyFrame(BYTE code, BYTE preset, BYTE type, BYTE channel, BYTE group,
                                    const std::vector<BYTE>& payload)
{
    const std::size_t n = payload.size();
    // Layout: 14 header bytes, the payload, a check byte and 0xAA. A 15-byte payload gives 31
    // bytes, with the check at index 29 and 0xAA at index 30.
    std::vector<BYTE> f(16 + n, 0);
    const BYTE header[14] = {0x6A, 0x6A, 0x6A, 0xEE, code, 1, preset, type, channel, group, 0, 0,
                             static_cast<BYTE>(n & 0xFF), static_cast<BYTE>(n >> 8)};
    std::copy(header, header + 14, f.begin());
    std::copy(payload.begin(), payload.end(), f.begin() + 14);
    BYTE check = 0;
    // The check XORs from the code byte through the last payload byte, leaving out the three 0x6A
    // bytes and 0xEE.
    for (std::size_t i = 4; i < 14 + n; ++i)
        check ^= f[i];
    f[14 + n] = check;
    f[15 + n] = 0xAA;
    return f;
}

// A payload that is not all one value. Pattern(3, 1) is {1, 4, 7}, and values wrap past 255.
inline std::vector<BYTE> Pattern(std::size_t n, BYTE seed)
{
    std::vector<BYTE> v(n);
    for (std::size_t i = 0; i < n; ++i)
        v[i] = static_cast<BYTE>(seed + i * 3);
    return v;
}

class KTVCommandTest : public testing::Test {
protected:
    void SetUp() override
    {
        SetGuiThread();
        // Runs messages still pending from earlier code before the recording target exists, so
        // they do not appear in posted.
        DispatchPostedMessages();
        m_hOwner = RegisterMessageTarget([this](UINT m, WPARAM w, LPARAM l) {
            posted.push_back({m, w, l});
            return LRESULT(0);
        });
        g_hMainViewWnd = m_hOwner;
        cmd.SetOwner(m_hOwner);
        g_nConnectionKind = CONNECTION_USB;
        g_pTransferProgress = &transferBar;
        g_pUpdateProgress = &updateBar;
        m_pCurHexUpTip = &statusText;
    }

    void TearDown() override
    {
        g_pTransferProgress = nullptr;
        g_pUpdateProgress = nullptr;
        m_pCurHexUpTip = nullptr;
        g_hMainViewWnd = nullptr;
        g_nConnectionKind = CONNECTION_NONE;
        UnregisterMessageTarget(m_hOwner);
    }

    // Runs the posted messages and returns what the owner got since the last call.
    std::vector<PostedRecord> Messages()
    {
        DispatchPostedMessages();
        return std::exchange(posted, {});
    }

    // Feeds bytes through one input in chunks; returns each call's result.
    std::vector<int> Feed(const std::vector<BYTE>& bytes, Via via = Via::Tcp, std::size_t chunk = 400)
    {
        std::vector<int> results;
        switch (via) {
        case Via::Tcp:
            // OnNetData reads from g_netRecvBuf, so no chunk may exceed that buffer.
            chunk = std::min<std::size_t>(chunk, NET_RECV_BUF_LEN);
            for (std::size_t pos = 0; pos < bytes.size(); pos += chunk) {
                std::size_t n = std::min(chunk, bytes.size() - pos);
                std::memcpy(g_netRecvBuf, bytes.data() + pos, n);
                results.push_back(cmd.OnNetData(static_cast<int>(n)));
            }
            break;
        case Via::Hid:
            // Input reports always carry 64 bytes; the last is zero-filled.
            for (std::size_t pos = 0; pos < bytes.size(); pos += 64) {
                // Byte 0 stays zero as the report id. Up to 64 data bytes follow, and the call is
                // given all 65.
                std::memset(g_usbInReport, 0, sizeof g_usbInReport);
                std::memcpy(g_usbInReport + 1, bytes.data() + pos, std::min<std::size_t>(64, bytes.size() - pos));
                results.push_back(cmd.OnHidReport(65));
            }
            break;
        case Via::Serial:
            for (BYTE b : bytes)
                results.push_back(cmd.OnSerialByte(b));
            break;
        }
        return results;
    }

    // The result of the call that took the last byte.
    int FeedAll(const std::vector<BYTE>& bytes, Via via = Via::Tcp, std::size_t chunk = 400)
    {
        auto r = Feed(bytes, via, chunk);
        // -1 marks a call that fed nothing, which no input ever returns.
        return r.empty() ? -1 : r.back();
    }

    // A plain queued frame (a status poll) with burst fields.
    CSendData* QueueFrame(int nSeq = 0, int nCommand = 0)
    {
        CSendData* p = BuildSystemReadFrame(SYS_STATUS, 0);
        p->SetSeq(nSeq);
        // Only a nonzero sequence number marks the frame as counted.
        p->SetCounted(nSeq != 0);
        p->SetCommand(nCommand);
        cmd.Enqueue(p);
        return p;
    }

    CKTVCommand cmd;
    CFakeProgressBar transferBar;
    CFakeProgressBar updateBar;
    CFakeStatusText statusText;
    std::vector<PostedRecord> posted;

private:
    HWND m_hOwner = nullptr;
};
