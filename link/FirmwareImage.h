#pragma once
// The firmware update file and the update frames cut from it.
//
// A file of 262148 bytes or more is "WDSP", a 262143-byte DSP image, one
// byte not read, and optionally "WMCU" with the MCU image up to the end; a
// shorter file is "WMCU" and an MCU image. The packetizers queue the next
// frame or frames one call at a time, only when the send queue is empty, so
// an image never sits in the queue whole.

#include "platform/core/CString.h"
#include "platform/core/WinTypes.h"

#include <atomic>
#include <functional>
#include <vector>

class CFile;
class CKTVCommand;

constexpr int UPDATE_DSP_IMAGE_LEN = 0x3FFFF;   // 262143
constexpr int UPDATE_MCU_TAG_POS = 0x40004;     // 262148: also the least combined file
constexpr int UPDATE_MCU_IMAGE_POS = 0x40008;
constexpr int UPDATE_DSP_CHUNK = 44;            // image bytes of a DSP data frame
constexpr int UPDATE_MCU_CHUNK = 48;            // of an MCU data frame
constexpr int UPDATE_MCU_START_LEN = 4;         // MCU bytes the start frame carries
constexpr int UPDATE_MIN_FILE_LEN = 8;
constexpr BYTE MCU_CHECKSUM_SEED = 0x12;        // also the checksum of an empty MCU image

// State of the running update, written on the GUI thread at the load and by
// the worker's packetizers afterwards.
extern std::atomic<int> g_bUpdateHasDsp;
extern std::atomic<int> g_nDspPackState;  // 0 apply and erase next, 1 data, 2 end next, 3 on to the MCU, 4 done
extern std::atomic<int> g_nDspAddress;
extern std::atomic<int> g_nMcuPackState;  // 0 apply next, 1 start, 2 data, 3 end, 4 done
extern std::atomic<int> g_bWakeupPending;
extern std::atomic<int> g_nUpdateBarMax;  // the update dialog's bar: 0..N + 6

class CFirmwareImage
{
public:
    explicit CFirmwareImage(CKTVCommand& command) : m_command(command) {}
    CFirmwareImage(const CFirmwareImage&) = delete;
    CFirmwareImage& operator=(const CFirmwareImage&) = delete;

    // Reads a whole update file and resets the update state. FALSE when the
    // file cannot be opened or read, or holds no image where its layout
    // says; the images and the bar range are then empty.
    BOOL LoadUpdateFile(const CString& strPath);
    BOOL LoadUpdateFile(CFile& file);
    // The four bytes at the file's position against "WDSP" / "WMCU"; FALSE
    // on a short read as on a mismatch.
    BOOL CheckDspTag(CFile& file);
    BOOL CheckMcuTag(CFile& file);

    // The next frame or frames into the queue, which must be empty (caller
    // of the worker's cycles; takes g_sendLock for the frame staging area).
    void QueueNextUpdateFrame();
    void QueueWakeupFrame();
    void PacketizeDspImage();
    void PacketizeMcuImage();

    // The main form's transfer bar range of the loaded file (N).
    int GetTransferBarMax() const { return m_nTransferBarMax; }
    int DspBytesLeft() const { return static_cast<int>(m_dspImage.size() - m_nDspPos); }
    int McuBytesLeft() const { return static_cast<int>(m_mcuImage.size() - m_nMcuPos); }

    // One Intel HEX text record in m_strHexRecord (after its first
    // character) into the MCU image, mode 0 with the extended-address
    // records' data, mode 1 with each data record's address; collects the
    // start-address header and the version text. FALSE for a record that
    // is not whole hex pairs or shorter than its byte count says.
    BOOL ParseHexText(int nMode);
    // What the reader collected: the 4-byte header (4 once complete) and the
    // 11-character version text (empty until found).
    int HexHeaderLength() const;
    const BYTE* HexHeader() const;
    CString HexVersionText() const;

    // Images as loaded; frames are cut from the read positions on.
    std::vector<BYTE> m_dspImage;
    std::vector<BYTE> m_mcuImage;
    size_t m_nDspPos = 0;
    size_t m_nMcuPos = 0;
    BYTE m_byMcuChecksum = MCU_CHECKSUM_SEED;
    // Step code of the frame the current cycle writes.
    std::atomic<int> m_nUpdateStep{0};
    CString m_strHexRecord;
    // Sets the range 0..n of the main form's transfer bar; any thread.
    std::function<void(int nUpper)> m_setTransferRange;

private:
    void Reset();
    void QueueFrame(int nStep, const BYTE* pPayload, int nPayloadLen, int nSeq);
    void QueueEnd(int nSeq);

    CKTVCommand& m_command;
    BYTE m_tag[4] = {};
    int m_nTransferBarMax = 0;
};
