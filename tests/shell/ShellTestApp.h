#pragma once
// The one application object of the shell tests, made on first use.

#include "shell/VelmarApp.h"

CVelmarApp& TestApp();
