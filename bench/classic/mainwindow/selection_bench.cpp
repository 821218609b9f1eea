// Every command over a whole selected folder of 32,768 and of 65,535 items, cold: each
// iteration a process of its own (selection_probe), from the command to the painted list.
// Beside each: the same command again in that process on the folder made anew (warm), the
// minor page faults of both and the peak memory.

#include "bench/probe_bench.h"

#ifndef JX_SELECTION_PROBE
#error "JX_SELECTION_PROBE names the helper executable"
#endif

namespace {

#define JX_SELECTION(name, command) JX_PROBE_SELECTION(name, JX_SELECTION_PROBE, command)

JX_SELECTION(BM_SelectionCopy, "copy");
JX_SELECTION(BM_SelectionCut, "cut");
JX_SELECTION(BM_SelectionPasteIntoAnotherFolder, "paste");
JX_SELECTION(BM_SelectionDelMovesToTheTrash, "trash");
JX_SELECTION(BM_SelectionDelInTheTrashRemoves, "remove");
JX_SELECTION(BM_SelectionDropOnAnotherFolder, "drop");
JX_SELECTION(BM_SelectionExport, "export");
JX_SELECTION(BM_FolderExport, "exportfolder");
JX_SELECTION(BM_FolderTextExport, "textfolder");

} // namespace
