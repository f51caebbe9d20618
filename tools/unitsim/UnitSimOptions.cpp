/*
 * Turns the argument list into UnitSimOptions in one pass. Flags set a field; every other accepted
 * option takes the next argument as its value. The first unknown option, missing value or bad
 * value stops parsing with a message in error. Numbers are checked for form and range. Fault and
 * loader-ending specs are parsed by ParseFaultSpec and ParseLoaderEnding and appended in the order
 * given, while a repeated single-valued option keeps its last value.
 */
#include "tools/unitsim/UnitSimOptions.h"

#include <algorithm>
#include <charconv>
#include <iterator>

namespace unitsim {

// Printed for --help; it lists the fault and loader-ending spec grammar.
const char* const UNITSIM_USAGE =
    "usage: nerio-unitsim [--port N] [--log FILE] [--version TEXT] [--distinct-presets]\n"
    "                     [--fault SPEC]...\n"
    "  Serves a simulated unit on 127.0.0.1:N (default 8899, 0 = any free port).\n"
    "  --distinct-presets  six stored presets that differ (named \"Preset 1\"..)\n"
    "  --log FILE      one line of hex per received frame\n"
    "  --version TEXT  version text of the unit (default MQOR-GV1.00)\n"
    "  --fault SPEC    KIND[@FIRST[+[COUNT]]][=ARG] with KIND one of no-reply,\n"
    "                  late=MS, bad-check, cut[=BYTES], split[=BYTES], drop,\n"
    "                  empty-data, wrong-version[=TEXT]; received frames count\n"
    "                  from 1; no @ means every frame, @N frame N only, @N+K\n"
    "                  K frames from N, @N+ frame N and all after it\n"
    "  --loader-ending SPEC  KIND[@STEP[#N]][=COUNT]: the firmware loader\n"
    "                  misbehaves at the N-th frame of a step (default the\n"
    "                  first), COUNT times (default 1, 0 always). KIND one of\n"
    "                  resend, silence, tcp-reset, leave-before-apply,\n"
    "                  never-return, wrong-checksum; STEP one of apply,\n"
    "                  request-info, dsp-data, start, hex-data, end\n"
    "  --erase-ms N    the loader's DSP erase time (default 0)\n"
    "  --away-ms N     the unit's time off the USB bus after the apply step\n"
    "  --write-update-file FILE  write a demo update file (patterned bytes,\n"
    "                  not firmware) and end\n"
    "  --update-kind KIND  its layout: combined (default), dsp or mcu\n";

bool ParseUnitSimArgs(const std::vector<std::string>& args, UnitSimOptions& options, std::string& error)
{
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Help only sets the flag and parsing goes on, so a later bad option still returns false.
        if (a == "--help" || a == "-h") {
            options.bHelp = true;
            continue;
        }
        if (a == "--distinct-presets") {
            options.bDistinctPresets = true;
            continue;
        }
        static const char* const valued[] = {"--port",     "--log",      "--version",           "--fault",
                                             "--loader-ending", "--erase-ms", "--away-ms",  "--write-update-file",
                                             "--update-kind"};
        // Anything not listed, including a bare positional argument, is rejected.
        if (std::find(std::begin(valued), std::end(valued), a) == std::end(valued)) {
            error = "unknown option " + a;
            return false;
        }
        // A valued option given as the last argument fails.
        if (i + 1 >= args.size()) {
            error = a + " needs a value";
            return false;
        }
        // The value is taken as is, even when it starts with dashes: "--log --port" logs to a file
        // named "--port".
        const std::string& value = args[++i];
        // The whole string must parse as a number from 0 to nMax. "80x" fails on its trailing x,
        // and "70000" fails as a port.
        auto number = [&value](int nMax, int& out) {
            auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), out);
            return ec == std::errc() && end == value.data() + value.size() && out >= 0 && out <= nMax;
        };
        if (a == "--port") {
            if (!number(65535, options.port)) {
                error = "bad port " + value;
                return false;
            }
        } else if (a == "--erase-ms" || a == "--away-ms") {
            // Both times share the same limit of 600000 ms.
            int& target = a == "--erase-ms" ? options.loaderTimings.eraseMs : options.loaderTimings.awayMs;
            if (!number(600000, target)) {
                error = "bad time " + value;
                return false;
            }
        } else if (a == "--loader-ending") {
            auto plan = ParseLoaderEnding(value);
            if (!plan) {
                error = "bad loader ending " + value;
                return false;
            }
            options.loaderEndings.push_back(*plan);
        } else if (a == "--write-update-file") {
            options.updateFile = value;
        } else if (a == "--update-kind") {
            // Only these three layouts are accepted; any other kind fails.
            if (value != "combined" && value != "dsp" && value != "mcu") {
                error = "bad update kind " + value;
                return false;
            }
            options.updateKind = value;
        } else if (a == "--log") {
            options.logFile = value;
        } else if (a == "--version") {
            options.version = value;
        } else {
            auto plan = ParseFaultSpec(value);
            if (!plan) {
                error = "bad fault " + value;
                return false;
            }
            options.faults.push_back(*plan);
        }
    }
    return true;
}

} // namespace unitsim
