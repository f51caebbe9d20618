#pragma once
// The one application object of the shell tests, made on first use.

#include "shell/VelmarApp.h"

#include <string>

CVelmarApp& TestApp();

// Where the tests write pictures to look at: TEST_OUTPUT_DIR, else the
// temporary folder; made if missing.
std::string PictureDir();
