#include "classic/core/document_session.h"

#include "base/files.h"
#include "base/text.h"
#include "classic/core/builtintexts.h"
#include "classic/core/lang.h"
#include "classic/core/message.h"
#include "classic/core/scramble.h"
#include "classic/core/startup.h"

#include <algorithm>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <utility>

namespace jx {

namespace {

constexpr std::string_view kSaveErrorText = "Error saving file|%";
constexpr std::size_t kSaveErrorLine = 2;      // of "[MSGIO]"
constexpr std::size_t kWriteProtectedLine = 3; // of "[MSGRun]"
constexpr std::size_t kCorruptedLine = 4;
constexpr int kStyleOkStop = StyleOk + StyleStop; // 16
constexpr std::size_t kExpandAllBelow = 18;       // smaller trees open every folder

// The list's own ordering of its first column: ignoring letter case, byte by byte.
bool listTextLess(std::string_view a, std::string_view b) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const auto x = static_cast<unsigned char>(upperChar(a[i]));
        const auto y = static_cast<unsigned char>(upperChar(b[i]));
        if (x != y) return x < y;
    }
    return a.size() < b.size();
}

} // namespace

std::array<std::string, kSpecialFolderCount> specialFolderCaptions() {
    const auto lines = readLangLines("[Folder]", 10);
    std::array<std::string, kSpecialFolderCount> captions;
    for (std::size_t i = 0; i < kSpecialFolderCount; ++i) {
        std::string caption;
        if (i + 4 < lines.size() && lines[i + 4]) caption = *lines[i + 4];
        std::erase(caption, '\\');
        captions[i] = caption.empty() ? std::string(kSpecialFolders[i].defaultCaption) : caption;
    }
    return captions;
}

DocumentSettings settingsFromOptions(const OptionStore& options) {
    DocumentSettings s;
    s.layoutFlags = options.layoutFlags();
    s.behaviourFlags = options.behaviourFlags();
    s.reminderFlags = static_cast<std::uint8_t>((options.reminders() ? kReminderBit : 0) |
                                                (options.sound() ? kSoundBit : 0));
    return s;
}

void DocumentSession::RunMirror::optionApplied(OptionSet set, int index, bool on) {
    if (set == OptionSet::Behaviour && index == ReverseDate) run_.ReverseDateFlag = on;
}

DocumentSession::DocumentSession(Document& document, RunState& run, DocumentServices services)
    : document_(document), run_(run), services_(services) {
    options_.addObserver(&runMirror_);
}

DocumentSession::DocumentSession(Document& document, RunState& run, DocumentHost& host,
                                 DocumentServices services)
    : DocumentSession(document, run, services) {
    host_ = &host;
}

void DocumentSession::attach(DocumentHost& host) {
    host_ = &host;
    // Each main window starts from what the file says, as if no window had come before.
    options_.clearMarks();
}

void DocumentSession::detach(DocumentHost& host) {
    if (host_ != &host) return;
    // Without its window the notebook is not open: the lock goes with the window.
    closeAllFiles();
    host_ = nullptr;
}

// ---- new document ----------------------------------------------------------------------

bool DocumentSession::writeTestAndLock() {
    // Never truncated: the file keeps its content until the next save, and a file another
    // instance holds stays whole.
    if (!claim_.lockDocument(lock_, run_.DocumentPath())) return false;
    removeLeftoverTemporaries(run_.DocumentPath());
    char first = 0;
    const ssize_t got = ::pread(lock_.fd(), &first, 1, 0);
    if (got < 0 || (got == 1 && ::pwrite(lock_.fd(), &first, 1, 0) != 1)) {
        lock_.release();
        return false;
    }
    return true;
}

bool DocumentSession::newFileReady() {
    if (newFile_ != NewFile::ReplacesDamaged) newFile_ = NewFile::None;
    // A link to a missing file is missing too: the notebook is made where it points.
    if (newFile_ == NewFile::None &&
        checkDocumentPath(run_.DocumentPath()).state == DocumentPathState::Missing) {
        // An empty file made now would be left behind by a run that ends before the password
        // is set, and read as damaged at the next start.
        newFile_ = NewFile::Missing;
        return probeCreate(run_.DocumentPath());
    }
    return writeTestAndLock();
}

bool DocumentSession::makeNewDocumentWhole() {
    const NewFile stoodFor = std::exchange(newFile_, NewFile::None);
    if (stoodFor == NewFile::None) return true;
    if (stoodFor == NewFile::ReplacesDamaged && !keepDamagedCopy(run_.DocumentPath())) {
        writeProtected();
        return false;
    }
    privateOnSave_ = true;
    return SaverX();
}

ClaimResult DocumentSession::claimPath() {
    return claimNotebook(claim_, run_.DocumentPath());
}

void DocumentSession::writeProtected() {
    LangMsgBox(services_.prompter,
               LangLine("[MSGRun]", kWriteProtectedLine, builtin::MsgRun[kWriteProtectedLine - 1]),
               StyleOkWarning, pathAsText(run_.DocumentPath()));
    host().endProgram();
}

void DocumentSession::addSpecialFolders(
    const std::array<std::string, kSpecialFolderCount>& captions) {
    for (std::size_t i = 0; i < kSpecialFolderCount; ++i)
        document_.tree.add("", std::string(kSpecialFolders[i].key), captions[i],
                           kSpecialFolders[i].image);
}

void DocumentSession::NewDocument(bool writeTest, bool resetOptions) {
    if (writeTest) {
        host().setMainWindowEnabled(false);
        closeAllFiles();
        if (!newFileReady()) {
            newFile_ = NewFile::None;
            writeProtected();
            return;
        }
    }
    document_.items.clear();
    if (resetOptions) {
        const auto mode = [](OptionSet set, int i) {
            return newDocumentOption(set, i) ? OptionMode::On : OptionMode::Off;
        };
        for (int i = 1; i <= 8; ++i)
            options_.CheckSetts(i, mode(OptionSet::Behaviour, i));
        for (int i = 1; i <= 8; ++i)
            options_.CheckLayout(i, mode(OptionSet::Layout, i));
    }
    document_.tree.clear();
    addSpecialFolders(specialFolderCaptions());
    host().clearDocumentViews();
    document_.notes.clear();
    document_.tree.select(1);
    run_.DefaultFolderIcon = 1;
    document_.SplitterPosition = kDefaultSplitter;
    host().relayout();
    if (writeTest) {
        // The discarded notebook's reminder must not pop up.
        host().NextReminder(ReminderForce::FullSearch, ReminderSecond::Unread);
        host().showMainWindow();
        host().showPasswordSetup(false);
    }
}

// ---- loading ---------------------------------------------------------------------------

void DocumentSession::applySettings(const DocumentSettings& s, DocumentVersion version) {
    if (version == DocumentVersion::Current) document_.SplitterPosition = s.splitter;
    run_.ReminderSoundFile = s.soundPath;
    options_.showSoundFile(run_.ReminderSoundFile);
    const auto mode = [](std::uint8_t flags, int i) {
        return (flags & optionBitValue(i)) ? OptionMode::On : OptionMode::Off;
    };
    for (int i = 1; i <= 8; ++i)
        options_.CheckLayout(i, mode(s.layoutFlags, i));
    for (int i = 1; i <= 8; ++i)
        options_.CheckSetts(i, mode(s.behaviourFlags, i));
    options_.setReminders((s.reminderFlags & kReminderBit) != 0);
    options_.setSound((s.reminderFlags & kSoundBit) != 0);
    run_.ReminderSoundOn = (s.reminderFlags & kSoundBit) != 0;
    run_.DefaultFolderIcon = s.defaultFolderIcon;
    run_.EmailBlock() = s.emailBlock;
    host().setPasswordMenuChecked(hasPassword(run_));
}

void DocumentSession::buildFolders(const DecodedDocument& decoded) {
    FolderTree& tree = document_.tree;
    const int imageCount = host().folderImageCount();
    const int lastClosedImage = imageCount - 4; // the last four are open-folder images

    std::size_t firstOrdinary = kSpecialFolderCount;
    if (decoded.version == DocumentVersion::Current) {
        const auto defaults = specialFolderCaptions();
        for (std::size_t i = 0; i < kSpecialFolderCount; ++i) {
            std::string caption = defaults[i];
            int image = kSpecialFolders[i].image;
            if (i < decoded.folders.size()) {
                caption = decoded.folders[i].record;
                image = decoded.folders[i].imageByte + 1;
                if (image > lastClosedImage) image = defaultImage();
            }
            tree.add("", std::string(kSpecialFolders[i].key), std::move(caption), image,
                     SelectedImageFor(image, imageCount));
        }
    } else {
        firstOrdinary = kSpecialFolderCount - 1; // the older format had five, not read
    }

    // Ordinary folders go through a list sorted once, as the item list sorts its rows.
    struct Row {
        std::string key;  // record text with "_" for blanks
        std::string text; // record text, a blank and the image byte
        const DecodedDocument::Folder* folder;
    };
    std::vector<Row> rows;
    for (std::size_t i = firstOrdinary; i < decoded.folders.size(); ++i) {
        const auto& f = decoded.folders[i];
        std::string key = f.record;
        std::replace(key.begin(), key.end(), ' ', '_');
        std::string text = f.record + ' ';
        text += static_cast<char>(f.imageByte);
        rows.push_back({std::move(key), std::move(text), &f});
    }
    if (options_.behaviour(SortFoldersItems))
        std::stable_sort(rows.begin(), rows.end(),
                         [](const Row& a, const Row& b) { return listTextLess(a.text, b.text); });

    for (const Row& row : rows) {
        if (tree.count() >= kMaxFolders) break;
        const auto slash = row.key.rfind('\\');
        if (slash == std::string::npos || slash == 0)
            continue; // no parent path: the step fails and is skipped
        int image = row.folder->imageByte + 1;
        if (image > lastClosedImage || image == 3) image = defaultImage();
        const std::string parent = upperCase(std::string_view(row.key).substr(0, slash));
        tree.add(parent, upperCase(row.key), row.folder->record.substr(slash + 1), image,
                 SelectedImageFor(image, imageCount));
    }

    const int first = tree.count() < static_cast<int>(kExpandAllBelow) ? 2 : tree.count() + 1;
    for (int i = first; i <= tree.count(); ++i)
        tree.setExpanded(i, true);
    if (!tree.empty()) tree.setExpanded(1, true);
}

bool DocumentSession::LoadDocument() {
    closeAllFiles();
    if (std::exchange(replaceOnLoad_, false) && isRegularFile(run_.DocumentPath())) {
        newFile_ = NewFile::ReplacesDamaged;
        NewDocument(true, true);
        return true;
    }
    FileByteSource file(run_.DocumentPath());
    std::string first;
    if (!file.ok() || !file.read(0, 1, first)) {
        NewDocument(true, true);
        return true;
    }
    if (!writeTestAndLock()) {
        writeProtected();
        return false;
    }
    closeAllFiles(); // the caller locks the document again when it is ready
    std::string header;
    const DocumentVersion version =
        file.read(0, kHeaderSize, header) ? documentVersion(header) : DocumentVersion::Unknown;
    if (version == DocumentVersion::Unknown) {
        host().endProgram(); // the start-up has refused such files with a message already
        return false;
    }

    host().showProgress(version == DocumentVersion::Current ? ProgressColour::Current
                                                            : ProgressColour::Earlier);
    host().processEvents();
    DecodedDocument decoded = decodeDocument(
        file, run_.PasswordDigest(),
        [this](std::uint64_t done, std::uint64_t total) { host().drawProgress(done, total); });

    document_.tree.clear();
    document_.items.clear();
    if (decoded.settingsRead) applySettings(decoded.settings, version);
    if (version == DocumentVersion::Earlier)
        NewDocument(false, false); // the older format's special folders are rebuilt
    buildFolders(decoded);
    document_.items.reserve(decoded.items.size());
    for (std::string& item : decoded.items)
        document_.items.append(std::move(item));
    document_.notes.assign(std::move(decoded.notes));
    host().drawProgress(file.size(), file.size());

    if (decoded.damaged) {
        const int answer =
            LangMsgBox(services_.prompter,
                       LangLine("[MSGRun]", kCorruptedLine, builtin::MsgRun[kCorruptedLine - 1]),
                       StyleYesNoStop, pathAsText(run_.DocumentPath()));
        if (answer == AnswerYes) {
            // What could be read of it must outlive the first save of the new document: it is
            // kept beside it once the new one is made, and stays as it is until then.
            if (!damagedCopyCanBeMade(run_.DocumentPath())) {
                writeProtected();
                return false;
            }
            newFile_ = NewFile::ReplacesDamaged;
            NewDocument(true, true);
            return true;
        }
        // No: what could be read stays, and the first save replaces the file, so the file
        // as it was is kept beside it first.
        if (!keepDamagedCopy(run_.DocumentPath())) {
            writeProtected();
            return false;
        }
    }
    return false;
}

// ---- saving ----------------------------------------------------------------------------

bool DocumentSession::SaverX(std::string_view path, SaverXFlag flag) {
    if (host().miniMode()) return true;
    // A new document without its password holds nothing the user saved (see
    // makeNewDocumentWhole), and the file it stands in for stays as it is.
    if (newFile_ != NewFile::None) return true;
    const std::string target(path.empty() ? std::string_view(run_.DocumentPath()) : path);
    ItemStore& items = document_.items;

    if (options_.behaviour(EmptyTrashOnExit)) {
        items.removeIf([](const std::string& t) { return t.starts_with("TRASH "); });
        // Items still held in the clip list go back into the emptied trash.
        for (const std::string& line : document_.clipList) {
            if (items.count() >= kMaxItems) break;
            if (line.empty() || line[0] != '1') continue;
            const auto blank = line.find(' ', 1);
            if (blank != std::string::npos) items.append("TRASH" + line.substr(blank));
        }
    }
    if (flag == SaverXFlag::MinimiseFirst) host().minimiseMainWindow();
    host().processEvents();

    // A digest forgotten for the tray would store a block no login can match: scramble
    // and store as a document without a password instead.
    const std::string digest =
        run_.PasswordDigest().empty() ? NoPasswordMarker() : run_.PasswordDigest();
    if (run_.ReminderSoundFile.size() > kMaxSoundPath) run_.ReminderSoundFile.resize(kMaxSoundPath);
    if (run_.EmailBlock().size() != kEmailBlockSize)
        run_.EmailBlock() = Code4Encode(std::string(40, ' '), digest, EmailLevel, services_.clock,
                                        services_.random);

    DocumentSettings settings = settingsFromOptions(options_);
    settings.splitter = document_.SplitterPosition;
    settings.defaultFolderIcon =
        static_cast<std::uint8_t>(std::clamp(run_.DefaultFolderIcon, 0, 255));
    settings.emailBlock = run_.EmailBlock();
    settings.passwordBlock = buildPasswordBlock(digest, services_.random);
    settings.soundPath = run_.ReminderSoundFile;

    // Written while it is encoded: the temporary file exists from the start, and the
    // notebook is never held whole a second time.
    auto produce = [&](const FileChunkWriter& write) {
        return writeDocument(saveBuffer_, document_.tree, items, document_.notes.text(), settings,
                             digest, {services_.clock, services_.random}, write);
    };
    lastSaveError_.clear();
    SaveFileOptions options = saveOptions_;
    options.keepMode = !privateOnSave_;
    if (!saveFileAtomically(target, produce, lock_, options, &lastSaveError_)) {
        // The path alone leaves the user guessing: the reason (no space, no permission)
        // follows on a line of its own.
        LangMsgBox(services_.prompter, LangLine("[MSGIO]", kSaveErrorLine, kSaveErrorText),
                   kStyleOkStop, pathAsText(target) + "|" + lastSaveError_);
        return false;
    }
    claim_.holdSaved(lock_);
    run_.PasswordBlock() = settings.passwordBlock;
    privateOnSave_ = false;
    return true;
}

bool DocumentSession::lockDocument() {
    if (!claim_.lockDocument(lock_, run_.DocumentPath())) return false;
    removeLeftoverTemporaries(run_.DocumentPath());
    return true;
}

// ---- closing ---------------------------------------------------------------------------

bool DocumentSession::SaverZ() {
    const bool remindLater = options_.reminders() && !run_.PendingReminder.empty();
    if (remindLater && !host().trayAvailable()) {
        // A program in a tray the desktop does not show could be reached by nobody, and a
        // second copy would open the notebook beside it: the window waits for the reminder
        // where the user can find it, still holding the notebook.
        host().minimiseMainWindow();
        return false;
    }
    closeAllFiles();
    if (remindLater) {
        // In the tray the notebook is not held: another copy may open it meanwhile, and
        // coming back takes the start's checks again.
        letPathGo();
        if (hasPassword(run_))
            run_.PasswordDigest().clear(); // coming back asks for the password again
        host().goToTray();
        return true;
    }
    letPathGo();
    host().endProgram();
    return true;
}

} // namespace jx
