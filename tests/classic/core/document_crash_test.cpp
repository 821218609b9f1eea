// A save killed at any moment leaves the old notebook or the new one, never a mixture.

#include "document_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <random>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace jx {
namespace {

using Clock = std::chrono::steady_clock;

struct Contents {
    std::vector<std::string> keys, captions, items;
    std::string notes;
    bool operator==(const Contents&) const = default;
};

Contents contentsOf(const Document& d) {
    Contents c;
    for (const FolderNode& n : d.tree.nodes()) {
        c.keys.push_back(n.key);
        c.captions.push_back(n.caption);
    }
    c.items = d.items.texts();
    c.notes = d.notes.text();
    return c;
}

void fill(test::SessionRig& rig, char letter, int items) {
    test::fillNotebook(rig);
    rig.options().setMark(OptionSet::Behaviour, SortFoldersItems,
                          false); // file order, so contents compare node by node
    for (int i = 0; i < items; ++i)
        rig.document.items.append("ROOT\\LETTERS " + std::to_string(i) + std::string(150, letter));
    rig.document.notes.assign(std::string(5000, letter));
}

// Names of the hidden files a save of `path` makes beside it.
std::vector<std::string> leftovers(const std::string& folder, const std::string& name) {
    std::vector<std::string> found;
    for (const auto& e : std::filesystem::directory_iterator(folder)) {
        const std::string file = e.path().filename().string();
        if (file.starts_with("." + name + ".")) found.push_back(file);
    }
    std::sort(found.begin(), found.end());
    return found;
}

TEST(DocumentCrashSafety, KilledSavesLeaveTheOldOrTheNewNotebook) {
    test::ScratchDir dir;
    const std::string path = dir.file("crash.jtx");
    test::SessionRig a(path), b(path);
    fill(a, 'a', 2000);
    fill(b, 'b', 2600);
    a.session.setSyncOnSave(true);
    b.session.setSyncOnSave(true);
    const Contents contentsA = contentsOf(a.document);
    const Contents contentsB = contentsOf(b.document);

    // How long a save in a child takes here, the fork included (slow under the address
    // sanitizer), so the kills spread over the whole of it.
    const auto t0 = Clock::now();
    const pid_t timed = ::fork();
    ASSERT_GE(timed, 0);
    if (timed == 0) ::_exit(b.session.SaverX() ? 0 : 1);
    int timedStatus = 0;
    ::waitpid(timed, &timedStatus, 0);
    const auto saveTime =
        std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - t0).count();
    ASSERT_TRUE(WIFEXITED(timedStatus) && WEXITSTATUS(timedStatus) == 0);
    ASSERT_TRUE(a.session.SaverX());
    a.session.closeAllFiles();

    // The kills aim at the moment the new notebook replaces the old one, where the temporary
    // exists: the aim moves earlier after a kill that came too late and later after one that
    // came too early, so a loaded machine, whose first timing says little, still gets there.
    std::mt19937 rng(12345);
    std::uniform_real_distribution<double> spread(0.0, 2.0);
    double aim = static_cast<double>(saveTime) / 2 + 100;
    bool onDiskIsA = true;
    int runs = 0, sawOld = 0, sawNew = 0, leftBehind = 0;
    const auto start = Clock::now();
    // At least 100 runs however slow the machine (a loaded one under the sanitizers takes
    // ten times as long per save).
    while (runs < 300 && (runs < 100 || Clock::now() - start < std::chrono::seconds(25))) {
        test::SessionRig& writer = onDiskIsA ? b : a;
        ASSERT_NE(test::statusKilledAfter([&writer] { writer.session.SaverX(); },
                                          static_cast<useconds_t>(aim * spread(rng))),
                  -1);
        ++runs;

        if (!leftovers(dir.path(), "crash.jtx").empty()) ++leftBehind;
        test::SessionRig reader(path);
        EXPECT_FALSE(reader.session.LoadDocument()) << "run " << runs;
        // Opening the notebook cleared what the killed save left.
        EXPECT_EQ(leftovers(dir.path(), "crash.jtx"), std::vector<std::string>{}) << "run " << runs;
        EXPECT_TRUE(reader.prompter.shown.empty()) << "run " << runs;
        const Contents now = contentsOf(reader.document);
        const bool isA = now == contentsA;
        ASSERT_TRUE(isA || now == contentsB) << "run " << runs << " loaded a mixture";
        if (isA != onDiskIsA) {
            ++sawNew;
            aim *= 0.9;
        } else {
            ++sawOld;
            aim *= 1.1;
        }
        onDiskIsA = isA;
    }
    EXPECT_GE(runs, 100);
    // A save that runs to its end clears what the killed ones left behind.
    test::SessionRig last(path);
    fill(last, 'c', 10);
    ASSERT_TRUE(last.session.SaverX());
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.path()))
        ++files;
    EXPECT_EQ(files, 1u);
    // Both outcomes happen, so the kills really fell before and after the switch.
    EXPECT_GT(sawOld, 0);
    EXPECT_GT(sawNew, 0);
    EXPECT_GT(leftBehind, 0);
    std::printf("%d killed saves (%ld us each, aim %.0f us): %d left the old notebook, "
                "%d the new, %d a temporary\n",
                runs, static_cast<long>(saveTime), aim, sawOld, sawNew, leftBehind);
}

// A tmpfs of a given size at a new folder, in a mount namespace of this test process alone.
// Not mounted where mounting is not allowed (not root).
class SmallVolume {
public:
    SmallVolume(std::string folder, std::size_t bytes) : folder_(std::move(folder)) {
        std::filesystem::create_directory(folder_);
        if (::geteuid() != 0 || ::unshare(CLONE_NEWNS) != 0) return;
        if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return;
        const std::string options = "size=" + std::to_string(bytes) + ",mode=0700";
        mounted_ = ::mount("tmpfs", folder_.c_str(), "tmpfs", 0, options.c_str()) == 0;
    }
    ~SmallVolume() {
        if (mounted_) ::umount2(folder_.c_str(), MNT_DETACH);
    }
    bool mounted() const { return mounted_; }
    std::string file(std::string_view name) const { return folder_ + "/" + std::string(name); }
    const std::string& folder() const { return folder_; }

private:
    std::string folder_;
    bool mounted_ = false;
};

// Saves in a child that the kernel kills (SIGXFSZ) once the temporary holds `bytes` bytes:
// a save killed mid-write, at a known point.
void killedSave(test::SessionRig& rig, rlim_t bytes) {
    const int status = test::statusCutAtFileSize([&rig] { rig.session.SaverX(); }, bytes);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << status;
}

TEST(DocumentCrashSafety, KilledSaveLeavesRoomOnAVolumeForOneCopyAndTheTemporary) {
    test::ScratchDir dir;
    test::SessionRig probe(dir.file("probe.jtx"));
    fill(probe, 'p', 3000);
    ASSERT_TRUE(probe.session.SaverX());
    const std::size_t size = test::fileBytes(probe.run.DocumentPath()).size();
    probe.session.closeAllFiles();
    std::filesystem::remove(probe.run.DocumentPath());
    const std::size_t page = 4096, copy = (size + page - 1) / page * page;
    const SmallVolume volume(dir.file("volume"), 2 * copy + page);
    if (!volume.mounted()) GTEST_SKIP() << "no small volume can be mounted here (needs root)";

    const std::string path = volume.file("full.jtx");
    test::SessionRig rig(path);
    fill(rig, 'p', 3000);
    ASSERT_TRUE(rig.session.SaverX());
    ASSERT_EQ(test::fileBytes(path).size(), size);

    // Another program's files of a like name stay: a foreign start, a foreign name.
    test::writeBytes(volume.file(".full.jtx.Notes1"), "not ours");
    test::writeBytes(volume.file(".full.jtx.ab-cde"), "");
    const std::vector<std::string> foreign{".full.jtx.Notes1", ".full.jtx.ab-cde"};

    // A save killed a byte short of the end: the volume has room for no third copy, so the
    // next save must clear the leftover before it writes.
    killedSave(rig, size - 1);
    ASSERT_EQ(leftovers(volume.folder(), "full.jtx").size(), 3u);
    rig.document.items.append("ROOT one more");
    EXPECT_TRUE(rig.session.SaverX()) << rig.session.lastSaveError();
    EXPECT_EQ(leftovers(volume.folder(), "full.jtx"), foreign);
    EXPECT_TRUE(rig.prompter.shown.empty());

    // The same leftover is gone as soon as the notebook is opened again.
    killedSave(rig, size / 2);
    rig.session.closeAllFiles();
    test::SessionRig next(path);
    EXPECT_FALSE(next.session.LoadDocument());
    EXPECT_EQ(leftovers(volume.folder(), "full.jtx"), foreign);
    ASSERT_TRUE(next.session.lockDocument());
    EXPECT_TRUE(next.session.SaverX()) << next.session.lastSaveError();
}

// The copy kept of a damaged notebook, killed at any step, never carries its name unless it
// is whole: a kill leaves a hidden temporary at most, which the next start removes, and the
// damaged file stays as it was. Kills at known points of the write (before its first byte,
// half-way, a byte short), then at any moment of the whole copy, the flush and the naming.
TEST(DocumentCrashSafety, KilledCopyOfADamagedNotebookNeverCarriesItsName) {
    test::ScratchDir dir;
    const std::string path = dir.file("notes.jtx");
    std::string damaged(8u << 20, '\0');
    std::mt19937 bytes(7);
    for (char& c : damaged)
        c = static_cast<char>(bytes());
    test::writeBytes(path, damaged);
    const std::string copy = path + ".damaged";
    const auto cleared = [&] {
        // What a start does once it holds the notebook's path.
        removeLeftoverTemporaries(path);
        return leftovers(dir.path(), "notes.jtx").empty();
    };

    for (const rlim_t at : {rlim_t{0}, rlim_t{damaged.size() / 2}, rlim_t{damaged.size() - 1}}) {
        SCOPED_TRACE(at);
        const int status = test::statusCutAtFileSize([&] { keepDamagedCopy(path); }, at);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << status;
        EXPECT_FALSE(std::filesystem::exists(copy));
        EXPECT_EQ(leftovers(dir.path(), "notes.jtx").size(), 1u);
        EXPECT_TRUE(cleared());
    }

    std::mt19937 rng(4242);
    std::uniform_real_distribution<double> spread(0.0, 2.0);
    double aim = 20000;
    int runs = 0, named = 0, cut = 0;
    const auto start = Clock::now();
    while (runs < 300 && (runs < 60 || Clock::now() - start < std::chrono::seconds(20))) {
        ASSERT_NE(test::statusKilledAfter([&path] { keepDamagedCopy(path); },
                                          static_cast<useconds_t>(aim * spread(rng))),
                  -1);
        ++runs;
        if (std::filesystem::exists(copy)) {
            ASSERT_EQ(test::fileBytes(copy), damaged) << "run " << runs << ": a copy cut short";
            std::filesystem::remove(copy);
            ++named;
            aim *= 0.9;
        } else {
            ++cut;
            aim *= 1.1;
        }
        EXPECT_FALSE(std::filesystem::exists(copy + ".2")) << "run " << runs;
        ASSERT_TRUE(cleared()) << "run " << runs;
    }
    EXPECT_EQ(test::fileBytes(path), damaged);
    EXPECT_GT(named, 0);
    EXPECT_GT(cut, 0);
    std::printf("%d killed copies of a damaged notebook: %d whole under its name, %d cut short "
                "and never named\n",
                runs, named, cut);
}

} // namespace
} // namespace jx
