#include "classic/core/document_model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace jx {
namespace {

TEST(FolderKeys, NameBecomesUpperCaseSegmentWithUnderscores) {
    EXPECT_EQ(keySegment("old letters"), "OLD_LETTERS");
    EXPECT_EQ(keySegment("\xe9t\xe9"), "\xc9T\xc9"); // Windows-1252 accents keep one byte
    EXPECT_EQ(parentKey("ROOT\\A\\B"), "ROOT\\A");
    EXPECT_EQ(parentKey("ROOT"), "");
    EXPECT_TRUE(inRootBranch("ROOT"));
    EXPECT_TRUE(inRootBranch("ROOT\\X"));
    EXPECT_FALSE(inRootBranch("TRASH"));
}

TEST(FolderKeys, SubtreeIsTheFolderAndWhatLiesBelowABackslash) {
    EXPECT_TRUE(inSubtree("ROOT\\A", "ROOT\\A"));
    EXPECT_TRUE(inSubtree("ROOT\\A\\B", "ROOT\\A"));
    EXPECT_FALSE(inSubtree("ROOT\\AB", "ROOT\\A"));
    EXPECT_FALSE(inSubtree("ROOT", "ROOT\\A"));
}

TEST(ItemTexts, FolderOfAnItemIsTheTextBeforeItsFirstBlank) {
    struct Case {
        const char* item;
        bool inA, inSubtreeOfA;
    };
    const Case cases[] = {
        {"ROOT\\A body", true, true},       {"ROOT\\A ", true, true}, // empty body
        {"ROOT\\A\\SUB body", false, true},                           // a subfolder's item
        {"ROOT\\AB body", false, false},                              // a longer sibling key
        {"ROOT\\A", false, false},                                    // no blank: belongs nowhere
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        EXPECT_EQ(itemInFolder(c.item, "ROOT\\A"), c.inA);
        EXPECT_EQ(itemInSubtree(c.item, "ROOT\\A"), c.inSubtreeOfA);
    }
    EXPECT_EQ(itemFolderKey("ROOT\\A two words"), "ROOT\\A");
    EXPECT_EQ(itemBody("ROOT\\A two words"), "two words");
    EXPECT_EQ(itemBody("ROOT\\A"), "");
}

TEST(FolderTreeModel, NodesKeepCreationOrderAndRefuseDuplicatesAndOrphans) {
    FolderTree t;
    EXPECT_EQ(t.add("", "ROOT", "Archive", 3), 1);
    EXPECT_EQ(t.add("ROOT", "ROOT\\LETTERS", "Letters", 2), 2);
    EXPECT_EQ(t.add("ROOT\\LETTERS", "ROOT\\LETTERS\\OLD_ONES", "Old ones", 2), 3);
    EXPECT_EQ(t.add("ROOT", "ROOT\\LETTERS", "letters", 2), 0); // key exists
    EXPECT_EQ(t.add("ROOT\\NONE", "ROOT\\NONE\\X", "X", 2), 0); // parent missing
    EXPECT_EQ(t.count(), 3);
    EXPECT_EQ(t.fullPath(3), "Archive\\Letters\\Old ones");
    EXPECT_EQ(t.parentOf(3), 2);
    EXPECT_EQ(t.parentOf(1), 0);

    t.select(3);
    t.remove(2);
    EXPECT_EQ(t.count(), 2);
    EXPECT_EQ(t.find("ROOT\\LETTERS\\OLD_ONES"), 2); // numbers close the gap
    EXPECT_EQ(t.find("ROOT\\LETTERS"), 0);
    EXPECT_EQ(t.selected(), 2);
}

TEST(FolderTreeModel, OnlyOrdinaryFoldersGetAnOpenImage) {
    struct Case {
        int image, count, expected;
    };
    const Case cases[] = {
        {2, 42, 39}, {12, 42, 40}, {22, 42, 41}, {32, 42, 42}, {3, 42, 0},
        {2, 44, 41}, {12, 44, 42}, {22, 44, 43}, {32, 44, 44}, {3, 44, 0},
        {42, 44, 0}, {0, 44, 0},   {-8, 44, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SelectedImageFor(c.image, c.count), c.expected) << c.image << " of " << c.count;
}

TEST(ItemStoreModel, RowsAreOneBasedInStoreOrder) {
    ItemStore s;
    s.append("ROOT a");
    s.append("TRASH b");
    s.append("ROOT c");
    EXPECT_EQ(s.at(1), "ROOT a");
    s.set(2, "ROOT\\X b");
    s.remove(1);
    ASSERT_EQ(s.count(), 2);
    EXPECT_EQ(s.at(1), "ROOT\\X b");
    s.removeIf([](const std::string& t) { return itemInFolder(t, "ROOT"); });
    ASSERT_EQ(s.count(), 1);
    EXPECT_EQ(s.at(1), "ROOT\\X b");
}

// What is worked out from a store or a tree is kept while their stamps stand: every change
// renews a stamp; reading, reserving, captions and images do not; a copy holds the same; what
// was moved from holds something else and gets a new one.
TEST(ContentStamps, RenewedByEveryChangeOfTheTextsOrKeys) {
    ItemStore s;
    s.append("ROOT a");
    const struct {
        const char* change;
        std::function<void(ItemStore&)> apply;
        bool renews;
    } storeCases[] = {
        {"append", [](ItemStore& x) { x.append("ROOT b"); }, true},
        {"set", [](ItemStore& x) { x.set(1, "ROOT c"); }, true},
        {"remove", [](ItemStore& x) { x.remove(x.count()); }, true},
        {"removeIf", [](ItemStore& x) { x.removeIf([](const std::string&) { return false; }); },
         true},
        {"clear", [](ItemStore& x) { x.clear(); }, true},
        {"reserve", [](ItemStore& x) { x.reserve(100); }, false},
        {"read", [](ItemStore& x) { (void)x.texts(); }, false},
    };
    for (const auto& c : storeCases) {
        s.append("ROOT again");
        const std::uint64_t before = s.stamp();
        c.apply(s);
        EXPECT_EQ(s.stamp() != before, c.renews) << c.change;
    }
    ItemStore copy = s;
    EXPECT_EQ(copy.stamp(), s.stamp());
    ItemStore moved = std::move(copy);
    EXPECT_EQ(moved.stamp(), s.stamp());
    EXPECT_NE(copy.stamp(), s.stamp()); // emptied by the move, so renewed
    ItemStore other;
    EXPECT_NE(other.stamp(), ItemStore().stamp());

    FolderTree t;
    std::uint64_t stamp = t.keysStamp();
    const auto renewed = [&t, &stamp] {
        const bool changed = t.keysStamp() != stamp;
        stamp = t.keysStamp();
        return changed;
    };
    t.add("", "ROOT", "Archive", 0);
    EXPECT_TRUE(renewed());
    t.add("", "ROOT", "Twice", 0); // refused: no key came
    EXPECT_FALSE(renewed());
    t.add("ROOT", "ROOT\\A", "A", 2);
    EXPECT_TRUE(renewed());
    t.setCaption(2, "B");
    t.setImage(2, 3, 0);
    t.setExpanded(1, true);
    t.select(2);
    EXPECT_FALSE(renewed());
    t.remove(2);
    EXPECT_TRUE(renewed());
    t.clear();
    EXPECT_TRUE(renewed());
}

// A reader that shows texts where the store keeps them is told which texts are about to
// change, before they do: the texts of a change and every text behind a removal (they move
// up); appending and reserving change no position. A change of every text ends the watch.
struct Told {
    int first, last;
    bool ends;
    bool operator==(const Told&) const = default;
};

class RecordingWatcher : public ItemStoreWatcher {
public:
    void itemsChanging(const ItemStore& store, int first, int last, bool ends) override {
        told.push_back({first, last, ends});
        textsThen.push_back(store.count() > 0 ? store.at(std::max(first, 1)) : "");
    }
    std::vector<Told> told;
    std::vector<std::string> textsThen; // the first changed text as it was when told
};

TEST(ItemStoreWatch, ToldBeforeTextsChangeOrMove) {
    const ItemStore three = [] {
        ItemStore s;
        for (const char* t : {"ROOT a", "ROOT b", "ROOT c"})
            s.append(t);
        return s;
    }();
    const struct {
        const char* change;
        std::function<void(ItemStore&)> apply;
        std::vector<Told> told;
    } cases[] = {
        {"set", [](ItemStore& x) { x.set(2, "ROOT z"); }, {{2, 2, false}}},
        {"remove the second", [](ItemStore& x) { x.remove(2); }, {{2, 3, false}}},
        {"remove the first", [](ItemStore& x) { x.remove(1); }, {{1, 3, true}}},
        {"removeIf",
         [](ItemStore& x) { x.removeIf([](const std::string&) { return false; }); },
         {{1, 3, true}}},
        {"clear", [](ItemStore& x) { x.clear(); }, {{1, 3, true}}},
        {"assigned a copy", [&three](ItemStore& x) { x = three; }, {{1, 3, true}}},
        {"assigned by a move", [](ItemStore& x) { x = ItemStore(); }, {{1, 3, true}}},
        {"moved from", [](ItemStore& x) { ItemStore taken(std::move(x)); }, {{1, 3, true}}},
        {"copied", [](ItemStore& x) { ItemStore copy(x); }, {}},
        {"append", [](ItemStore& x) { x.append("ROOT d"); }, {}},
        {"reserve", [](ItemStore& x) { x.reserve(1000); }, {}},
        {"set twice",
         [](ItemStore& x) {
             x.set(1, "ROOT y");
             x.set(3, "ROOT x");
         },
         {{1, 1, false}, {3, 3, false}}},
        {"setEach",
         [](ItemStore& x) {
             std::pair<int, std::string> changes[] = {{2, "ROOT z"}, {1, "ROOT y"}};
             x.setEach(changes);
         },
         {{1, 2, false}}},
        {"setEach of nothing", [](ItemStore& x) { x.setEach({}); }, {}},
        {"cleared twice",
         [](ItemStore& x) {
             x.clear();
             x.clear();
         },
         {{1, 3, true}}},
    };
    for (const auto& c : cases) {
        ItemStore store = three;
        RecordingWatcher w;
        store.watch(&w);
        c.apply(store);
        EXPECT_EQ(w.told, c.told) << c.change;
        const bool ended = !c.told.empty() && c.told.back().ends;
        EXPECT_EQ(store.watcher() == nullptr, ended) << c.change;
        if (!w.told.empty()) {
            EXPECT_EQ(w.textsThen.front(), three.at(w.told.front().first)) << c.change;
        }
        store.unwatch(&w);
    }
}

TEST(ItemStoreWatch, EndsWithTheStoreOrWhenAnotherTakesOver) {
    RecordingWatcher first, second;
    {
        ItemStore store;
        store.append("ROOT a");
        store.watch(&first);
        store.watch(&first); // the same watcher again is told nothing
        EXPECT_TRUE(first.told.empty());
        store.watch(&second);
        EXPECT_EQ(first.told, (std::vector<Told>{{1, 1, true}}));
        EXPECT_EQ(store.watcher(), &second);
        store.unwatch(&first); // no longer the watcher: changes nothing
        EXPECT_EQ(store.watcher(), &second);
        store.unwatch(&second); // lets go on its own: told nothing
        EXPECT_TRUE(second.told.empty());
        store.watch(&second);
    }
    EXPECT_EQ(second.told, (std::vector<Told>{{1, 1, true}}));
    // An empty store ends the watch all the same.
    RecordingWatcher third;
    {
        ItemStore empty;
        empty.watch(&third);
    }
    EXPECT_EQ(third.told, (std::vector<Told>{{1, 0, true}}));
}

// A box that edits the notes and counts how often its whole text was taken.
struct CountingEditor : NotesText::Editor {
    std::string shown;
    int taken = 0;
    std::string editedNotes() override {
        ++taken;
        return shown;
    }
};

// Edits cost nothing until something reads the notes; each read after an edit takes the
// box's text once.
TEST(NotesModel, TheBoxTextIsTakenOnlyWhenTheNotesAreRead) {
    NotesText notes("stored");
    CountingEditor box;
    notes.attach(box);
    box.shown = "stored, typed";
    for (int key = 0; key < 1000; ++key)
        notes.edited();
    EXPECT_EQ(box.taken, 0);
    EXPECT_EQ(notes.text(), "stored, typed");
    EXPECT_EQ(notes.text(), "stored, typed");
    EXPECT_EQ(box.taken, 1);
    box.shown = "stored, typed more";
    notes.edited();
    EXPECT_EQ(notes.text(), "stored, typed more");
    EXPECT_EQ(box.taken, 2);
}

// Notes set from outside the box win over its unread edits and say so by their revision; a
// box that goes hands its last edit over, and a copy holds the text as it stands.
TEST(NotesModel, AssignWinsDetachTakesTheLastEditCopyTakesTheText) {
    NotesText notes;
    CountingEditor box;
    notes.attach(box);
    box.shown = "typed";
    notes.edited();
    const auto revision = notes.revision();
    notes.assign("loaded");
    EXPECT_NE(notes.revision(), revision);
    EXPECT_EQ(notes.text(), "loaded");
    EXPECT_EQ(box.taken, 0);

    box.shown = "typed last";
    notes.edited();
    const NotesText copy(notes);
    EXPECT_EQ(copy.text(), "typed last");
    box.shown = "typed after the copy";
    notes.edited();
    notes.detach(box);
    box.shown = "never taken";
    notes.edited(); // no box any more
    EXPECT_EQ(notes.text(), "typed after the copy");
    EXPECT_EQ(copy.text(), "typed last");
}

TEST(RunStateModel, PasswordMarkerIsOneZeroCharacter) {
    RunState r;
    r.PasswordDigest() = NoPasswordMarker();
    EXPECT_FALSE(hasPassword(r));
    r.PasswordDigest() = ""; // forgotten while in the tray: a password must be typed again
    EXPECT_TRUE(hasPassword(r));
}

} // namespace
} // namespace jx
