// Update files as they come, or grown to the combined layout around the
// input, through the load and the packetizers. A file is either refused
// with nothing loaded, or cut into well-formed update frames whose image
// bytes are the file's own, in order, with only the fill after them.

#include "link/FirmwareImage.h"
#include "link/KTVCommand.h"
#include "link/KTVCommandState.h"
#include "model/DataDefine.h"
#include "model/DeviceFrame.h"
#include "platform/core/File.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

void Check(bool bOk)
{
    if (!bOk)
        std::abort();
}

// One input in 32 grows to the combined layout, some 6000 frames and as
// much work as a hundred other inputs. The choice hangs on every byte of
// the input: a mutant of a grown input grows again only one time in 32, so
// such inputs, kept in the corpus for their coverage, cannot crowd the run.
bool GrowsToCombined(const uint8_t* data, size_t size)
{
    uint32_t hash = 2166136261u;
    for (size_t i = 0; i < size; ++i)
        hash = (hash ^ data[i]) * 16777619u;
    return hash % 32 == 31;
}

// The file: the input as it is, or "WDSP" and a DSP section filled from the
// input, then maybe "WMCU" and the rest of the input.
std::vector<BYTE> MakeFile(FuzzedDataProvider& fdp, bool bCombined)
{
    if (!bCombined)
        return fdp.ConsumeRemainingBytes<BYTE>();
    std::vector<BYTE> file = {'W', 'D', 'S', 'P'};
    if (fdp.ConsumeBool())
        file[3] = fdp.ConsumeIntegral<BYTE>();
    const BYTE fill = fdp.ConsumeIntegral<BYTE>();
    file.resize(UPDATE_MCU_TAG_POS, fill);
    if (fdp.ConsumeBool()) {
        const char* tag = fdp.ConsumeBool() ? "WMCU" : "WMCX";
        file.insert(file.end(), tag, tag + 4);
    }
    const std::vector<BYTE> tail = fdp.ConsumeRemainingBytes<BYTE>();
    file.insert(file.end(), tail.begin(), tail.end());
    return file;
}

// Where the file's MCU image lies, by the layouts; length < 4 for none.
void McuRegion(const std::vector<BYTE>& file, bool bDsp, size_t& pos, long long& length)
{
    const size_t n = file.size();
    pos = 0;
    length = -1;
    if (n >= static_cast<size_t>(UPDATE_MCU_TAG_POS)) {
        const size_t tagPos = bDsp ? UPDATE_MCU_TAG_POS : 4;
        if (tagPos + 4 <= n && std::memcmp(file.data() + tagPos, "WMCU", 4) == 0) {
            pos = tagPos + 4;
            length = static_cast<long long>(n) - UPDATE_MCU_IMAGE_POS;
        }
    } else if (n >= 4 && std::memcmp(file.data(), "WMCU", 4) == 0) {
        pos = 4;
        length = static_cast<long long>(n) - 4;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider fdp(data, size);
    const std::vector<BYTE> file = MakeFile(fdp, GrowsToCombined(data, size));
    CKTVCommand command;
    CFirmwareImage image(command);
    CMemFile mem(file.data(), static_cast<UINT>(file.size()));
    const BOOL bLoaded = image.LoadUpdateFile(mem);

    const bool bDsp = file.size() >= static_cast<size_t>(UPDATE_MCU_TAG_POS) && std::memcmp(file.data(), "WDSP", 4) == 0;
    size_t mcuPos = 0;
    long long mcuLength = 0;
    McuRegion(file, bDsp, mcuPos, mcuLength);
    const bool bMcu = mcuLength >= UPDATE_MCU_START_LEN;
    const bool bTooShortMcu = mcuLength >= 0 && mcuLength < UPDATE_MCU_START_LEN;
    Check(bLoaded == ((bDsp || bMcu) && !bTooShortMcu && file.size() >= static_cast<size_t>(UPDATE_MIN_FILE_LEN)));
    if (!bLoaded) {
        Check(image.DspBytesLeft() == 0 && image.McuBytesLeft() == 0 && g_nUpdateBarMax == 0);
        return 0;
    }

    // Every frame, call after call, the image bytes they carry.
    std::vector<BYTE> dspSent;
    std::vector<BYTE> mcuSent;
    size_t nextAddress = 0;
    int nFrames = 0;
    for (;;) {
        image.QueueNextUpdateFrame();
        if (command.GetCount() == 0)
            break;
        while (CSendData* pHead = command.GetHead()) {
            const BYTE* f = pHead->GetData();
            const int nLen = pHead->GetSize();
            const int nPayload = f[FRAME_POS_LENGTH] | f[FRAME_POS_LENGTH + 1] << 8;
            Check(nLen == FRAME_OVERHEAD + nPayload && nLen <= 64);
            Check(f[FRAME_POS_CHANNEL] == pHead->GetCommand() && f[FRAME_POS_TYPE] == FRAME_TYPE_SYSTEM);
            Check(f[nLen - 2] == FrameCheck(f, nLen) && f[nLen - 1] == FRAME_END);
            const BYTE* p = f + FRAME_POS_PAYLOAD;
            switch (pHead->GetCommand()) {
            case IAP_DSP_DATA:
                Check((p[0] | p[1] << 8 | p[2] << 16 | static_cast<size_t>(p[3]) << 24) == nextAddress);
                nextAddress += UPDATE_DSP_CHUNK;
                dspSent.insert(dspSent.end(), p + 4, p + nPayload);
                break;
            case IAP_HEX_START:
            case IAP_HEX_DATA:
                mcuSent.insert(mcuSent.end(), p, p + nPayload);
                break;
            default:
                break;
            }
            command.DropHead();
            Check(++nFrames < 20000);
        }
    }

    // The DSP image: the file's bytes after its tag, then zeros.
    if (bDsp) {
        Check(dspSent.size() >= static_cast<size_t>(UPDATE_DSP_IMAGE_LEN));
        Check(std::memcmp(dspSent.data(), file.data() + 4, UPDATE_DSP_IMAGE_LEN) == 0);
        for (size_t i = UPDATE_DSP_IMAGE_LEN; i < dspSent.size(); ++i)
            Check(dspSent[i] == 0);
    } else {
        Check(dspSent.empty());
    }
    // The MCU image: the file's own bytes, then 0xFF fill.
    if (bMcu) {
        const size_t n = static_cast<size_t>(mcuLength);
        Check(mcuSent.size() >= n && mcuPos + n <= file.size());
        Check(std::memcmp(mcuSent.data(), file.data() + mcuPos, n) == 0);
        for (size_t i = n; i < mcuSent.size(); ++i)
            Check(mcuSent[i] == 0xFF);
    } else {
        Check(mcuSent.empty());
    }
    return 0;
}
