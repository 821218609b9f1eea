#pragma once

// What the main window shows for the selected folder: the rows of the item list, their
// column titles and reminder colours, the refresh progress and the command states per
// folder kind. Toolkit-free; the window's list model shows a FolderListing as it is.

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/services.h"
#include "classic/core/document_model.h"

namespace jx {

inline constexpr std::string_view kHiddenItemMarkers = "!@#$%^&*";

// Archive folders are ROOT and everything below it; letter case matters.
bool isArchiveKey(std::string_view folderKey);
// Upper-case key and one blank: items of subfolders or of siblings never match it.
std::string folderPrefix(std::string_view folderKey);

struct ListingSettings;

enum class RowColour : std::uint8_t { Normal, Past, Future }; // dark red, dark green

struct ListRow {
    std::uint32_t storeIndex = 0; // 1-based position in the item store
    std::uint32_t bodyStart = 0;  // in FolderListing::arena, or in the store's text
    std::uint32_t bodyLength = 0;
    RowColour colour = RowColour::Normal;
    bool inStore = false; // the body is read from the store's text at storeIndex
};

// The rows of one folder, in store order until sorted. The view must never read the store
// between a change and the refresh after it: a body is either copied into one arena, or read
// where the item store keeps it while the listing watches the store, and copied into the
// arena just before its text changes. A listing that is cleared and filled again keeps its
// memory, so a refresh of a large folder does not fault in fresh pages.
class FolderListing : private ItemStoreWatcher {
public:
    FolderListing() = default;
    FolderListing(const FolderListing&) = delete;
    FolderListing& operator=(const FolderListing&) = delete;
    ~FolderListing();

    std::array<std::string, 8> titles;
    std::vector<ListRow> rows;
    std::string arena;
    char keyLetter = 'R'; // ListRowKey letter: "R" folder listing, "K" search results
    // The column (0..7) whose order the rows are in since the last sortListing, -1 when not
    // known. clear() and add() forget it; whoever reorders rows otherwise sets it to -1.
    int sortedColumn = -1;

    // What sortListing works in, kept with the listing so that sorting allocates nothing.
    struct SortEntry {
        std::uint64_t head;     // eight bytes of the key behind the prefix all keys share
        std::uint32_t position; // the row's place before the sort
        std::uint32_t length;   // of the key, the column's text
    };
    // The rows whose heads are equal, with their keys, while they are put in order.
    struct KeyedEntry {
        const unsigned char* key;
        std::uint32_t length;
        std::uint32_t position;
    };
    struct SortScratch {
        std::vector<SortEntry> entries, merged;
        std::vector<const unsigned char*> keys; // by the rows' places before the sort
        std::vector<KeyedEntry> keyed, keyedMerged;
        std::vector<ListRow> rows; // the search results' order by folder
    };
    SortScratch sortScratch;

    std::string_view body(const ListRow& row) const {
        const std::string_view from =
            row.inStore ? std::string_view(store_->at(static_cast<int>(row.storeIndex)))
                        : std::string_view(arena);
        return from.substr(row.bodyStart, row.bodyLength);
    }
    // Column 0..7: the body's lines; lines past the eighth are not shown.
    std::string_view column(const ListRow& row, int column) const;
    std::string rowKey(const ListRow& row) const;
    void clear();
    // A row whose body is copied into the arena.
    std::size_t add(std::uint32_t storeIndex, std::string_view body);
    // A row whose body is the text of `store` at storeIndex from bodyStart on; the listing
    // watches the store from then on, until it is cleared.
    std::size_t addInStore(const ItemStore& store, std::uint32_t storeIndex,
                           std::uint32_t bodyStart);
    // The store whose texts rows are read from (nullptr: none).
    const ItemStore* watchedStore() const { return store_; }

private:
    friend void buildFolderListing(FolderListing&, const ItemStore&, std::string_view,
                                   const ListingSettings&,
                                   const std::function<void(const std::string&)>&);
    void itemsChanging(const ItemStore& store, int first, int last, bool watchEnds) override;
    void stopWatching();
    // A folder listed from the store is kept when the listing is cleared, and comes back as
    // it was shown while the store's texts stand (their stamp), for the same folder and
    // details mode: a large folder shown again is not searched for and sorted again.
    void keepFolder();
    bool takeKeptFolder(const ItemStore& store, std::string_view prefix, bool details,
                        int sortedBy);
    friend void prepareFolderListing(FolderListing&, const ItemStore&, std::string_view,
                                     const ListingSettings&);

    struct ListedFolder {
        const ItemStore* store = nullptr; // nullptr: the rows are no folder of the store
        std::uint64_t stamp = 0;
        std::string prefix;
        bool details = false;
    };
    // Rows read where the store keeps them, but not watched: they are only shown again
    // while the store's stamp is the one they were listed at.
    struct KeptFolder {
        ListedFolder folder;
        std::array<std::string, 8> titles;
        std::vector<ListRow> rows;
        int sortedColumn = -1;
    };
    ListedFolder listed_;
    KeptFolder kept_;     // the folder shown before the one shown now
    KeptFolder prepared_; // a folder listed before it was first shown
    const ItemStore* store_ = nullptr;
};

struct ListingSettings {
    bool detailsMode = false;           // MAIN enabled and SREM disabled
    std::size_t progressMinItems = 512; // ProgressMinItems
    std::size_t progressInterval = 64;  // ProgressInterval
    // The column (0..7) the rows are sorted by after the fill, -1 none: a folder listed from
    // the store comes back in the order it was shown only where that is the order wanted.
    int sortedBy = -1;
};

// The archive's totals for status panel 6: folders below ROOT and items of ROOT and below,
// counted as the folder summary counts them (letter case ignored), in one quick pass.
struct ArchiveTotals {
    std::size_t folders = 0, items = 0;
};
template <class Keys, class Items>
ArchiveTotals archiveTotals(const Keys& folderKeys, const Items& itemTexts);
bool belowArchive(std::string_view text, char separator1, char separator2);

// Percentage of a refresh at store position i (1-based) of count, halves to even, with "%".
std::string progressText(std::size_t i, std::size_t count);

// Fills listing from the store for folderKey: rows, column titles from the folder's column
// definition. progress is called at the points the status bar shows (may be empty).
void buildFolderListing(FolderListing& listing, std::span<const std::string> store,
                        std::string_view folderKey, const ListingSettings& settings,
                        const std::function<void(const std::string&)>& progress = {});

// Same, over the item store itself: the rows read their bodies where the store keeps them
// (no copy of a large folder's texts), and the listing watches the store.
void buildFolderListing(FolderListing& listing, const ItemStore& store, std::string_view folderKey,
                        const ListingSettings& settings,
                        const std::function<void(const std::string&)>& progress = {});

// Lists a folder of the store, sorted by settings.sortedBy, before it is first shown, and
// leaves the rows shown now as they are: buildFolderListing for that folder then takes the
// rows as they are, while the store's texts stand and the settings are the same.
void prepareFolderListing(FolderListing& listing, const ItemStore& store,
                          std::string_view folderKey, const ListingSettings& settings);

// The key of the folder with the most items, if it has at least atLeast of them, else "".
// An item is counted under its text up to the first blank: the items of a key that holds
// a blank are counted under none or another key, and that folder is at worst not found.
std::string largestFolderKey(const ItemStore& store, const FolderTree& tree, std::size_t atLeast);

// buildFolderListing over any contiguous container of item texts.
template <class Store>
void buildFolderListingFrom(FolderListing& listing, const Store& store, std::string_view folderKey,
                            const ListingSettings& settings,
                            const std::function<void(const std::string&)>& progress = {}) {
    buildFolderListing(listing, std::span<const std::string>(store), folderKey, settings, progress);
}

// One ascending sort by a column (its position 1..8; 0 and 1 both mean the first), with the
// letter case ignored as the list control compares.
// True when a row moved; listing.sortScratch.entries[i].position is then the place row i had
// before the sort.
bool sortListing(FolderListing& listing, int columnPosition);
// The order sortListing puts two keys in: byte by byte upper-cased, a key before the keys it
// begins.
bool listingKeyLess(std::string_view a, std::string_view b);

// Today's date text of the scheduler list ("2026-12-14"). The system date is read day-first
// as the desktops of origin did; ReverseDate then gives the true date.
std::string schedulerToday(const LocalTime& now, bool reverseDate);
// Dark red before today, dark green after it; plain text comparison of the first column.
void colourReminders(FolderListing& listing, std::string_view todayText);

// Command states for the current folder (Initim).
struct CommandStateInput {
    std::string_view folderKey;
    std::size_t treeNodes = 0, maxFolders = 1024;
    std::size_t items = 0, maxItems = 65535;
    bool showSettingsInMenus = false;
    bool showPreview = true;
    int mode = 0; // 0 ordinary view, 1 after browse
};
struct CommandStates {
    bool MFMBROWSE = false, MFLADD = false, MADD = false, MFMIMPORT = false;
    bool MCFPASTE = false, MCFCOLLECT = false, MCNCOLLECT = false;
    bool MCFMENU = false, CPM = false, MFMTXT = false;
    bool MMXPERMANENTSEARCH = false, MMXAUTOSEARCH = false, MMXREVERSEDATE = false;
    bool MMXSTORECUTITEMS = false, MMXEMPTYTRASH = false, MMXSORTED = false, MFL2 = false;
    bool MFMPREVIEW = false, SADD = false, MNTADD = false, MNDDETAILS = false;
    bool MNDGOTO = false, MND1 = false, MCNPASTE = false, MNDIMPORT = false;
    bool gridLines = false;
};
CommandStates commandStates(const CommandStateInput& in);

template <class Keys, class Items>
ArchiveTotals archiveTotals(const Keys& folderKeys, const Items& itemTexts) {
    ArchiveTotals t;
    for (const auto& k : folderKeys)
        t.folders += belowArchive(std::string_view(k), '\\', '\\') ? 1 : 0;
    for (const auto& i : itemTexts)
        t.items += belowArchive(std::string_view(i), ' ', '\\') ? 1 : 0;
    return t;
}

} // namespace jx
