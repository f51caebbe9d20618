#include "tools/unitsim/UnitSimOptions.h"

#include <charconv>

namespace unitsim {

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
    "                  K frames from N, @N+ frame N and all after it\n";

bool ParseUnitSimArgs(const std::vector<std::string>& args, UnitSimOptions& options, std::string& error)
{
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            options.bHelp = true;
            continue;
        }
        if (a == "--distinct-presets") {
            options.bDistinctPresets = true;
            continue;
        }
        if (a != "--port" && a != "--log" && a != "--version" && a != "--fault") {
            error = "unknown option " + a;
            return false;
        }
        if (i + 1 >= args.size()) {
            error = a + " needs a value";
            return false;
        }
        const std::string& value = args[++i];
        if (a == "--port") {
            int port = -1;
            auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), port);
            if (ec != std::errc() || end != value.data() + value.size() || port < 0 || port > 65535) {
                error = "bad port " + value;
                return false;
            }
            options.port = port;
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
