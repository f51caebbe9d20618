/*
 * Turns fault kinds into short names and back, and parses a spec of the form
 * name[@first[+count]][=arg] into a UnitFaultPlan. ParseFaultSpec cuts the argument at the first
 * '=', then the frame range at the first '@' of what is left, finds the kind by name in NAMES, and
 * then checks the range and the argument by kind. Any malformed part gives std::nullopt rather
 * than a partial plan.
 */
#include "tools/unitsim/UnitFaults.h"

#include <charconv>
#include <utility>

namespace unitsim {

namespace {

// Both FaultName and ParseFaultSpec use this table. None has no entry, so FaultName returns "none"
// for it, and the spec "none" is rejected.
constexpr std::pair<UnitFault, const char*> NAMES[] = {
    {UnitFault::NoReply, "no-reply"},
    {UnitFault::LateReply, "late"},
    {UnitFault::BadCheck, "bad-check"},
    {UnitFault::CutShort, "cut"},
    {UnitFault::Split, "split"},
    {UnitFault::DropConnection, "drop"},
    {UnitFault::EmptyData, "empty-data"},
    {UnitFault::WrongVersion, "wrong-version"},
};

// Accepts only a whole string of decimal digits whose value fits an int and is not negative. A
// leading '+', spaces, trailing text or overflow all give false.
bool parseInt(const std::string& s, int& out)
{
    if (s.empty())
        return false;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size() && out >= 0;
}

} // namespace

const char* FaultName(UnitFault kind)
{
    for (const auto& [k, name] : NAMES)
        if (k == kind)
            return name;
    return "none";
}

std::optional<UnitFaultPlan> ParseFaultSpec(const std::string& text)
{
    UnitFaultPlan plan;
    std::string head = text;
    std::string arg;
    // The '=' is split off first, so an '@' after it stays part of the argument.
    if (auto eq = text.find('='); eq != std::string::npos) {
        head = text.substr(0, eq);
        arg = text.substr(eq + 1);
    }
    std::string range;
    if (auto at = head.find('@'); at != std::string::npos) {
        range = head.substr(at + 1);
        head = head.substr(0, at);
    }
    for (const auto& [k, name] : NAMES)
        if (head == name)
            plan.kind = k;
    if (plan.kind == UnitFault::None)
        return std::nullopt;
    if (!range.empty()) {
        std::string first = range;
        // A bare "@5" means frame 5 alone. "drop@5+" leaves frameCount at 0, and "cut@3+2=10"
        // gives firstFrame 3, frameCount 2 and bytes 10.
        plan.frameCount = 1;
        if (auto plus = range.find('+'); plus != std::string::npos) {
            first = range.substr(0, plus);
            std::string count = range.substr(plus + 1);
            plan.frameCount = 0;
            if (!count.empty() && (!parseInt(count, plan.frameCount) || plan.frameCount == 0))
                return std::nullopt;
        }
        // Frames count from 1, so a first frame of 0 is rejected.
        if (!parseInt(first, plan.firstFrame) || plan.firstFrame == 0)
            return std::nullopt;
    }
    switch (plan.kind) {
    case UnitFault::LateReply:
        // A late reply must give its delay, and 0 is allowed.
        if (!parseInt(arg, plan.delayMs))
            return std::nullopt;
        break;
    case UnitFault::CutShort:
    case UnitFault::Split:
        // The byte count may be left out, but when it is given it must be above zero.
        if (!arg.empty() && (!parseInt(arg, plan.bytes) || plan.bytes == 0))
            return std::nullopt;
        break;
    case UnitFault::WrongVersion:
        plan.text = arg.empty() ? "XQOR-GV1.00" : arg;
        break;
    // Every other kind takes no argument, so any "=..." makes the spec invalid.
    default:
        if (!arg.empty())
            return std::nullopt;
        break;
    }
    return plan;
}

} // namespace unitsim
