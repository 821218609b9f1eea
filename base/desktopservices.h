#pragma once

// Small seams for the rest of the desktop: file chooser, sound, free memory, the program's
// entries in the desktop's folders and ending the program. Toolkit-free; the Qt implementations
// are in platform/qtservices.h, the entries' in classic/dialogs/filetype.h.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace jx {

class FileChooser {
public:
    virtual ~FileChooser() = default;
    // filter: "Notebooks (*.jtx);;All files (*)". nullopt when the user cancels. Paths, the
    // start as much as the answer, are the file system's bytes.
    virtual std::optional<std::string> openFile(std::string_view title, std::string_view filter,
                                                std::string_view start) = 0;
    virtual std::optional<std::string> saveFile(std::string_view title, std::string_view filter,
                                                std::string_view start) = 0;
};

// Plays a sound file without waiting; a missing device or file is silence, not an error.
class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    virtual void play(std::string_view localPath) = 0;
};

class MemoryStatus {
public:
    virtual ~MemoryStatus() = default;
    // Free physical memory in bytes; 0 when unknown.
    virtual std::uint64_t availablePhysical() const = 0;
};

// Reads MemAvailable from /proc/meminfo.
class ProcMemoryStatus : public MemoryStatus {
public:
    std::uint64_t availablePhysical() const override;
};

// The MemAvailable line of a meminfo text, in bytes; 0 when missing or unreadable.
std::uint64_t parseMemAvailable(std::string_view meminfo);

// The free-memory line: the template with its first "$" replaced by the whole megabytes of
// `bytes`; a template without "$" is followed by the number.
std::string freeMemoryText(std::string_view templateText, std::uint64_t bytes);

// The program's entries in the desktop's own folders: starting with the desktop (one autostart
// entry per document) and the notebook file type (a MIME type and a desktop entry that opens
// it). Paths are the file system's bytes; `documentKey` is the upper-cased document path.
// Each returns false when an entry could not be written or removed.
class DesktopEntries {
public:
    virtual ~DesktopEntries() = default;
    virtual bool writeAutostart(std::string_view programPath, std::string_view documentPath,
                                std::string_view documentKey) = 0;
    virtual bool removeAutostart(std::string_view documentKey) = 0;
    // Every autostart entry of ours, and nothing else; the number removed.
    virtual int removeAllAutostarts() = 0;
    virtual bool writeFileType(std::string_view programPath) = 0;
    virtual bool removeFileType() = 0;
};

// Ends the program. The caller returns right after asking; the program leaves its event
// loop (or never enters it) with `code`.
class ProgramEnder {
public:
    virtual ~ProgramEnder() = default;
    virtual void end(int code) = 0;
};

} // namespace jx
