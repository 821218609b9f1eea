// A folder-export file read back by the import, whole and in pieces: whatever the bytes, the
// reader reads the same however the file is cut, and the model either takes the file whole,
// exactly its folders and items within its limits, or is left as it was.
//
// Input: one byte that sets where the pieces are cut, then the file.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "second/organiser/model/folder_export.h"
#include "second/organiser/model/organiser_model.h"

namespace {

using Snapshot = jx::OrganiserModel::FolderSnapshot;

bool sameSnapshot(const Snapshot& a, const Snapshot& b) {
    if (a.entries != b.entries || a.items.size() != b.items.size()) return false;
    for (std::size_t k = 0; k < a.items.size(); ++k)
        if (a.items[k].relativeFolder != b.items[k].relativeFolder ||
            a.items[k].name != b.items[k].name || a.items[k].text != b.items[k].text)
            return false;
    return true;
}

// The model's folder keys and items, to tell whether anything changed.
std::string state(const jx::OrganiserModel& m) {
    std::string s;
    for (int i = 1; i <= m.FolderCount(); ++i)
        s += m.nodeKey(i) + '\n';
    for (int k = 0; k < m.ItemCount(); ++k)
        s += m.ItemFolder(k) + '\t' + m.ItemName(k) + '\t' + m.ItemText(k) + '\n';
    return s;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const std::size_t step = data[0] % 64 + 1;
    const std::string_view file(reinterpret_cast<const char*>(data + 1), size - 1);
    // A small field limit and small models, so that inputs of a few kilobytes reach every
    // refusal.
    constexpr std::size_t fieldLength = 64;

    const auto whole = jx::readFolderExport(file, fieldLength);
    jx::SnapshotSink collect;
    jx::FolderExportReader reader(collect, fieldLength);
    for (std::size_t at = 0; at < file.size(); at += step)
        if (!reader.feed(file.substr(at, step))) break;
    const bool read = reader.finish().problem == jx::ImportProblem::None;
    if (whole.has_value() != (read && !collect.snapshot.entries.empty())) __builtin_trap();
    if (whole && !sameSnapshot(*whole, collect.snapshot)) __builtin_trap();
    if (whole)
        for (const auto& e : whole->entries)
            if (e.size() > fieldLength) __builtin_trap();

    // The import as the window runs it, in pieces, under a little memory.
    jx::OrganiserModel model(16, 16);
    const int target = model.addFolder(1);
    model.addItem(model.nodeKey(target));
    const std::string before = state(model);
    jx::FolderImport import(model, target, 4096, fieldLength);
    for (std::size_t at = 0; at < file.size(); at += step)
        if (!import.feed(file.substr(at, step))) break;
    const jx::ImportResult result = import.finish();
    if (result.problem != jx::ImportProblem::None) {
        if (state(model) != before) __builtin_trap();
        return 0;
    }
    if (!whole || model.FolderCount() != 3 + static_cast<int>(whole->entries.size()) ||
        model.ItemCount() != 1 + static_cast<int>(whole->items.size()) ||
        model.findFolder(result.used) == 0)
        __builtin_trap();
    // What was imported goes out again as it came in.
    const auto again = jx::readFolderExport(
        jx::writeFolderExport(model.snapshotFolder(model.findFolder(result.used))), fieldLength);
    if (!again || !sameSnapshot(*again, *whole)) __builtin_trap();
    return 0;
}
