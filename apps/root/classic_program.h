#pragma once

// The classic family's composition root: one run's services, built once for the build
// profile and handed to the start-up and the main window.

#include "variants/profile.h"

namespace jx {

// Runs a classic program of `profile` to its end; returns the exit code.
int runClassicProgram(BuildProfile profile, int argc, char** argv);

} // namespace jx
