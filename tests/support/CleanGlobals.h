#pragma once
// Every test starts from the globals of a freshly started program: the test
// main runs ResetGlobals before each test, before its fixture is built. Each
// library's reset lives in a source here that only test programs linking the
// library compile in (nerio_globals_reset in cmake/NerioTargets.cmake), and
// registers itself with a static CGlobalsReset.

// Lower layers run first.
enum GlobalsLayer {
    GLOBALS_PLATFORM = 0,
    GLOBALS_MODEL = 1,
    GLOBALS_LINK = 2,
    GLOBALS_PAGES = 3,
    GLOBALS_SHELL = 4,
};

class CGlobalsReset {
public:
    CGlobalsReset(GlobalsLayer layer, void (*pfnReset)());
};

// Runs every registered reset, lower layers first.
void ResetGlobals();
