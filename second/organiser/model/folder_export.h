#pragma once

// The file a folder is exported to and imported from: a folder's subtree with its items, as
// 8-bit text lines a person can read. The first line names the format; then one line per
// folder ("F", tab, the clipboard entry) and one per item ("I", tab, its folder relative to
// the exported one, tab, its name, tab, its text). Tabs, line breaks and "%" inside a field
// are written as "%09", "%0A", "%0D" and "%25", so every record stays on one line.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "second/organiser/model/organiser_model.h"

namespace jx {

inline constexpr std::string_view FolderExportHeader = "JOTTERIX2 FOLDER 1";

std::string writeFolderExport(const OrganiserModel::FolderSnapshot& snapshot);

// Why an import took nothing.
enum class ImportProblem {
    None,
    Unreadable,     // missing, unreadable, or no regular file
    TooLarge,       // larger than any export the notebook has room for
    NotAnExport,    // the first line is not the format's
    Damaged,        // a line is no record, or its folders form no tree
    TooLong,        // a field longer than MaxTextLength2
    TooManyFolders, // more than the notebook has room for
    TooManyItems,
    NoMemory,   // more than the free memory allows
    NoFreeName, // every " (n)" of the folder's name is taken
    NotHere,    // the folder takes no import (the Trash)
    Empty       // no folder in the file
};

struct ImportResult {
    ImportProblem problem = ImportProblem::None;
    std::size_t line = 0; // the line at fault, counted from 1; 0 when no one line is
    std::string used;     // the key of the new folder
};

// Where the records go as they are read; a refusal stops the reading.
class FolderExportSink {
public:
    virtual ~FolderExportSink() = default;
    // Paths are only valid during the call.
    virtual InsertRefusal folder(std::string_view entry) = 0;
    virtual InsertRefusal item(std::string_view relativeFolder, std::string name,
                               std::string text) = 0;
};

// Keeps every record in a snapshot, as a paste of a copy would bring it.
class SnapshotSink : public FolderExportSink {
public:
    OrganiserModel::FolderSnapshot snapshot;
    InsertRefusal folder(std::string_view entry) override {
        snapshot.entries.emplace_back(entry);
        return InsertRefusal::None;
    }
    InsertRefusal item(std::string_view relativeFolder, std::string name,
                       std::string text) override {
        snapshot.items.push_back({std::string(relativeFolder), std::move(name), std::move(text)});
        return InsertRefusal::None;
    }
};

// Reads such a file piece by piece and holds no more of it than one line: every record goes
// to the sink as soon as its line is complete, and the first line that is damaged, too long
// or refused by the sink ends the reading, however much of the file is left.
class FolderExportReader {
public:
    explicit FolderExportReader(FolderExportSink& sink, std::size_t fieldLength = MaxTextLength2);
    // The next piece of the file; false once the file is refused.
    bool feed(std::string_view piece);
    // After the last piece: what was wrong, if anything. A file with no folder is not
    // refused here; the sink knows whether it got one.
    ImportResult finish();

private:
    bool takeLine(std::string_view line);
    bool taken(InsertRefusal why);
    bool refuse(ImportProblem problem);

    FolderExportSink& sink_;
    std::size_t fieldLength_;
    std::size_t maxLine_;
    std::string pending_; // the line read in part
    std::string scratch_; // a path with its escapes decoded
    std::size_t line_ = 0;
    ImportResult result_;
};

// The whole text at once, kept as a snapshot: nullopt when the reader refuses it or it holds
// no folder. Whether the folders form a tree is the model's check when it is inserted.
std::optional<OrganiserModel::FolderSnapshot>
readFolderExport(std::string_view text, std::size_t fieldLength = MaxTextLength2);

// The largest file that could hold no more folders and items than the notebook has room for:
// each folder one line of at most three bytes for each of MaxTextLength2 bytes of its path,
// each item one line of three such fields, and the separators.
std::uint64_t largestFolderExport(int roomFolders, int roomItems);

// What an import may take of the free memory (the rest is left to the window and the other
// programs); no bound when the free memory is not known (0).
std::size_t importMemoryBound(std::uint64_t freeMemory);

// An export read into a new folder under target, with its subfolders and items, as its
// pieces come: nothing in the model changes unless the whole of it was taken. maxBytes: the
// memory the new folders and items may take (importMemoryBound).
class FolderImport {
public:
    FolderImport(OrganiserModel& model, int target, std::size_t maxBytes = SIZE_MAX,
                 std::size_t fieldLength = MaxTextLength2);
    // The next piece; false once the import is refused.
    bool feed(std::string_view piece) { return reader_.feed(piece); }
    // After the last piece: the new folder is shown, or everything taken back.
    ImportResult finish();
    // Takes back everything read so far (a file that could not be read to its end).
    void abandon() { insert_.abandon(); }

private:
    class Sink : public FolderExportSink {
    public:
        explicit Sink(SubtreeInsert& insert) : insert_(insert) {}
        InsertRefusal folder(std::string_view entry) override;
        InsertRefusal item(std::string_view relativeFolder, std::string name,
                           std::string text) override;

    private:
        SubtreeInsert& insert_;
    };

    SubtreeInsert insert_;
    Sink sink_;
    FolderExportReader reader_;
};

// Reads the export file at path into a new folder under target, as FolderImport does; a file
// larger than largestFolderExport allows for the model's room is refused before it is read.
ImportResult importFolderExport(OrganiserModel& model, int target, const std::string& path,
                                std::size_t maxBytes);

// What a refused import tells the user, in one short line.
std::string importProblemText(const ImportResult& result);

} // namespace jx
