/*
 * Decides how a classic start proceeds for a notebook path, and supplies the checks and messages
 * around that decision. classicStartStep runs them in a fixed order: the path's state, whether
 * another instance holds the file, a header read through FileByteSource, the write and
 * temporary-file tests, and a second open that checkDocumentHead walks from the header through the
 * scrambled counts to the password block. ByteSource lets the same head checks run over a string
 * or a file. When a damaged file is to be replaced, keepDamagedCopy and damagedCopyCanBeMade work
 * with numbered ".damaged" names beside the real file. loginCheck then matches a typed password's
 * digest against the block.
 */
#include "classic/core/startup.h"

#include "base/files.h"
#include "base/text.h"
#include "classic/core/builtintexts.h"
#include "classic/core/document_file.h"
#include "classic/core/lang.h"
#include "classic/core/message.h"
#include "classic/core/scramble.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace jx {

namespace {

// The opening error of the file messages.
constexpr std::size_t kOpenErrorLine = 3;
constexpr std::string_view kOpenErrorText = "Error opening file|%";

// Returns nullopt on any non-digit and 0 for an empty view; callers pass eight characters, so at
// most 99,999,999 results and 32 bits never overflow. For example, "00000042" gives 42.
std::optional<std::uint32_t> eightDigits(std::string_view text) {
    std::uint32_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + static_cast<std::uint32_t>(c - '0');
    }
    return value;
}

DocumentPathCheck unusable(std::string reason) {
    return {DocumentPathState::Unusable, std::move(reason)};
}

} // namespace

// Byte 0 is not checked; only these exact values of bytes 1 to 3 are accepted.
bool isAcceptedVersion(const DocumentHeaderBytes& header) {
    return header[1] == 0x01 && header[2] == 0x00 && (header[3] == 0x17 || header[3] == 0x18);
}

// A zero fourth byte adds nothing; any other value adds the beta suffix with that byte in decimal,
// so 0x17 gives "built 23".
std::string versionText(const DocumentHeaderBytes& header) {
    std::string text = "Jotterix " + decimalText(header[1]) + "." + decimalText(header[2], 2);
    if (header[3] != 0) text += " [beta / built " + decimalText(header[3]) + "]";
    return text;
}

// Needs exactly 16 scrambled bytes; after decoding, the first eight characters are the folder
// count and the next eight the item count, and each half must be all digits.
std::optional<DocumentCounts> decodeDocumentCounts(std::string_view scrambled) {
    if (scrambled.size() != 16) return std::nullopt;
    const std::string plain =
        Code0Decode(scrambled, DocumentCountsCode0.shape, DocumentCountsCode0.amplitude);
    const auto folders = eightDigits(std::string_view(plain).substr(0, 8));
    const auto items = eightDigits(std::string_view(plain).substr(8, 8));
    if (!folders || !items) return std::nullopt;
    return DocumentCounts{*folders, *items};
}

bool StringByteSource::read(std::uint64_t offset, std::size_t count, std::string& out) {
    // Written as count > size - offset so that offset + count cannot wrap. With 10 bytes, offset 8
    // and count 3, it tests 3 > 2 and refuses.
    if (offset > bytes_.size() || count > bytes_.size() - offset) return false;
    out.assign(bytes_.substr(static_cast<std::size_t>(offset), count));
    return true;
}

// ok_ becomes true only for a regular file that opened and reported a non-negative end position;
// every other case leaves the source unusable.
FileByteSource::FileByteSource(const std::string& path) {
    // A folder opens for reading here and reports a meaningless size.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return;
    in_.open(path, std::ios::binary);
    if (!in_.is_open()) return;
    in_.seekg(0, std::ios::end);
    const auto end = in_.tellg();
    if (!in_ || end < 0) return;
    size_ = static_cast<std::uint64_t>(end);
    ok_ = true;
}

bool FileByteSource::read(std::uint64_t offset, std::size_t count, std::string& out) {
    if (!ok_ || offset > size_ || count > size_ - offset) return false;
    // clear() resets the end-of-file or fail state left by an earlier short read, which would
    // otherwise make this seek and read do nothing.
    in_.clear();
    in_.seekg(static_cast<std::streamoff>(offset));
    out.resize(count);
    in_.read(out.data(), static_cast<std::streamsize>(count));
    // Fails when fewer bytes arrive than asked, for example when the file shrank after it was
    // opened.
    return in_.gcount() == static_cast<std::streamsize>(count);
}

std::optional<DocumentHeaderBytes> readDocumentHeader(ByteSource& source) {
    std::string bytes;
    if (source.size() < 4 || !source.read(0, 4, bytes)) return std::nullopt;
    DocumentHeaderBytes header{};
    for (std::size_t i = 0; i < 4; ++i)
        header[i] = static_cast<unsigned char>(bytes[i]);
    return header;
}

// The checks go in file order: four header bytes, the version, 16 count bytes at offset 4, then
// the password block after the index. A file too short for the next step keeps the default result,
// while a failed read gives ReadFailed.
DocumentHead checkDocumentHead(ByteSource& source) {
    DocumentHead head;
    const std::uint64_t size = source.size();
    if (size < 4) return head; // corrupted
    const auto header = readDocumentHeader(source);
    if (!header) {
        head.result = HeadCheck::ReadFailed;
        return head;
    }
    head.header = *header;
    if (!isAcceptedVersion(head.header)) {
        head.result = HeadCheck::WrongVersion;
        return head;
    }
    // The counts and the blocks after the index: a document has them all or is damaged.
    if (size < FixedDocumentBytes) return head;
    std::string counts;
    if (!source.read(4, 16, counts)) {
        head.result = HeadCheck::ReadFailed;
        return head;
    }
    const auto decoded = decodeDocumentCounts(counts);
    if (!decoded) return head;
    head.counts = *decoded;
    // At most 2 * 199,999,998: no overflow in 64 bits.
    const std::uint64_t records = std::uint64_t{decoded->folders} + decoded->items;
    // Two index bytes per record. With 3 folders and 10 items the index is 26 bytes, the file must
    // hold at least 26 + FixedDocumentBytes, and the block is read at PasswordBlockOffset + 26.
    const std::uint64_t index = 2 * records;
    if (size < index + FixedDocumentBytes) return head;
    std::string block;
    if (!source.read(PasswordBlockOffset + index, PasswordBlockSize, block)) {
        head.result = HeadCheck::ReadFailed;
        return head;
    }
    head.passwordBlock = std::move(block);
    head.result = HeadCheck::Ok;
    return head;
}

// Each digest character removes one matching character from a copy of the block, so order does not
// matter and a repeated character needs as many copies. For example, digest "AB" against block
// "BxA" leaves "x", which is accepted only if x is a filler character.
bool passwordBlockAccepts(std::string_view passwordBlock, std::string_view digest) {
    std::string rest(passwordBlock);
    for (const char c : digest) {
        const auto at = rest.find(c);
        if (at == std::string::npos) return false;
        rest.erase(at, 1);
    }
    return rest.find_first_not_of(PasswordFiller) == std::string::npos;
}

std::optional<std::string> loginCheck(std::string_view typed, std::string_view passwordBlock,
                                      const Clock& clock, RandomSource& random) {
    // The digest is returned on success so the caller can keep it; it depends on the clock and
    // random source passed in.
    std::string digest = passwordDigest(typed, clock, random);
    if (!passwordBlockAccepts(passwordBlock, digest)) return std::nullopt;
    return digest;
}

// stat follows links. ENOENT gives Missing, so the caller offers to create the file, while any
// other failure gives Unusable with the system's error text. The open and close only prove that
// the file can be opened for reading.
DocumentPathCheck checkDocumentPath(const std::string& fsPath) {
    struct stat st;
    if (::stat(fsPath.c_str(), &st) != 0) {
        if (errno == ENOENT) return {DocumentPathState::Missing, {}};
        return unusable(std::strerror(errno));
    }
    if (S_ISDIR(st.st_mode)) return unusable(std::strerror(EISDIR));
    if (!S_ISREG(st.st_mode)) return unusable("Not a file (a pipe, a device or a socket)");
    // Non-blocking, in case the file was swapped for a pipe since.
    const int fd = ::open(fsPath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return unusable(std::strerror(errno));
    ::close(fd);
    return {DocumentPathState::File, {}};
}

namespace {

// Names a damaged notebook's copies take, the first free one for a new copy.
constexpr int kDamagedCopyNames = 1000;

std::string damagedCopyName(const std::string& file, int n) {
    // n = 1 gives "name.damaged" and n = 3 gives "name.damaged.3".
    return file + ".damaged" + (n == 1 ? std::string() : "." + std::to_string(n));
}

// The number of the copy's name that `entry` is beside a file named `name`, or 0.
int damagedCopyNumber(std::string_view entry, std::string_view name) {
    constexpr std::string_view damaged = ".damaged";
    // Accepts only names that damagedCopyName makes: "name.damaged.02", "name.damaged.1" and
    // "name.damaged.1000" all give 0. The 0 marks taken[0], which no loop reads.
    if (!entry.starts_with(name) || entry.substr(name.size(), damaged.size()) != damaged) return 0;
    const std::string_view rest = entry.substr(name.size() + damaged.size());
    if (rest.empty()) return 1;
    int n = 0;
    const auto digits = rest.substr(1);
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
    const bool ours = rest[0] == '.' && error == std::errc() &&
                      end == digits.data() + digits.size() && digits[0] != '0' && n >= 2 &&
                      n < kDamagedCopyNames;
    return ours ? n : 0;
}

// Which of the copies' names are taken beside `file`: one listing of its folder, or, where
// the folder cannot be listed, a look at each name.
std::vector<bool> damagedCopyNamesTaken(const std::string& file) {
    std::vector<bool> taken(kDamagedCopyNames, false);
    const auto slash = file.rfind('/');
    const std::string_view name = slash == std::string::npos
                                      ? std::string_view(file)
                                      : std::string_view(file).substr(slash + 1);
    // Every directory entry is mapped through damagedCopyNumber; the many entries that are not
    // copies all land on index 0.
    if (DIR* dir = ::opendir(folderOfPath(file).c_str())) {
        while (const dirent* entry = ::readdir(dir))
            taken[static_cast<std::size_t>(damagedCopyNumber(entry->d_name, name))] = true;
        ::closedir(dir);
        return taken;
    }
    // Without a listing, each of the 999 names is checked one by one.
    for (int n = 1; n < kDamagedCopyNames; ++n)
        taken[static_cast<std::size_t>(n)] = pathExists(damagedCopyName(file, n));
    return taken;
}

} // namespace

std::optional<std::string> keepDamagedCopy(const std::string& fsPath) {
    // Links are resolved, so the copies sit beside the real file.
    const std::string file = linkedFilePath(fsPath);
    const std::vector<bool> taken = damagedCopyNamesTaken(file);
    // A copy kept before with the same bytes is this file kept already: each "Yes" to the
    // same damaged file must not add another one the size of the notebook.
    for (int n = 1; n < kDamagedCopyNames; ++n) {
        const std::string name = damagedCopyName(file, n);
        if (taken[static_cast<std::size_t>(n)] && sameFileBytes(file, name)) return name;
    }
    // A name seen as free can be taken before the copy is made; EEXIST then moves on to the next
    // number, and any other error stops.
    for (int n = 1; n < kDamagedCopyNames; ++n) {
        if (taken[static_cast<std::size_t>(n)]) continue;
        if (copyToNewFile(file, damagedCopyName(file, n))) return damagedCopyName(file, n);
        if (errno != EEXIST) return std::nullopt; // the name was free: the copy itself failed
    }
    return std::nullopt;
}

bool damagedCopyCanBeMade(const std::string& fsPath) {
    // Creating and removing a unique temporary beside the first copy's name proves that the folder
    // takes new files, without leaving one behind.
    std::string temp = replacementPattern(damagedCopyName(linkedFilePath(fsPath), 1));
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) return false;
    ::close(fd);
    return ::unlink(temp.c_str()) == 0;
}

bool probeCreate(const std::string& fsPath, std::string* reason) {
    // A link to a missing file: the file is made where it points, as a save writes through it.
    const std::string file = linkedFilePath(fsPath);
    const auto failed = [&] {
        if (reason)
            *reason =
                (file == fsPath ? std::string() : pathAsText(file) + ": ") + std::strerror(errno);
        return false;
    };
    // O_EXCL leaves any existing file alone; the probe file is removed again, so a successful
    // probe changes nothing on disk.
    const int fd = openOrCreate(file, O_WRONLY | O_EXCL | O_CLOEXEC, PrivateFileMode);
    if (fd < 0) return failed();
    ::close(fd);
    if (::unlink(file.c_str()) == 0) return true;
    return failed();
}

std::string notFoundValue(std::string_view shownPath, std::string_view createFailure) {
    std::string value(shownPath);
    // The failure text is added after a "|" only when it is non-empty.
    if (!createFailure.empty()) value += "|Cannot be created: " + std::string(createFailure);
    return value;
}

std::string claimInTheWayValue(std::string_view shownPath, const std::string& lockFile) {
    return std::string(shownPath) + "|A lock file that this user can neither open nor remove " +
           "is in the way:|" + pathAsText(lockFile);
}

void showUnusableDocument(Prompter& prompter, std::string_view shownPath, std::string_view reason) {
    const std::string value = std::string(shownPath) + "|" + std::string(reason);
    LangMsgBox(prompter, LangLine("[MSGIO]", kOpenErrorLine, kOpenErrorText), StyleOk + StyleStop,
               value);
}

int startupMessageStyle(StartupMessage message) {
    switch (message) {
    case StartupMessage::Help:
        return StyleOkInformation;
    case StartupMessage::WriteProtected:
        return StyleOkWarning;
    case StartupMessage::Corrupted:
        return StyleYesNoStop;
    case StartupMessage::NotFound:
    case StartupMessage::WrongVersion:
    case StartupMessage::Browser:
        return StyleYesNoWarning;
    }
    // Reached only for a value that matches none of the enumerators.
    return StyleOkInformation;
}

std::string startupMessageText(StartupMessage message) {
    const auto line = static_cast<std::size_t>(message);
    // A message's enum value is its 1-based line in the language section, and the built-in texts
    // are indexed from 0, hence line - 1.
    return LangLine("[MSGRun]", line, builtin::MsgRun[line - 1]);
}

int showStartupMessage(Prompter& prompter, StartupMessage message, std::string_view a,
                       std::string_view b) {
    return LangMsgBox(prompter, startupMessageText(message), startupMessageStyle(message), a, b);
}

ClassicStartCheck classicStartStep(const std::string& fsPath, const NotebookClaim& claim) {
    using Step = ClassicStartStep;
    const auto stop = [](Step step, std::string reason = {}) {
        ClassicStartCheck c;
        c.step = step;
        c.reason = std::move(reason);
        return c;
    };
    const auto replace = [](bool early) {
        ClassicStartCheck c;
        c.step = Step::AskReplace;
        c.replaceFallsBackToCreate = early;
        return c;
    };
    constexpr std::string_view unreadable = "The file cannot be read";

    const DocumentPathCheck at = checkDocumentPath(fsPath);
    if (at.state == DocumentPathState::Missing) return stop(Step::AskCreate);
    if (at.state == DocumentPathState::Unusable) return stop(Step::Unusable, at.reason);
    // Another instance holds it open: in use, never offered for re-creation.
    if (heldByAnotherCopy(fsPath, claim)) return stop(Step::WriteProtected);

    // A file under four bytes cannot give a header, so it is offered for replacement with a
    // fallback to creation. A larger file whose header still cannot be read is reported as
    // unreadable.
    FileByteSource first(fsPath);
    if (!first.ok()) return stop(Step::Unusable, std::string(unreadable));
    const auto header = readDocumentHeader(first);
    if (!header) {
        if (first.size() >= 4) return stop(Step::Unusable, std::string(unreadable));
        return replace(true);
    }
    // Every save writes its temporary beside the notebook: a folder that takes no new file
    // would fail the first save, not the start.
    if (!writeBackTest(fsPath, *header) || !temporaryCanBeMade(fsPath))
        return stop(Step::WriteProtected);
    // Opened again after the write tests, so that the head is read from the file as it stands now.
    FileByteSource again(fsPath);
    if (!again.ok()) return stop(Step::WriteProtected);
    // A file that became shorter than a header after the tests is offered for replacement, this
    // time without the fallback to creation.
    if (again.size() < 4) return replace(false);

    DocumentHead head = checkDocumentHead(again);
    switch (head.result) {
    case HeadCheck::Ok: {
        ClassicStartCheck c = stop(Step::Login);
        c.passwordBlock = std::move(head.passwordBlock);
        return c;
    }
    case HeadCheck::WrongVersion: {
        ClassicStartCheck c = stop(Step::WrongVersion);
        c.header = head.header;
        return c;
    }
    // A read that fails on the reopened file is treated as write-protected rather than as damage.
    case HeadCheck::ReadFailed:
        return stop(Step::WriteProtected);
    case HeadCheck::Corrupted:
        break;
    }
    return replace(false);
}

NewDocumentRoom makeRoomForNewDocument(const std::string& fsPath, bool replaceDamaged,
                                       const NotebookClaim& claim, std::string* failure) {
    using Room = NewDocumentRoom;
    // Never replace what another running instance holds.
    if (heldByAnotherCopy(fsPath, claim)) return Room::InUse;
    // A start left before the new document has its password must find the file as it was.
    if (replaceDamaged && isRegularFile(fsPath))
        return damagedCopyCanBeMade(fsPath) && temporaryCanBeMade(fsPath) ? Room::Made
                                                                          : Room::Refused;
    // Without replacement of a damaged regular file, creation at the path is probed instead, with
    // any failure text written to failure.
    return probeCreate(fsPath, failure) ? Room::Made : Room::Refused;
}

} // namespace jx
