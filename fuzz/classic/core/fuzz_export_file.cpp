// An export file read back by the import: whatever the bytes, the check either refuses
// the file or yields folders whose parents exist and item texts with a folder key.
#include "classic/core/cliplines.h"
#include "classic/core/document_model.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view content(reinterpret_cast<const char*>(data), size);
    jx::Document doc;
    for (const auto& s : jx::kSpecialFolders)
        doc.tree.add("", std::string(s.key), std::string(s.defaultCaption), s.image);
    doc.tree.add("ROOT", "ROOT\\WORK", "Work", 2);
    const auto lines = jx::splitFileLines(content);
    for (bool itemsOnly : {false, true}) {
        const auto plan =
            jx::planImport(lines, "ROOT\\WORK", itemsOnly, doc.tree.nodes(), 0, {}, [](int p) {
                if (p < 0 || p > 50) __builtin_trap();
            });
        if (plan.outcome != jx::ImportPlan::Outcome::Ready) continue;
        jx::Document copy = doc;
        for (const auto& f : plan.folders) {
            if (f.key.size() > jx::kMaxKeyLength || f.image < 1) __builtin_trap();
            if (copy.tree.add(f.parentKey, f.key, f.caption, f.image) == 0)
                __builtin_trap(); // the check let through a folder the tree refuses
        }
        for (const auto& item : plan.items)
            if (item.find(' ') == std::string::npos || item.size() > jx::kMaxItemLength)
                __builtin_trap();
    }
    return 0;
}
