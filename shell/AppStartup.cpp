/*
 * Pure start-up helpers: finding a registration switch, rebuilding the argument line and mapping a
 * locale id to a language index.
 */
#include "shell/AppStartup.h"

#include <strings.h>

RegistrationSwitch FindRegistrationSwitch(const char* pszCmdLine)
{
    if (!pszCmdLine)
        return RegistrationSwitch::None;
    for (const char* p = pszCmdLine; *p; ++p) {
        if (*p != '-' && *p != '/')
            continue;
        // The whole remainder is compared, so "x -regserver" gives Register while "-RegServer /s"
        // gives None.
        if (strcasecmp(p + 1, "UnregServer") == 0)
            return RegistrationSwitch::Unregister;
        if (strcasecmp(p + 1, "RegServer") == 0)
            return RegistrationSwitch::Register;
    }
    return RegistrationSwitch::None;
}

std::string JoinCommandLine(int argc, const char* const* argv)
{
    std::string line;
    // Starts at 1 to skip the program name; an argc of 1 or less yields an empty line.
    for (int i = 1; i < argc; ++i) {
        if (i > 1)
            line += ' ';
        line += argv[i];
    }
    return line;
}

int LanguageFromLcid(DWORD lcid)
{
    switch (lcid) {
    case 0x0804: return 1;
    case 0x0407: return 2;
    default: return 0;
    }
}
