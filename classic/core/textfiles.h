#pragma once

// Text and export files of the organiser: the six file-dialog kinds, choosing a path with
// the overwrite and missing-file questions, the file messages, loading a text file into the
// notes pad and writing texts as files. Toolkit-free: the dialog and the message box come
// through FileDialogHost.

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/files.h"
#include "base/savechoice.h"

namespace jx {

enum FileDialogKindId : int {
    DialogLoadText = 0,
    DialogSaveText = 1,
    DialogSavePlainText = 2,
    DialogImport = 3,
    DialogExport = 4,
    DialogSoundFile = 5
};

struct FileDialogRequest {
    bool save = false;     // save dialog, else open dialog
    std::string extension; // as written in the kind's text ("TXT"), added to a bare name
    std::string title;
    std::string description; // the only file type offered
    std::string fileName;    // "*." and the extension at first, the last choice on a retry
};

// The "[MSGIO]" texts: lines of the language section where present, else built-in English.
struct FileMessages {
    std::string overwrite = std::string(OverwriteTitle) + "|" + std::string(OverwriteLine) + "|%";
    std::string saveError = "Error saving file|%";
    std::string missingFile = "Warning|File not found.|%";
    std::string openError = "Error opening file|%";
    std::string printError = "Error|Printing Error";
    std::vector<std::string> kinds = {
        "TXT|Load Text|Text Document (*.txt)",          "TXT|Save Text|Text Document (*.txt)",
        "TXT|Save as plain Text|Text Document (*.txt)", "JTE|Import|Exported Jotterix file (*.jte)",
        "JTE|Export|Exported Jotterix file (*.jte)",    "WAV|Select sound file|Sound file (*.wav)"};

    // sectionLines: lines 1.. of "[MSGIO]", nullopt (or absent) where the language file has
    // none. A dialog-kind line without its two "|" keeps the built-in text.
    static FileMessages fromSection(std::span<const std::optional<std::string>> sectionLines);
    // From the program's language file.
    static FileMessages fromLanguage();
};

// The dialog settings of a kind (0 to 5); an unknown kind gives the open dialog of kind 0.
FileDialogRequest fileDialogRequest(int kind, const FileMessages& messages);

// What PreSave needs from the desktop.
class FileDialogHost {
public:
    virtual ~FileDialogHost() = default;
    // The chosen full path, or nullopt after Cancel or a failing dialog.
    virtual std::optional<std::string> choose(const FileDialogRequest& request) = 0;
    // Something is at the path (a file that cannot be read still counts).
    virtual bool exists(const std::string& path) = 0;
    // A message box through the language service: text "title|line|...", "%" replaced by
    // percentValue; returns the answer code (1 OK, 2 Cancel, 6 Yes, 7 No).
    virtual int message(std::string_view text, int style, std::string_view percentValue) = 0;
};

// Shows the dialog of the kind and returns the chosen path, or "" when nothing was chosen,
// a file to open is missing (kinds 0 and 3) or the overwrite question was cancelled.
// lastChosen keeps the dialog's last path between calls (for ErrSave's file name).
std::string preSave(int kind, FileDialogHost& host, const FileMessages& messages,
                    std::string& lastChosen);

// ErrSave: the error box for a failed write (kind 1) or read (any other kind), naming the
// file of the last chosen path without its folder.
void errSave(int kind, FileDialogHost& host, const FileMessages& messages,
             std::string_view lastChosen);

// The name part of a path (after the last "/").
std::string_view fileTitle(std::string_view path);

// Text files for the notes pad hold at most this many bytes.
inline constexpr std::size_t kMaxNotesFileBytes = 131072;

// Reads a whole regular file of at most maxBytes; nullopt when it is longer, cannot be read
// or is no regular file (a pipe or a device is never waited on).
std::optional<std::string> readFileLimited(const std::string& path, std::size_t maxBytes);
// Writes the content as the whole file, readable by its owner only, through a new file renamed
// over the old one; false on any failure, and then the old file is as it was.
bool writeWholeFile(const std::string& path, std::string_view content);

// Control characters other than CR and LF, and the byte 255, become blanks; length kept.
std::string cleanLoadedText(std::string text);

// What loaded text appends to the notes pad: a CR LF first when the pad holds text.
std::string appendedToNotes(bool padEmpty, std::string_view loaded);

// A text as a text file: cut at every CR (LF dropped), each piece written as one line with
// CR LF; an empty text gives one empty line.
std::string textFileContent(std::string_view text);

} // namespace jx
