// Arbitrary bytes into the reply assembler through the USB, TCP and serial
// inputs, interleaved with queue operations and well-formed replies cut into
// random chunks. Nothing may be written outside a buffer, whatever arrives.

#include "link/KTVCommand.h"
#include "link/LinkGlobals.h"
#include "model/AppGlobals.h"
#include "model/DataDefine.h"
#include "model/DeviceFrame.h"
#include "platform/core/PostedMessages.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// Progress bar link that keeps its position in memory, capped by an upper bound of 50, so the
// progress calls made while replies are parsed have somewhere to land.
class CBar : public CProgressBarLink {
public:
    // Only the top is clamped: SetPos(70) stores 50, while a negative position is stored as it
    // comes.
    void SetPos(int nPos) override { m_nPos = nPos < m_nUpper ? nPos : m_nUpper; }
    int GetCurrentPos() const override { return m_nPos; }
    int GetRangeUpper() const override { return m_nUpper; }
    int m_nPos = 0;
    int m_nUpper = 50;
};

// Status text link that drops every text it is given.
class CText : public CStatusTextLink {
public:
    void SetText(const CString&) override {}
};

// These three objects are hooked into the link globals once, in LLVMFuzzerInitialize, and live for
// the whole run.
CBar g_transferBar;
CBar g_updateBar;
CText g_statusText;
HWND g_hOwner = nullptr;

void Check(bool bOk)
{
    if (!bOk)
        std::abort();
}

// Feeds bytes through one of the three inputs in chunks the fuzzer picks.
void FeedBytes(CKTVCommand& cmd, FuzzedDataProvider& fdp, const std::vector<BYTE>& bytes)
{
    // 0 goes through the network buffer, 1 through the HID report, 2 one byte at a time through
    // the serial input.
    const int via = fdp.ConsumeIntegralInRange(0, 2);
    size_t pos = 0;
    while (pos < bytes.size()) {
        if (via == 2) {
            cmd.OnSerialByte(bytes[pos++]);
            continue;
        }
        // A network chunk fits g_netRecvBuf whole. A HID chunk is at most 64 bytes because it is
        // copied from report index 1 onward, so it ends by index 64.
        const size_t limit = via == 0 ? NET_RECV_BUF_LEN : 64;
        // The chunk is at least one byte and never runs past the end, so the loop always advances.
        const size_t n = std::min(bytes.size() - pos, fdp.ConsumeIntegralInRange<size_t>(1, limit));
        if (via == 0) {
            std::memcpy(g_netRecvBuf, bytes.data() + pos, n);
            // The transport may report any count; only the buffer is read.
            cmd.OnNetData(fdp.ConsumeBool() ? static_cast<int>(n) : fdp.ConsumeIntegral<int>());
        } else {
            // Zeroing the report first means a short chunk is followed by zeros, not by bytes left
            // over from the previous report.
            std::memset(g_usbInReport, 0, sizeof g_usbInReport);
            std::memcpy(g_usbInReport + 1, bytes.data() + pos, n);
            // 65 is the leading report byte plus 64 data bytes; otherwise the reported length is
            // any int, which must not widen what is read.
            cmd.OnHidReport(fdp.ConsumeBool() ? 65 : fdp.ConsumeIntegral<int>());
        }
        pos += n;
    }
}

std::vector<BYTE> WellFormedReply(FuzzedDataProvider& fdp)
{
    // Header fields are picked from fixed lists or taken from the input. Each list call consumes
    // input, including the one made while the last list is built.
    const BYTE header[] = {0x6A, 0x6A, 0x6A, 0xEE,
                           fdp.PickValueInArray<BYTE>({REPLY_ACK, REPLY_NAK, REPLY_DATA, 0x54}),
                           1,
                           fdp.ConsumeIntegral<BYTE>(),
                           fdp.PickValueInArray<BYTE>({1, 2, 3, 4, 9, 5}),
                           fdp.ConsumeIntegral<BYTE>(),
                           fdp.PickValueInArray<BYTE>({0x77, 0, fdp.ConsumeIntegral<BYTE>()}),
                           0,
                           0};
    // Up to 420 payload bytes, fewer if the input runs out first.
    std::vector<BYTE> payload = fdp.ConsumeBytes<BYTE>(fdp.ConsumeIntegralInRange<size_t>(0, 420));
    std::vector<BYTE> f(header, header + sizeof header);
    // The payload length follows the header, low byte first: 300 bytes gives 0x2C then 0x01.
    f.push_back(static_cast<BYTE>(payload.size() & 0xFF));
    f.push_back(static_cast<BYTE>(payload.size() >> 8));
    f.insert(f.end(), payload.begin(), payload.end());
    // The check byte is the XOR of every byte from index 4, just after the four leading bytes,
    // through the end of the payload.
    BYTE check = 0;
    for (size_t i = 4; i < f.size(); ++i)
        check ^= f[i];
    // Either the right check byte or a random one, so replies that pass and replies that fail the
    // check both reach the assembler.
    f.push_back(fdp.ConsumeBool() ? check : fdp.ConsumeIntegral<BYTE>());
    f.push_back(0xAA);
    return f;
}

void QueueFrame(CKTVCommand& cmd, FuzzedDataProvider& fdp)
{
    // A null frame is skipped, so nothing is queued.
    CSendData* p = BuildSystemReadFrame(fdp.PickValueInArray({SYS_STATUS, SYS_VERSION, SYS_HANDSHAKE}), 0);
    if (!p)
        return;
    p->SetSeq(fdp.ConsumeIntegralInRange(0, 60));
    // The command is either 0 or a value in the update range widened by one on each side, so both
    // edges and the values just outside them are reached.
    p->SetCommand(fdp.ConsumeBool() ? 0 : fdp.ConsumeIntegralInRange(IAP_HEX_APPLY - 1, IAP_DSP_END_INF + 1));
    p->SetLastOfRead(fdp.ConsumeBool());
    p->SetLastOfWrite(fdp.ConsumeBool());
    // Tag and long wait are each set only about one time in four.
    p->SetTag(fdp.ConsumeBool() && fdp.ConsumeBool());
    p->SetLongWait(fdp.ConsumeBool() && fdp.ConsumeBool());
    cmd.Enqueue(p);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    InitAllData();
    // Owner window whose procedure answers 0 to every message; it also serves as the main view.
    g_hOwner = RegisterMessageTarget([](UINT, WPARAM, LPARAM) { return LRESULT(0); });
    g_hMainViewWnd = g_hOwner;
    g_pTransferProgress = &g_transferBar;
    g_pUpdateProgress = &g_updateBar;
    m_pCurHexUpTip = &g_statusText;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider fdp(data, size);
    // A fresh command per input, so the queue and the reply assembler start empty each time.
    CKTVCommand cmd;
    cmd.SetOwner(g_hOwner);
    g_nConnectionKind = fdp.ConsumeIntegralInRange(0, 3);
    g_bHandshakeWait = fdp.ConsumeBool();
    g_bUpdateHasMcu = fdp.ConsumeBool();
    g_bAbortingUpdate = fdp.ConsumeBool() && fdp.ConsumeBool();
    for (int n = fdp.ConsumeIntegralInRange(0, 6); n > 0; --n)
        QueueFrame(cmd, fdp);

    while (fdp.remaining_bytes() > 0) {
        // Cases 5 to 7 all fall to the default, so raw bytes are chosen three times in eight.
        switch (fdp.ConsumeIntegralInRange(0, 7)) {
        case 0:
            QueueFrame(cmd, fdp);
            break;
        case 1:
            cmd.DropHead();
            break;
        case 2:
            if (fdp.ConsumeBool())
                cmd.RewindHead();
            else
                cmd.ClearQueue();
            break;
        case 3:
            FeedBytes(cmd, fdp, WellFormedReply(fdp));
            break;
        case 4:
            if (fdp.ConsumeBool())
                cmd.FinishUpdate();
            else
                g_bHandshakeWait = fdp.ConsumeBool();
            break;
        default:
            FeedBytes(cmd, fdp, fdp.ConsumeBytes<BYTE>(fdp.ConsumeIntegralInRange<size_t>(1, 900)));
            break;
        }
        // Checked after every operation: the assembled count stays within one frame, and the
        // current preset stays within a byte's range.
        Check(cmd.GetRxCount() >= 0 && cmd.GetRxCount() <= RX_FRAME_LEN);
        Check(g_nCurrentPreset <= 255);
    }
    // Messages posted during the run are delivered here, to the owner procedure that ignores them.
    DispatchPostedMessages();
    return 0;
}
