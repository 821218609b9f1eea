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

FolderExportReader::FolderExportReader(FolderExportLimits limits)
    : limits_(limits),
      // "I", three fields escaped at three bytes a byte, their three tabs and a CR.
      maxLine_(1 + 3 * 3 * limits.fieldLength + 4) {}

bool FolderExportReader::feed(std::string_view piece) {
    while (!refused_ && !piece.empty()) {
        const std::size_t end = piece.find('\n');
        const std::string_view part = piece.substr(0, end);
        if (pending_.size() + part.size() > maxLine_) {
            refused_ = true;
            break;
        }
        if (end == std::string_view::npos) {
            pending_.append(part);
            break;
        }
        if (pending_.empty()) {
            refused_ = !takeLine(part);
        } else {
            pending_.append(part);
            refused_ = !takeLine(pending_);
            pending_.clear();
        }
        piece.remove_prefix(end + 1);
    }
    return !refused_;
}

std::optional<OrganiserModel::FolderSnapshot> FolderExportReader::finish() {
    if (!refused_ && !pending_.empty()) refused_ = !takeLine(pending_);
    pending_.clear();
    if (refused_ || header_ || snapshot_.entries.empty()) return std::nullopt;
    return std::move(snapshot_);
}

bool FolderExportReader::takeLine(std::string_view line) {
    // Files that went through an editor on another desktop may end their lines with CR.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (header_) {
        header_ = false;
        return line == FolderExportHeader;
    }
    if (line.empty()) return true;
    auto field = [this](std::string_view escaped) -> std::optional<std::string> {
        std::optional<std::string> value = unescaped(escaped);
        if (value && value->size() > limits_.fieldLength) return std::nullopt;
        return value;
    };
    const std::vector<std::string_view> fields = splitTabs(line);
    if (fields[0] == "F" && fields.size() == 2) {
        if (snapshot_.entries.size() >= limits_.folders) return false;
        std::optional<std::string> entry = field(fields[1]);
        if (!entry) return false;
        snapshot_.entries.push_back(std::move(*entry));
        return true;
    }
    if (fields[0] == "I" && fields.size() == 4) {
        if (snapshot_.items.size() >= limits_.items) return false;
        std::optional<std::string> folder = field(fields[1]);
        std::optional<std::string> name = field(fields[2]);
        std::optional<std::string> body = field(fields[3]);
        if (!folder || !name || !body) return false;
        snapshot_.items.push_back({std::move(*folder), std::move(*name), std::move(*body)});
        return true;
    }
    return false;
}

std::optional<OrganiserModel::FolderSnapshot> readFolderExport(std::string_view text,
                                                               FolderExportLimits limits) {
    FolderExportReader reader(limits);
    reader.feed(text);
    return reader.finish();
}

} // namespace jx
