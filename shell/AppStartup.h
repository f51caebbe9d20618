#pragma once
// Start-up decisions of the application object that need no window: the
// registration switches of the command line and the first interface language.

#include "platform/core/WinTypes.h"

#include <string>

enum class RegistrationSwitch { None, Register, Unregister };

// Every '-' or '/' starts a candidate; the whole rest of the line after it
// must be "RegServer" or "UnregServer" (any case), so a switch only counts
// when nothing follows it.
RegistrationSwitch FindRegistrationSwitch(const char* pszCmdLine);

// The command line as the program sees it: the arguments after the program
// name, joined by single blanks.
std::string JoinCommandLine(int argc, const char* const* argv);

// 1 Chinese for 0x0804, 2 German for 0x0407, 0 English for every other id.
int LanguageFromLcid(DWORD lcid);
