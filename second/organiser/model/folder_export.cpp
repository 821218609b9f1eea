/*
 * Turns a folder snapshot into the line-based export text and reads such text back, either whole
 * into a snapshot or piece by piece into a SubtreeInsert that changes the model only on commit.
 * FolderExportReader splits incoming pieces into lines, checks the header and each record, decodes
 * the %XX escapes and hands each record to a FolderExportSink. The first refusal is stored in
 * result_, and every later feed then does nothing. FolderImport wires the reader to the insert
 * through its Sink, and importFolderExport drives it from a file read capped by
 * largestFolderExport; finish must come after the last feed.
 */
#include "second/organiser/model/folder_export.h"

#include <algorithm>
#include <vector>

#include "base/files.h"

namespace jx {

namespace {

// Each '%', tab, LF and CR becomes '%' and two upper-case hex digits, so a tab (9) becomes "%09"
// and a '%' (0x25) becomes "%25". Every other byte is copied as it is, which keeps each record on
// one line and its tabs unambiguous.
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

// The value of one hex digit in either case, or -1 for any other character, which the caller
// treats as a damaged escape.
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// The field with its escapes decoded, into out; false when an escape is damaged.
bool unescapeInto(std::string_view field, std::string& out) {
    out.clear();
    out.reserve(field.size());
    // Each pass copies the text before the next '%' and the decoded byte, then drops both from
    // field, so "a%25b" gives "a%b". Any two hex digits are decoded, not only the four the writer
    // makes.
    for (std::size_t at = field.find('%'); at != std::string_view::npos; at = field.find('%')) {
        // A '%' needs two more characters after it. In a 5-character field, a '%' at position 3
        // leaves only one, so the field is refused rather than read past its end.
        if (at + 2 >= field.size()) return false;
        const int hi = hexValue(field[at + 1]);
        const int lo = hexValue(field[at + 2]);
        if (hi < 0 || lo < 0) return false;
        out.append(field.substr(0, at));
        out += static_cast<char>(hi * 16 + lo);
        field.remove_prefix(at + 3);
    }
    // The text after the last escape, or the whole field when it had none.
    out.append(field);
    return true;
}

// Always returns one more field than the line has tabs: "" gives one empty field, and "F\t" gives
// "F" and an empty path. For the last field tab is npos, and substr clamps the wrapped length to
// the end of the line.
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

// The header comes first, then every folder line in the snapshot's entry order, then every item
// line; lines end with LF only.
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

// maxLine_ bounds what feed keeps of one unfinished line; with fieldLength 100 it is 1 + 900 + 4 =
// 905 bytes.
FolderExportReader::FolderExportReader(FolderExportSink& sink, std::size_t fieldLength)
    : sink_(sink), fieldLength_(fieldLength),
      // "I", three fields escaped at three bytes a byte, their three tabs and a CR.
      maxLine_(1 + 3 * 3 * fieldLength + 4) {}

// Records the problem with the number of the line being read and drops the partial line; returning
// false lets callers write return refuse(...). Once set, the problem stops feed's loop and makes
// finish skip the last line.
bool FolderExportReader::refuse(ImportProblem problem) {
    result_.problem = problem;
    result_.line = line_;
    pending_.clear();
    return false;
}

// A line that arrives whole in one piece goes to takeLine in place. Only a line split across
// pieces is gathered in pending_, and the length test runs before it grows, so pending_ never
// exceeds maxLine_.
bool FolderExportReader::feed(std::string_view piece) {
    while (result_.problem == ImportProblem::None && !piece.empty()) {
        const std::size_t end = piece.find('\n');
        const std::string_view part = piece.substr(0, end);
        if (pending_.size() + part.size() > maxLine_) {
            // Counted here because takeLine is never reached for this line, so the result still
            // names it.
            ++line_;
            // Past the header, a line this long can only hold a field that is too long.
            refuse(line_ == 1 ? ImportProblem::NotAnExport : ImportProblem::TooLong);
            break;
        }
        // No line break is left in this piece, so the rest waits in pending_ for the next piece or
        // for finish.
        if (end == std::string_view::npos) {
            pending_.append(part);
            break;
        }
        if (pending_.empty()) {
            takeLine(part);
        } else {
            pending_.append(part);
            takeLine(pending_);
            pending_.clear();
        }
        // Skips the line and its '\n'; the loop ends early if takeLine refused it.
        piece.remove_prefix(end + 1);
    }
    return result_.problem == ImportProblem::None;
}

ImportResult FolderExportReader::finish() {
    // A last line without a trailing '\n' is still read. A file with no line at all, not even the
    // header, counts as no export.
    if (result_.problem == ImportProblem::None && !pending_.empty()) takeLine(pending_);
    pending_.clear();
    if (result_.problem == ImportProblem::None && line_ == 0) refuse(ImportProblem::NotAnExport);
    return std::move(result_);
}

bool FolderExportReader::takeLine(std::string_view line) {
    ++line_;
    // Files that went through an editor on another desktop may end their lines with CR.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // After the CR is dropped, the first line must equal the header exactly; the || makes a
    // mismatch return refuse's false.
    if (line_ == 1) return line == FolderExportHeader || refuse(ImportProblem::NotAnExport);
    // Blank lines after the header are skipped but still counted.
    if (line.empty()) return true;
    const std::vector<std::string_view> fields = splitTabs(line);
    // A folder line has exactly one field after "F" and an item line exactly three after "I"; an
    // extra or missing tab makes the line damaged.
    const bool folder = fields[0] == "F" && fields.size() == 2;
    const bool item = fields[0] == "I" && fields.size() == 4;
    if (!folder && !item) return refuse(ImportProblem::Damaged);
    // A path is only looked at, so it is read in place unless it holds escapes; a name and a
    // text are kept, so they are made once, in their own memory.
    std::string_view path = fields[1];
    if (path.find('%') != std::string_view::npos) {
        // scratch_ is reused by every line, and the path view into it reaches the sink before the
        // next line overwrites it.
        if (!unescapeInto(path, scratch_)) return refuse(ImportProblem::Damaged);
        path = scratch_;
    }
    // The limit applies to the decoded text, so "%25" counts as one byte.
    if (path.size() > fieldLength_) return refuse(ImportProblem::TooLong);
    if (folder) return taken(sink_.folder(path));
    std::string kept[2];
    for (int f = 0; f < 2; ++f) {
        const std::string_view field = fields[2 + f];
        if (field.find('%') == std::string_view::npos)
            kept[f].assign(field);
        else if (!unescapeInto(field, kept[f]))
            return refuse(ImportProblem::Damaged);
        if (kept[f].size() > fieldLength_) return refuse(ImportProblem::TooLong);
    }
    // The name and text are moved into the sink, which takes them over.
    return taken(sink_.item(path, std::move(kept[0]), std::move(kept[1])));
}

// Maps the sink's refusal to an import problem and stops the reading. TooLarge is reported as
// NoMemory, while NotATree, Empty and any value not listed count as a damaged file.
bool FolderExportReader::taken(InsertRefusal why) {
    switch (why) {
    case InsertRefusal::None:
        return true;
    case InsertRefusal::NotHere:
        return refuse(ImportProblem::NotHere);
    case InsertRefusal::NoFreeName:
        return refuse(ImportProblem::NoFreeName);
    case InsertRefusal::TooManyFolders:
        return refuse(ImportProblem::TooManyFolders);
    case InsertRefusal::TooManyItems:
        return refuse(ImportProblem::TooManyItems);
    case InsertRefusal::TooLarge:
        return refuse(ImportProblem::NoMemory);
    case InsertRefusal::NotATree:
    case InsertRefusal::Empty:
        break;
    }
    return refuse(ImportProblem::Damaged);
}

std::optional<OrganiserModel::FolderSnapshot> readFolderExport(std::string_view text,
                                                               std::size_t fieldLength) {
    SnapshotSink sink;
    FolderExportReader reader(sink, fieldLength);
    reader.feed(text);
    // A file with a valid header but no folder line is refused here, since SnapshotSink itself
    // never refuses.
    if (reader.finish().problem != ImportProblem::None || sink.snapshot.entries.empty())
        return std::nullopt;
    return std::move(sink.snapshot);
}

// Each byte of a field may be written as three, so each field is counted at f = 3 * MaxTextLength2
// bytes, and every line is allowed a CR before its LF. With room for 2 folders and 1 item the
// bound is header + 2 * (f + 4) + (3f + 6). Negative room counts as zero.
std::uint64_t largestFolderExport(int roomFolders, int roomItems) {
    constexpr std::uint64_t field = 3 * std::uint64_t{MaxTextLength2};
    const std::uint64_t header = FolderExportHeader.size() + 2;
    const std::uint64_t folderLine = 2 + field + 2;       // "F", tab, path, CR LF
    const std::uint64_t itemLine = 2 + 3 * field + 2 + 2; // "I", three fields, two tabs, CR LF
    return header + static_cast<std::uint64_t>(std::max(roomFolders, 0)) * folderLine +
           static_cast<std::uint64_t>(std::max(roomItems, 0)) * itemLine;
}

// Half the free memory, capped to what size_t can hold, so 8 GiB free lets an import take 4 GiB; 0
// means unknown and gives no bound.
std::size_t importMemoryBound(std::uint64_t freeMemory) {
    if (freeMemory == 0) return SIZE_MAX;
    return static_cast<std::size_t>(std::min<std::uint64_t>(freeMemory / 2, SIZE_MAX));
}

// Forwards each folder record to the insert, whose refusal the reader turns into an import
// problem.
InsertRefusal FolderImport::Sink::folder(std::string_view entry) {
    return insert_.folder(entry);
}

InsertRefusal FolderImport::Sink::item(std::string_view relativeFolder, std::string name,
                                       std::string text) {
    return insert_.item(relativeFolder, std::move(name), std::move(text));
}

// Members are built in their declared order: insert_ first, then sink_, which refers to it, then
// reader_, which refers to sink_.
FolderImport::FolderImport(OrganiserModel& model, int target, std::size_t maxBytes,
                           std::size_t fieldLength)
    : insert_(model, target, maxBytes), sink_(insert_), reader_(sink_, fieldLength) {}

// A refusal found while reading takes back everything inserted so far; otherwise the insert is
// committed and is handed result.used.
ImportResult FolderImport::finish() {
    ImportResult result = reader_.finish();
    if (result.problem != ImportProblem::None) {
        insert_.abandon();
        return result;
    }
    // Every refusal but the empty file's stopped the reading with its line already.
    if (insert_.commit(result.used) != InsertRefusal::None) result.problem = ImportProblem::Empty;
    return result;
}

ImportResult importFolderExport(OrganiserModel& model, int target, const std::string& path,
                                std::size_t maxBytes) {
    FolderImport import(model, target, maxBytes);
    // The room left in the model bounds the file size, so a file larger than any export that fits
    // is refused before it is read.
    const std::uint64_t largest = largestFolderExport(model.maxFolders() - model.FolderCount(),
                                                      model.maxItems() - model.ItemCount());
    const FileReadResult read = readRegularFile(
        path, [&import](std::string_view piece) { return import.feed(piece); }, largest);
    // A read that failed half-way has fed the import a part of the file: that is taken back.
    if (read == FileReadResult::Failed || read == FileReadResult::TooLarge) {
        import.abandon();
        const ImportProblem why =
            read == FileReadResult::Failed ? ImportProblem::Unreadable : ImportProblem::TooLarge;
        return {why, 0, {}};
    }
    // Any other read result goes to finish, which reports a refusal the reader recorded or commits
    // the import.
    return import.finish();
}

// Only Damaged and TooLong name the line at fault; every other problem has one fixed sentence, and
// None gives an empty string.
std::string importProblemText(const ImportResult& result) {
    const std::string line = std::to_string(result.line);
    switch (result.problem) {
    case ImportProblem::None:
        return {};
    case ImportProblem::Unreadable:
        return "The file cannot be read.";
    case ImportProblem::TooLarge:
        return "The file is too large for this notebook.";
    case ImportProblem::NotAnExport:
        return "The file is no exported folder.";
    case ImportProblem::Damaged:
        return "Line " + line + " of the file is damaged.";
    case ImportProblem::TooLong:
        return "Line " + line + " holds a text longer than " + std::to_string(MaxTextLength2) +
               " characters.";
    case ImportProblem::TooManyFolders:
        return "Maximum reached: the notebook has no room for more folders.";
    case ImportProblem::TooManyItems:
        return "Maximum reached: the notebook has no room for more items.";
    case ImportProblem::NoMemory:
        return "Not enough memory to import the file.";
    case ImportProblem::NoFreeName:
        return "No free name for the folder here.";
    case ImportProblem::NotHere:
        return "No folder can be imported here.";
    case ImportProblem::Empty:
        return "The file holds no folder.";
    }
    return {};
}

} // namespace jx
