#pragma once

// The two earlier classic programs: each main() names its profile and hands over here.

#include "variants/profile.h"

namespace jx {

// Builds the desktop services, runs the start and the event loop; returns the exit code.
int runEarlierClassic(BuildProfile profile, int argc, char** argv);

} // namespace jx
