// A folder-export file read back by the import, whole and in pieces: whatever the bytes, the
// reader stays within its limits, reads the same however the file is cut, and the model
// either refuses the snapshot unchanged or adds exactly its folders and items.
//
// Input: one byte that sets where the pieces are cut, then the file.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "second/organiser/model/folder_export.h"
#include "second/organiser/model/organiser_model.h"

namespace {

bool sameSnapshot(const jx::OrganiserModel::FolderSnapshot& a,
                  const jx::OrganiserModel::FolderSnapshot& b) {
    if (a.entries != b.entries || a.items.size() != b.items.size()) return false;
    for (std::size_t k = 0; k < a.items.size(); ++k)
        if (a.items[k].relativeFolder != b.items[k].relativeFolder ||
            a.items[k].name != b.items[k].name || a.items[k].text != b.items[k].text)
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const std::size_t step = data[0] % 64 + 1;
    const std::string_view file(reinterpret_cast<const char*>(data + 1), size - 1);
    // Small limits, so that inputs of a few kilobytes reach every refusal.
    jx::FolderExportLimits limits;
    limits.folders = 8;
    limits.items = 8;
    limits.fieldLength = 64;

    const auto whole = jx::readFolderExport(file, limits);
    jx::FolderExportReader reader(limits);
    for (std::size_t at = 0; at < file.size(); at += step)
        if (!reader.feed(file.substr(at, step))) break;
    const auto pieces = reader.finish();
    if (whole.has_value() != pieces.has_value()) __builtin_trap();
    if (!whole) return 0;
    if (!sameSnapshot(*whole, *pieces)) __builtin_trap();
    if (whole->entries.size() > limits.folders || whole->items.size() > limits.items)
        __builtin_trap();
    for (const auto& e : whole->entries)
        if (e.size() > limits.fieldLength) __builtin_trap();

    jx::OrganiserModel model(16, 16);
    const int target = model.addFolder(1);
    const int folders = model.FolderCount();
    const int items = model.ItemCount();
    std::string used;
    if (model.insertSnapshot(target, *whole, used)) {
        if (model.FolderCount() != folders + static_cast<int>(whole->entries.size()) ||
            model.ItemCount() != items + static_cast<int>(whole->items.size()) ||
            model.findFolder(used) == 0)
            __builtin_trap();
        // What was imported goes out again as it came in.
        const auto again = jx::readFolderExport(
            jx::writeFolderExport(model.snapshotFolder(model.findFolder(used))), limits);
        if (!again || !sameSnapshot(*again, *whole)) __builtin_trap();
    } else if (model.FolderCount() != folders || model.ItemCount() != items) {
        __builtin_trap();
    }
    return 0;
}
