// A save killed at any moment leaves the old notebook or the new one, never a mixture.

#include "document_test_support.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <random>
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
    c.notes = d.notes;
    return c;
}

void fill(test::SessionRig& rig, char letter, int items) {
    test::fillNotebook(rig);
    rig.host.behaviour[1] = false; // file order, so contents compare node by node
    for (int i = 0; i < items; ++i)
        rig.document.items.append("ROOT\\LETTERS " + std::to_string(i) + std::string(150, letter));
    rig.document.notes = std::string(5000, letter);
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

    // How long one save takes here, so the kills spread over the whole of it.
    const auto t0 = Clock::now();
    ASSERT_TRUE(b.session.SaverX());
    const auto saveTime =
        std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - t0).count();
    b.session.closeAllFiles();
    ASSERT_TRUE(a.session.SaverX());
    a.session.closeAllFiles();

    std::mt19937 rng(12345);
    std::uniform_int_distribution<long> delay(0, saveTime * 3 / 2 + 200);
    bool onDiskIsA = true;
    int runs = 0, sawOld = 0, sawNew = 0;
    const auto start = Clock::now();
    while (runs < 300 && Clock::now() - start < std::chrono::seconds(25)) {
        test::SessionRig& writer = onDiskIsA ? b : a;
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            writer.session.SaverX();
            ::_exit(0);
        }
        ::usleep(static_cast<useconds_t>(delay(rng)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ++runs;

        test::SessionRig reader(path);
        EXPECT_FALSE(reader.session.LoadDocument()) << "run " << runs;
        EXPECT_TRUE(reader.prompter.shown.empty()) << "run " << runs;
        const Contents now = contentsOf(reader.document);
        const bool isA = now == contentsA;
        ASSERT_TRUE(isA || now == contentsB) << "run " << runs << " loaded a mixture";
        if (isA != onDiskIsA)
            ++sawNew;
        else
            ++sawOld;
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
    std::printf("%d killed saves (%ld us each): %d left the old notebook, %d the new\n", runs,
                static_cast<long>(saveTime), sawOld, sawNew);
}

} // namespace
} // namespace jx
