#pragma once

// The second-generation family's composition root: the window gets its build's features
// and the run's services once.

#include "variants/profile.h"

namespace jx {

// Runs a second-generation program of `profile` to its end; returns the exit code.
int runSecondProgram(BuildProfile profile, int argc, char** argv);

} // namespace jx
