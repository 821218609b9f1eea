#include "second/organiser/model/folder_export.h"

#include <vector>

namespace jx {

namespace {

void appendEscaped(std::string& out, std::string_view field) {
    static constexpr char hex[] = "0123456789ABCDEF";
    for (char c : field) {
        if (c == '%' || c == '\t' || c == '\n' || c == '\r') {
            const auto b = static_cast<unsigned char>(c);
            out += '%';
            out += hex[b >> 4];
            out += hex[b & 15];
        } else {
            out += c;
        }
    }
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

std::optional<std::string> unescaped(std::string_view field) {
    std::string out;
    out.reserve(field.size());
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (field[i] != '%') {
            out += field[i];
            continue;
        }
        if (i + 2 >= field.size()) return std::nullopt;
        const int hi = hexValue(field[i + 1]);
        const int lo = hexValue(field[i + 2]);
        if (hi < 0 || lo < 0) return std::nullopt;
        out += static_cast<char>(hi * 16 + lo);
        i += 2;
    }
    return out;
}

std::vector<std::string_view> splitTabs(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t tab = line.find('\t', start);
        fields.push_back(line.substr(start, tab - start));
        if (tab == std::string_view::npos) return fields;
        start = tab + 1;
    }
}

} // namespace

std::string writeFolderExport(const OrganiserModel::FolderSnapshot& snapshot) {
    std::string out(FolderExportHeader);
    out += '\n';
    for (const std::string& entry : snapshot.entries) {
        out += "F\t";
        appendEscaped(out, entry);
        out += '\n';
    }
    for (const OrganiserModel::SnapshotItem& item : snapshot.items) {
        out += "I\t";
        appendEscaped(out, item.relativeFolder);
        out += '\t';
        appendEscaped(out, item.name);
        out += '\t';
        appendEscaped(out, item.text);
        out += '\n';
    }
    return out;
}

std::optional<OrganiserModel::FolderSnapshot> readFolderExport(std::string_view text) {
    OrganiserModel::FolderSnapshot snapshot;
    bool header = true;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        // Files that went through an editor on another desktop may end their lines with CR.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (header) {
            if (line != FolderExportHeader) return std::nullopt;
            header = false;
            continue;
        }
        if (line.empty()) continue;
        const std::vector<std::string_view> fields = splitTabs(line);
        if (fields[0] == "F" && fields.size() == 2) {
            std::optional<std::string> entry = unescaped(fields[1]);
            if (!entry) return std::nullopt;
            snapshot.entries.push_back(std::move(*entry));
        } else if (fields[0] == "I" && fields.size() == 4) {
            std::optional<std::string> folder = unescaped(fields[1]);
            std::optional<std::string> name = unescaped(fields[2]);
            std::optional<std::string> body = unescaped(fields[3]);
            if (!folder || !name || !body) return std::nullopt;
            snapshot.items.push_back({std::move(*folder), std::move(*name), std::move(*body)});
        } else {
            return std::nullopt;
        }
    }
    if (header || snapshot.entries.empty()) return std::nullopt;
    return snapshot;
}

} // namespace jx
