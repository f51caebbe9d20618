/*
 * Turns an update file into the DSP and MCU images held here, with the MCU checksum and the
 * progress-bar ranges, and then cuts those images into update frames on demand. Reset clears the
 * images and the shared g_* update state, and LoadUpdateFile either fills them again or leaves
 * them reset. QueueNextUpdateFrame picks the wakeup frame, then the DSP image, then the MCU image.
 * Each packetizer moves its own pack state in the globals, so a later call carries on where the
 * previous one stopped. ParseHexText is a separate path: it appends Intel HEX records to
 * m_mcuImage and keeps the reader's header and version text in g_hexReceiveState.
 */
#include "link/FirmwareImage.h"

#include "link/KTVCommand.h"
#include "link/KTVCommandState.h"
#include "link/LinkGlobals.h"
#include "model/DataDefine.h"
#include "model/DeviceFrame.h"
#include "platform/core/File.h"

#include <algorithm>
#include <cstring>

std::atomic<int> g_bUpdateHasDsp{0};
std::atomic<int> g_nDspPackState{0};
std::atomic<int> g_nDspAddress{0};
std::atomic<int> g_nMcuPackState{0};
// Reset sets this, so the first frame an update queues is the wakeup frame; it is cleared once
// that frame is queued.
std::atomic<int> g_bWakeupPending{0};
std::atomic<int> g_nUpdateBarMax{0};

namespace {

// A DSP data frame fills this with a 4-byte address and 44 image bytes; an MCU data frame fills it
// with 48 image bytes.
constexpr int FRAME_DATA_PAYLOAD = 48;
constexpr int FRAME_SHORT_PAYLOAD = 16;
// 262143 / 44 gives 5957 full frames with 35 bytes left over, so the DSP image takes 5958 frames
// and this counts all but the last.
constexpr int BAR_DSP_FRAMES = 5957;  // DSP data frames but the last

// The Intel HEX reader's state in g_hexReceiveState: dwValue the address of
// the last data record; bytes 0..3 the header, byte 4 its length, bytes
// 5..15 the version text, byte 16 set once the text was found.
constexpr int HEX_HEADER_LEN_POS = 4;
constexpr int HEX_VERSION_POS = 5;
constexpr int HEX_VERSION_LEN = 11;
constexpr int HEX_VERSION_FOUND_POS = 16;
constexpr DWORD HEX_VERSION_ADDRESS = 0x8000;

// Reads exactly n bytes at the file's position; FALSE on a short read.
BOOL ReadExactly(CFile& file, std::vector<BYTE>& target, ULONGLONG nCount)
{
    // The target is sized and zero-filled before the read, so a short read leaves zeros rather
    // than old bytes; a count of zero succeeds without reading.
    target.assign(static_cast<size_t>(nCount), 0);
    return nCount == 0 || file.Read(target.data(), static_cast<UINT>(nCount)) == nCount;
}

// Accepts upper and lower case digits; -1 makes ParseHexText refuse the record.
int HexDigit(char ch)
{
    if (ch >= '0' && ch <= '9')
        return ch - '0';
    if (ch >= 'A' && ch <= 'F')
        return ch - 'A' + 10;
    if (ch >= 'a' && ch <= 'f')
        return ch - 'a' + 10;
    return -1;
}

} // namespace

// Clears the images, read positions, checksum, bar ranges and the update globals; the wakeup flag
// starts at 1 so that every update begins with the wakeup frame.
void CFirmwareImage::Reset()
{
    ResetReceiveState();
    g_bUpdateHasMcu = 0;
    g_bUpdateHasDsp = 0;
    g_nDspPackState = 0;
    g_nMcuPackState = 0;
    g_nDspAddress = 0;
    g_nUpdateBarMax = 0;
    g_bUpdateFinished = 0;
    g_bWakeupPending = 1;
    m_dspImage.clear();
    m_mcuImage.clear();
    m_nDspPos = 0;
    m_nMcuPos = 0;
    // A file without an MCU image ends with the checksum of an empty one.
    m_byMcuChecksum = MCU_CHECKSUM_SEED;
    m_nTransferBarMax = 0;
}

BOOL CFirmwareImage::LoadUpdateFile(const CString& strPath)
{
    CFile file;
    if (strPath.IsEmpty() || !file.Open(strPath, CFile::modeRead | CFile::shareDenyNone))
        return FALSE;
    const BOOL bLoaded = LoadUpdateFile(file);
    // Abort closes the file without throwing, whether or not the load succeeded.
    file.Abort();
    return bLoaded;
}

BOOL CFirmwareImage::CheckDspTag(CFile& file)
{
    return file.Read(m_tag, sizeof m_tag) == sizeof m_tag && std::memcmp(m_tag, "WDSP", 4) == 0;
}

BOOL CFirmwareImage::CheckMcuTag(CFile& file)
{
    return file.Read(m_tag, sizeof m_tag) == sizeof m_tag && std::memcmp(m_tag, "WMCU", 4) == 0;
}

BOOL CFirmwareImage::LoadUpdateFile(CFile& file)
{
    Reset();
    BOOL bLoaded = FALSE;
    try {
        LONGLONG nLength = static_cast<LONGLONG>(file.GetLength());
        bool bDsp = false;
        bool bMcu = false;
        // Every read is checked: a file too short for its layout is refused
        // rather than sent with bytes it does not hold.
        bool bShort = nLength < UPDATE_MIN_FILE_LEN;
        // Combined layout: the DSP tag at the current position, the 262143-byte DSP image, a seek
        // over one byte to the MCU tag at 262148, and the MCU image from 262152 to the end. Either
        // part may be missing.
        if (!bShort && nLength >= UPDATE_MCU_TAG_POS) {
            if (CheckDspTag(file)) {
                bShort = !ReadExactly(file, m_dspImage, UPDATE_DSP_IMAGE_LEN);
                bDsp = !bShort;
                file.Seek(UPDATE_MCU_TAG_POS, CFile::begin);
            }
            if (!bShort && CheckMcuTag(file)) {
                const LONGLONG nImage = nLength - UPDATE_MCU_IMAGE_POS;
                // Example: a 262632-byte file leaves 262632 - 262152 = 480 MCU bytes. An image
                // with fewer than the 4 bytes the start frame carries is refused.
                bShort = nImage < UPDATE_MCU_START_LEN || !ReadExactly(file, m_mcuImage, static_cast<ULONGLONG>(nImage));
                bMcu = !bShort;
            }
            // After this point nLength is used only for the bar range below.
            if (bDsp || bMcu)
                nLength -= 5;
        } else if (!bShort && CheckMcuTag(file)) {
            bShort = !ReadExactly(file, m_mcuImage, static_cast<ULONGLONG>(nLength - 4));
            bMcu = !bShort;
        }
        if (!bShort && (bDsp || bMcu)) {
            if (bDsp) {
                g_bUpdateHasDsp = 1;
                // The MCU part then sends no apply step of its own.
                g_nMcuPackState = 1;
            }
            if (bMcu) {
                // The checksum is the XOR of every MCU byte after the 4 that the start frame
                // carries, on top of the 0x12 seed. For example, bytes 0x01 and 0x02 give 0x12 ^
                // 0x01 ^ 0x02 = 0x11.
                for (size_t i = UPDATE_MCU_START_LEN; i < m_mcuImage.size(); ++i)
                    m_byMcuChecksum ^= m_mcuImage[i];
                g_bUpdateHasMcu = 1;
            }
            // Example: the 262632-byte combined file gives (262627 - 262143) / 48 + 5957 = 10 +
            // 5957 = 5967. An MCU-only file of 1000 bytes gives 995 / 48 = 20.
            const LONGLONG nBar = bDsp ? (nLength - UPDATE_DSP_IMAGE_LEN) / UPDATE_MCU_CHUNK + BAR_DSP_FRAMES
                                       : nLength / UPDATE_MCU_CHUNK;
            m_nTransferBarMax = static_cast<int>(nBar);
            g_nUpdateBarMax = m_nTransferBarMax + 6;
            bLoaded = TRUE;
        }
    } catch (CException* e) {
        // Read and seek errors arrive as CException; bLoaded then stays FALSE.
        e->Delete();
    }
    // A failed load must not leave part of an image, or the flags set above, in place.
    if (!bLoaded)
        Reset();
    return bLoaded;
}

// Each frame is a system-type write whose step byte and command are both nStep. Callers reach this
// through QueueNextUpdateFrame, which holds g_sendLock.
void CFirmwareImage::QueueFrame(int nStep, const BYTE* pPayload, int nPayloadLen, int nSeq)
{
    CSendData* pFrame = BuildFrame(FRAME_CMD_WRITE, 0, FRAME_TYPE_SYSTEM, static_cast<BYTE>(nStep), 0, 0, pPayload,
                                   nPayloadLen);
    pFrame->SetCommand(nStep);
    pFrame->SetSeq(nSeq);
    m_command.Enqueue(pFrame);
}

// The end frame carries the single MCU checksum byte, and its sequence number becomes the transfer
// bar's upper bound.
void CFirmwareImage::QueueEnd(int nSeq)
{
    QueueFrame(IAP_HEX_END, &m_byMcuChecksum, 1, nSeq);
    if (m_setTransferRange)
        m_setTransferRange(nSeq);
}

void CFirmwareImage::QueueNextUpdateFrame()
{
    // The builders share one staging frame.
    CCriticalSectionGuard guard(g_sendLock);
    // Frames are added only to an empty queue, so the queue never holds more than one call's
    // frames.
    if (m_command.GetCount() != 0)
        return;
    // The order is the wakeup frame once, then the whole DSP image, then the MCU image. A call
    // with nothing left queues nothing.
    if (g_bWakeupPending) {
        QueueWakeupFrame();
        g_bWakeupPending = 0;
    } else if (DspBytesLeft() > 0) {
        PacketizeDspImage();
    } else if (McuBytesLeft() > 0) {
        PacketizeMcuImage();
    }
}

void CFirmwareImage::QueueWakeupFrame()
{
    BYTE pattern[FRAME_DATA_PAYLOAD];
    for (int i = 0; i < FRAME_DATA_PAYLOAD; i += 2) {
        pattern[i] = 0x43;
        pattern[i + 1] = 0x11;
    }
    QueueFrame(IAP_WAKEUP, pattern, FRAME_DATA_PAYLOAD, 0);
}

void CFirmwareImage::PacketizeDspImage()
{
    // Sequence numbers start again in each call and count only the frames that call queues.
    int nSeq = 0;
    // The first call queues the apply frame, the info request and the first data frame together,
    // numbered 1 to 3.
    if (g_nDspPackState == 0) {
        QueueFrame(IAP_HEX_APPLY, nullptr, FRAME_SHORT_PAYLOAD, ++nSeq);
        QueueFrame(IAP_DSP_REQUEST_INFO, nullptr, FRAME_SHORT_PAYLOAD, ++nSeq);
        g_nDspPackState = 1;
    }
    if (g_nDspPackState == 1) {
        BYTE payload[FRAME_DATA_PAYLOAD] = {};
        const DWORD dwAddress = static_cast<DWORD>(g_nDspAddress.load());
        // The address goes little-endian into bytes 0..3 ahead of the image bytes. The rest of the
        // payload stays zero when fewer than 44 bytes are left.
        for (int i = 0; i < 4; ++i)
            payload[i] = static_cast<BYTE>(dwAddress >> (8 * i));
        const int nLeft = DspBytesLeft();
        const int nTake = std::min(nLeft, UPDATE_DSP_CHUNK);
        std::memcpy(payload + 4, m_dspImage.data() + m_nDspPos, static_cast<size_t>(nTake));
        m_nDspPos += static_cast<size_t>(nTake);
        // The address moves on by a full chunk even on the last, shorter frame.
        g_nDspAddress += UPDATE_DSP_CHUNK;
        QueueFrame(IAP_DSP_DATA, payload, FRAME_DATA_PAYLOAD, ++nSeq);
        // More than 44 bytes left before this frame means more data frames follow; with exactly 44
        // left, this frame was the last.
        if (nLeft > UPDATE_DSP_CHUNK)
            return;
        // If MCU bytes remain, the end frame is left to the MCU part, so a combined update ends
        // with one end frame carrying the MCU checksum. Otherwise the end frame follows in this
        // same call.
        g_nDspPackState = McuBytesLeft() > 0 ? 3 : 2;
    }
    if (g_nDspPackState == 2) {
        QueueEnd(nSeq);
        g_nDspPackState = 4;
    }
}

void CFirmwareImage::PacketizeMcuImage()
{
    int nSeq = 0;
    if (g_nMcuPackState == 0) {
        QueueFrame(IAP_HEX_APPLY, nullptr, FRAME_SHORT_PAYLOAD, ++nSeq);
        g_nMcuPackState = 1;
    }
    if (g_nMcuPackState == 1) {
        // The load refuses an image shorter than the start frame's bytes.
        QueueFrame(IAP_HEX_START, m_mcuImage.data() + m_nMcuPos, UPDATE_MCU_START_LEN, ++nSeq);
        m_nMcuPos += UPDATE_MCU_START_LEN;
        g_nMcuPackState = 2;
    }
    if (g_nMcuPackState == 2) {
        BYTE payload[FRAME_DATA_PAYLOAD];
        // The unused tail of the last data frame is 0xFF, unlike the zero fill of DSP frames.
        std::memset(payload, 0xFF, sizeof payload);
        const int nLeft = McuBytesLeft();
        const int nTake = std::min(nLeft, UPDATE_MCU_CHUNK);
        std::memcpy(payload, m_mcuImage.data() + m_nMcuPos, static_cast<size_t>(nTake));
        m_nMcuPos += static_cast<size_t>(nTake);
        QueueFrame(IAP_HEX_DATA, payload, FRAME_DATA_PAYLOAD, ++nSeq);
        if (nLeft > UPDATE_MCU_CHUNK)
            return;
        g_nMcuPackState = 3;
    }
    if (g_nMcuPackState == 3) {
        QueueEnd(nSeq);
        g_nMcuPackState = 4;
    }
}

BOOL CFirmwareImage::ParseHexText(int nMode)
{
    const CString& strRecord = m_strHexRecord;
    // The first character is skipped. The rest must be an even number of at least 8 hex digits:
    // the count, two address bytes and the type.
    const int nDigits = strRecord.GetLength() - 1;
    if (nDigits < 8 || nDigits % 2 != 0)
        return FALSE;
    std::vector<BYTE> bytes;
    for (int i = 1; i < strRecord.GetLength(); i += 2) {
        const int nHigh = HexDigit(strRecord[i]);
        const int nLow = HexDigit(strRecord[i + 1]);
        if (nHigh < 0 || nLow < 0)
            return FALSE;
        bytes.push_back(static_cast<BYTE>(nHigh << 4 | nLow));
    }
    // bytes[0] is the data count, bytes[1..2] the big-endian address and bytes[3] the record type.
    // A trailing checksum byte is neither required nor checked.
    const size_t nCount = bytes[0];
    if (bytes.size() < 4 + nCount)
        return FALSE;
    const BYTE* pData = bytes.data() + 4;
    const DWORD dwAddress = static_cast<DWORD>(bytes[1] << 8 | bytes[2]);
    BYTE* pState = g_hexReceiveState.bytes;
    switch (bytes[3]) {
    case 0:
        if (nMode == 1) {
            // In mode 1, each data record's two address bytes go into the image ahead of its data.
            m_mcuImage.push_back(bytes[1]);
            m_mcuImage.push_back(bytes[2]);
        }
        m_mcuImage.insert(m_mcuImage.end(), pData, pData + nCount);
        g_hexReceiveState.dwValue = dwAddress;
        // The first data record after the extended-address record supplies the lower two header
        // bytes, which completes the 4-byte header.
        if (pState[HEX_HEADER_LEN_POS] == 2) {
            pState[2] = bytes[1];
            pState[3] = bytes[2];
            pState[HEX_HEADER_LEN_POS] = 4;
        }
        // The version text is taken only once: from the first data record at 0x8000 under the
        // upper address 0x0800, and at most 11 bytes of it.
        if (pState[HEX_HEADER_LEN_POS] == 4 && pState[0] == 0x08 && pState[1] == 0x00 &&
            dwAddress == HEX_VERSION_ADDRESS && !pState[HEX_VERSION_FOUND_POS]) {
            std::memcpy(pState + HEX_VERSION_POS, pData, std::min<size_t>(nCount, HEX_VERSION_LEN));
            pState[HEX_VERSION_FOUND_POS] = 1;
        }
        break;
    // Example: ":020000040800F2" has 14 digits, count 2 and type 4, so its bytes 08 00 become
    // header bytes 0..1 and the header length becomes 2.
    case 4:
        if (nMode == 0)
            m_mcuImage.insert(m_mcuImage.end(), pData, pData + nCount);
        if (pState[HEX_HEADER_LEN_POS] == 0 && nCount >= 2) {
            pState[0] = pData[0];
            pState[1] = pData[1];
            pState[HEX_HEADER_LEN_POS] = 2;
        }
        break;
    // Other record types are accepted and ignored.
    default:
        break;
    }
    return TRUE;
}

int CFirmwareImage::HexHeaderLength() const
{
    return g_hexReceiveState.bytes[HEX_HEADER_LEN_POS];
}

const BYTE* CFirmwareImage::HexHeader() const
{
    return g_hexReceiveState.bytes;
}

CString CFirmwareImage::HexVersionText() const
{
    const BYTE* pState = g_hexReceiveState.bytes;
    if (!pState[HEX_VERSION_FOUND_POS])
        return CString();
    const char* pszText = reinterpret_cast<const char*>(pState + HEX_VERSION_POS);
    // strnlen stops at 11 characters because a full field is followed by the found flag, not by a
    // terminator.
    return CString(std::string(pszText, strnlen(pszText, HEX_VERSION_LEN)));
}
