#pragma once

// Files taken from outside and files written whole. A file the user points us at may be a
// pipe, a device or far larger than anything of ours: it is read only when it is a regular
// file, without ever blocking, in pieces the reader can stop after. A file we write replaces
// its old version only once it is complete, so a failed write never costs the old one.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace jx {

// The modes of what the programs create, whatever the umask: their folders and files are their
// user's alone; only entries the desktop shares (a desktop entry, a MIME type) may be read by
// other users. Every folder and file is made through the functions below, which set these
// modes exactly (a umask of 000 widens nothing, one of 0277 leaves the owner able to write).
inline constexpr mode_t PrivateFolderMode = 0700;
inline constexpr mode_t PrivateFileMode = 0600;
inline constexpr mode_t SharedEntryMode = 0644;

// Makes the folder and every missing folder above it, each PrivateFolderMode; folders that
// are there already keep their modes. False when it is no folder in the end.
bool makeFolders(const std::string& folder);

// Opens path with flags, making it with exactly `mode` when it is missing; an existing file
// is opened as it is (with O_EXCL in flags, it is refused). -1 with errno on failure.
int openOrCreate(const std::string& path, int flags, mode_t mode);

// The largest piece readRegularFile hands on at a time.
inline constexpr std::size_t kFileReadPiece = std::size_t{1} << 16;

enum class FileReadResult {
    Complete, // every byte was handed on
    Stopped,  // the taker said it has had enough
    Failed,   // missing, unreadable, or not a regular file (also behind a link)
    TooLarge  // larger than the caller allows
};

// Hands the bytes of `path` to `take`, in order and in pieces of at most kFileReadPiece,
// until the end or until `take` returns false. A file longer than maxSize is not read, and
// one that grows past it while it is read is read no further.
FileReadResult readRegularFile(const std::string& path,
                               const std::function<bool(std::string_view piece)>& take,
                               std::uint64_t maxSize = UINT64_MAX);

// Something is at `path`, without opening it: an unreadable file and a dangling link count.
bool pathExists(const std::string& path);

// True when `path` names a regular file, following symbolic links.
bool isRegularFile(const std::string& path);

// Copies the regular file `from` to `to`, a new file only its owner can read. The copy is
// written as replaceFile writes (under a marked temporary name beside `to`, named only when
// whole), but never over anything at `to`: errno is EEXIST then. On any failure neither `to`
// nor the temporary is left behind.
bool copyToNewFile(const std::string& from, const std::string& to);

// Whether two regular files hold the same bytes: the sizes first, then the bytes in pieces,
// so that neither is ever held whole. False when either cannot be read.
bool sameFileBytes(const std::string& a, const std::string& b);

// The file a path names in the end, so that a write through a symbolic link replaces the
// linked file, not the link. A link to a file that is not there yet names the file it
// points to, so that the file is made there; the path itself when it cannot be resolved
// (a loop of links, a name that is no link and cannot be resolved).
std::string linkedFilePath(const std::string& path);

// The folder part of a path ("." for a bare name).
std::string folderOfPath(const std::string& path);

// What every temporary name of ours carries after the name of the file it is to become: no
// person or other tool names a file so, so that a leftover of a killed write can be told from
// anyone's own files by its name alone.
inline constexpr std::string_view kUnfinishedMark = ".jotterix-unfinished-";

// The name pattern of the temporary that becomes `target` (mkostemp fills in the X's): hidden,
// beside it, "." + its name + kUnfinishedMark + six letters or digits.
std::string replacementPattern(const std::string& target);

// Whether the folder entry `entry` is a temporary of ours (see replacementPattern) for a file
// named `fileName` or for one named `fileName` + "." + anything (the copies kept of it).
bool isTemporaryFor(std::string_view entry, std::string_view fileName);

using FileChunkWriter = std::function<bool(std::string_view chunk)>;

struct ReplaceFileOptions {
    bool sync = true;              // fsync the new file and then its folder
    bool keepMode = false;         // take the old file's permissions, when there is one
    mode_t mode = PrivateFileMode; // the new file's permissions otherwise
    bool followLinks = true;       // false: a link at the path is replaced, never written through
};

// Writes a new file beside `path` (named by replacementPattern, created 0600, given its mode
// before it takes the name), hands `produce` a writer for its pieces, then renames it over
// `path`. The new file holds an exclusive flock until it has its name, so that a start
// clearing leftovers never takes a write in progress for one.
// `produce` returns false when the writer did or when it fails itself. On any failure the
// old file stays as it was, the new one is removed, and `error` says why. With `keepOpen`
// the new file's descriptor is left open there for the caller to own, its flock held.
bool replaceFile(const std::string& path,
                 const std::function<bool(const FileChunkWriter&)>& produce,
                 const ReplaceFileOptions& options = {}, std::string* error = nullptr,
                 int* keepOpen = nullptr);

// As replaceFile, for a writer that opens the new file by its name (a printer): `produce` gets
// the path of the new file, made empty and with its mode, and returns whether it wrote it.
bool replaceFileByName(const std::string& path,
                       const std::function<bool(const std::string& newFile)>& produce,
                       const ReplaceFileOptions& options = {}, std::string* error = nullptr);

// The whole of `path` becomes `content` that way.
bool replaceFileWith(const std::string& path, std::string_view content,
                     const ReplaceFileOptions& options = {}, std::string* error = nullptr);

} // namespace jx
