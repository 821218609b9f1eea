#pragma once

// A small notebook for the folder and item operation tests: the six special folders, then
// ordinary folders given by key (parents first), then item texts.

#include "classic/core/document_model.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace jx::test {

inline constexpr int kImages = 42;

// The caption a test folder gets: its last key segment in lower case, "_" as blank.
inline std::string captionOf(std::string_view key) {
    const auto slash = key.rfind('\\');
    std::string c(slash == std::string_view::npos ? key : key.substr(slash + 1));
    for (char& ch : c)
        ch = ch == '_' ? ' ' : static_cast<char>(ch >= 'A' && ch <= 'Z' ? ch + 32 : ch);
    return c;
}

inline Document notebook(std::initializer_list<std::string_view> folders,
                         std::initializer_list<std::string_view> items = {}) {
    Document doc;
    for (const SpecialFolder& s : kSpecialFolders)
        doc.tree.add("", std::string(s.key), std::string(s.defaultCaption), s.image);
    for (std::string_view key : folders)
        doc.tree.add(parentKey(key), std::string(key), captionOf(key), 2,
                     SelectedImageFor(2, kImages));
    for (std::string_view t : items)
        doc.items.append(std::string(t));
    doc.tree.select(1);
    return doc;
}

inline std::vector<std::string> keys(const Document& doc) {
    std::vector<std::string> out;
    for (const FolderNode& n : doc.tree.nodes())
        out.push_back(n.key);
    return out;
}

inline const std::vector<std::string>& items(const Document& doc) {
    return doc.items.texts();
}

inline const FolderNode& nodeOf(const Document& doc, std::string_view key) {
    return doc.tree.node(doc.tree.find(key));
}

// Everything an operation may change, for "nothing changed" checks.
struct Snapshot {
    std::vector<FolderNode> nodes;
    std::vector<std::string> items;
    int selected = 0;
    explicit Snapshot(const Document& doc)
        : nodes(doc.tree.nodes()), items(doc.items.texts()), selected(doc.tree.selected()) {}
    bool operator==(const Snapshot& o) const {
        if (nodes.size() != o.nodes.size() || items != o.items || selected != o.selected)
            return false;
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            const FolderNode &a = nodes[i], &b = o.nodes[i];
            if (a.key != b.key || a.caption != b.caption || a.image != b.image ||
                a.selectedImage != b.selectedImage || a.expanded != b.expanded)
                return false;
        }
        return true;
    }
};

} // namespace jx::test
