#pragma once
// Named faults of the simulated unit, each for a run of received frames.

#include <optional>
#include <string>
#include <vector>

namespace unitsim {

enum class UnitFault {
    None,
    NoReply,       // the frame is lost: not applied, not answered
    LateReply,     // answered after `delayMs`
    BadCheck,      // the reply's check byte is wrong
    CutShort,      // only the first `bytes` bytes of the reply go out (default: half)
    Split,         // the reply goes out in chunks of `bytes` bytes (default 3; streams only)
    DropConnection,// the unit goes away instead of answering
    EmptyData,     // data replies carry no payload (the unit wants firmware)
    WrongVersion,  // the version reply carries `text` (default "XQOR-GV1.00")
};

struct UnitFaultPlan {
    UnitFault kind = UnitFault::None;
    int firstFrame = 1; // received frames are numbered from 1
    int frameCount = 0; // 0: every frame from firstFrame on
    int delayMs = 0;
    int bytes = 0;
    std::string text;

    bool Covers(int frameNumber) const
    {
        return frameNumber >= firstFrame && (frameCount == 0 || frameNumber < firstFrame + frameCount);
    }
};

// "KIND[@FIRST[+[COUNT]]][=ARG]": without @ every frame, "@3" frame 3 only,
// "@3+2" frames 3 and 4, "@3+" frame 3 and all after it. E.g. "late@3=500",
// "split=4", "wrong-version=MQOR-GV2.00". Kinds: no-reply, late, bad-check,
// cut, split, drop, empty-data, wrong-version.
std::optional<UnitFaultPlan> ParseFaultSpec(const std::string& text);
const char* FaultName(UnitFault kind);

} // namespace unitsim
