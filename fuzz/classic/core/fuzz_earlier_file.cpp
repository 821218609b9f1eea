// The earlier builds' notebook reader on arbitrary bytes: no read past the end, no crash,
// what it accepts fits the file and the record limits, and writing back what was read
// reads back the same.

#include "classic/core/earlier_format.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void check(bool ok) {
    if (!ok) std::abort();
}

// Accepts only bytes from space to tilde; a byte above 127 fails whether char is signed (negative,
// below 32) or not (above 126), and an empty text passes.
bool printable(std::string_view text) {
    for (const char c : text)
        if (c < 32 || c > 126) return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    // The same bytes are read under both rule sets, so neither setting may let a malformed file
    // through.
    for (const jx::EarlierFormatRules rules :
         {jx::EarlierFormatRules{true, true}, jx::EarlierFormatRules{false, false}}) {
        const jx::EarlierDecoded d = jx::decodeEarlierDocument(bytes, rules);
        // A refused file must yield no partial folders, items or notes.
        if (d.head.result != jx::EarlierRead::Ok) {
            check(d.folderPaths.empty() && d.items.empty() && d.notes.empty());
            continue;
        }
        check(d.head.folders <= static_cast<std::uint32_t>(jx::kMaxFolders));
        check(d.head.items <= static_cast<std::uint32_t>(jx::kMaxItems));
        // The declared counts must fit the input: header plus one full record per declared folder
        // and item.
        check(size >= jx::kEarlierHeaderSize + d.head.folders * jx::kEarlierFolderRecord +
                          std::size_t{d.head.items} * jx::kEarlierItemRecord);
        // Every declared folder gives a path, but items may be fewer than declared.
        check(d.folderPaths.size() == d.head.folders && d.items.size() <= d.head.items);
        // The password field is kept exactly as bytes 16 to 31 of the input.
        check(d.head.header.passwordField == bytes.substr(16, 16));
        for (const std::string& path : d.folderPaths)
            check(path.size() <= jx::kEarlierFolderRecord && printable(path));
        for (const std::string& item : d.items)
            check(!item.empty() && item.size() <= jx::kEarlierItemRecord && printable(item) &&
                  item.front() != ' ' && item.back() != ' ');

        jx::FolderTree tree;
        jx::addEarlierFolders(tree, d.folderPaths, 2);
        for (int i = 1; i <= tree.count(); ++i) {
            check(tree.node(i).key.size() <= jx::kEarlierFolderRecord);
            const int parent = tree.parentOf(i);
            // Each parent comes before its child, and a top-level folder's key holds no backslash.
            check(parent < i && (parent != 0 || tree.node(i).key.find('\\') == std::string::npos));
        }

        // Saved again and read back: the same items, notes, password and options.
        jx::ItemStore items;
        for (const std::string& item : d.items)
            items.append(item);
        // Re-encoded with the decoded header and the same rules, so only content written from the
        // tree and store can differ.
        const std::string again =
            jx::encodeEarlierDocument(tree, items, d.notes, d.head.header, rules);
        const jx::EarlierDecoded back = jx::decodeEarlierDocument(again, rules);
        check(back.head.result == jx::EarlierRead::Ok);
        check(back.items == d.items && back.notes == d.notes);
        check(back.head.header.passwordField == d.head.header.passwordField);
        // The tree may hold a different number of folders than the paths it was built from, so the
        // count read back is checked against the tree.
        check(back.folderPaths.size() == static_cast<std::size_t>(tree.count()));
    }
    return 0;
}
