// The earlier builds' commands over a whole selected folder of 32,768 and of 65,535 items,
// cold: each iteration a process of its own (earlier_selection_probe), from the command to
// the painted list. Beside each: the same command again in that process on the folder made
// anew (warm), the minor page faults of both and the peak memory.

#include "bench/probe_bench.h"

#ifndef JX_EARLIER_SELECTION_PROBE
#error "JX_EARLIER_SELECTION_PROBE names the helper executable"
#endif

namespace {

#define JX_SELECTION(name, command) JX_PROBE_SELECTION(name, JX_EARLIER_SELECTION_PROBE, command)

JX_SELECTION(BM_EarlierSelectionRemove, "remove");
JX_SELECTION(BM_EarlierSelectionMoveToAnotherFolder, "move");

} // namespace
