#include "classic/windowmodel/folderview.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>

#include "base/text.h"
#include "classic/core/scheduleritem.h"

namespace jx {

bool isArchiveKey(std::string_view folderKey) {
    return folderKey.starts_with("ROOT");
}

std::string folderPrefix(std::string_view folderKey) {
    std::string prefix = upperCase(folderKey);
    prefix += ' ';
    return prefix;
}

std::string_view FolderListing::column(const ListRow& row, int column) const {
    if (column < 0 || column > 7) return {};
    std::string_view rest = body(row);
    for (int c = 0; c < column; ++c) {
        const auto bar = rest.find('|');
        if (bar == std::string_view::npos) return {};
        rest.remove_prefix(bar + 1);
    }
    return rest.substr(0, rest.find('|'));
}

std::string FolderListing::rowKey(const ListRow& row) const {
    return keyLetter + std::to_string(row.storeIndex);
}

FolderListing::~FolderListing() {
    stopWatching();
}

void FolderListing::stopWatching() {
    if (store_) store_->unwatch(this);
    store_ = nullptr;
}

void FolderListing::keepFolder() {
    if (!listed_.store || !store_ || listed_.store != store_ || store_->stamp() != listed_.stamp)
        return;
    kept_.folder = std::move(listed_);
    kept_.titles = titles;
    kept_.rows.swap(rows); // the kept rows' memory is the one the next rows are built in
    kept_.sortedColumn = sortedColumn;
}

bool FolderListing::takeKeptFolder(const ItemStore& store, std::string_view prefix, bool details,
                                   int sortedBy) {
    const auto fits = [&](const KeptFolder& k) {
        return k.folder.store == &store && k.folder.stamp == store.stamp() &&
               k.folder.prefix == prefix && k.folder.details == details &&
               (k.sortedColumn == -1 || k.sortedColumn == sortedBy);
    };
    // A prepared folder whose texts changed is never shown: its memory goes.
    if (prepared_.folder.store &&
        (prepared_.folder.store != &store || prepared_.folder.stamp != store.stamp()))
        prepared_ = {};
    KeptFolder* from = fits(kept_) ? &kept_ : fits(prepared_) ? &prepared_ : nullptr;
    if (!from) return false;
    KeptFolder taken = std::move(*from);
    *from = {};
    clear(); // keeps the folder shown until now in turn
    rows.swap(taken.rows);
    titles = taken.titles;
    sortedColumn = taken.sortedColumn;
    listed_ = std::move(taken.folder);
    store.watch(this);
    store_ = &store;
    return true;
}

void FolderListing::clear() {
    keepFolder();
    listed_ = {};
    for (auto& t : titles)
        t.clear();
    rows.clear();
    arena.clear();
    sortedColumn = -1;
    stopWatching();
}

std::size_t FolderListing::add(std::uint32_t storeIndex, std::string_view body) {
    ListRow row;
    row.storeIndex = storeIndex;
    row.bodyStart = static_cast<std::uint32_t>(arena.size());
    row.bodyLength = static_cast<std::uint32_t>(body.size());
    arena.append(body);
    rows.push_back(row);
    sortedColumn = -1;
    listed_ = {}; // the rows are no longer just a folder's
    return rows.size() - 1;
}

namespace {

ListRow rowInStore(const ItemStore& store, std::uint32_t storeIndex, std::uint32_t bodyStart) {
    ListRow row;
    row.storeIndex = storeIndex;
    row.bodyStart = bodyStart;
    row.bodyLength =
        static_cast<std::uint32_t>(store.at(static_cast<int>(storeIndex)).size() - bodyStart);
    row.inStore = true;
    return row;
}

} // namespace

std::size_t FolderListing::addInStore(const ItemStore& store, std::uint32_t storeIndex,
                                      std::uint32_t bodyStart) {
    if (store_ != &store) {
        stopWatching();
        store.watch(this);
        store_ = &store;
    }
    rows.push_back(rowInStore(store, storeIndex, bodyStart));
    sortedColumn = -1;
    return rows.size() - 1;
}

void FolderListing::itemsChanging(const ItemStore& store, int first, int last, bool watchEnds) {
    // What the rows show stays as it was until the refresh that follows the change: the
    // bodies of the texts that change are copied while they are still there. A row is read
    // from the arena only once its copy is whole.
    const auto from = static_cast<std::uint32_t>(std::max(first, 1));
    const auto to = static_cast<std::uint32_t>(std::max(last, 0));
    // The arena grows once for a change of thousands of rows, not by doubling on the way.
    std::size_t copied = 0;
    for (const ListRow& row : rows)
        if (row.inStore && row.storeIndex >= from && row.storeIndex <= to) copied += row.bodyLength;
    if (arena.capacity() - arena.size() < copied)
        arena.reserve(std::max(arena.size() + copied, 2 * arena.capacity()));
    for (ListRow& row : rows) {
        if (!row.inStore || row.storeIndex < from || row.storeIndex > to) continue;
        const std::string_view text = store.at(static_cast<int>(row.storeIndex));
        const auto start = static_cast<std::uint32_t>(arena.size());
        arena.append(text.substr(row.bodyStart, row.bodyLength));
        row.bodyStart = start;
        row.inStore = false;
    }
    listed_ = {};
    if (watchEnds) store_ = nullptr;
}

bool belowArchive(std::string_view text, char separator1, char separator2) {
    if (text.size() < 5 || (text[4] != separator1 && text[4] != separator2)) return false;
    // Only "r" and "R" (and so on) upper-case to these letters; every refresh counts the
    // whole store with this.
    const auto is = [](char c, char upper) { return c == upper || c == upper + ('a' - 'A'); };
    return is(text[0], 'R') && is(text[1], 'O') && is(text[2], 'O') && is(text[3], 'T');
}

std::string progressText(std::size_t i, std::size_t count) {
    if (count == 0) return "100%";
    // nearbyint rounds halves to even under the default rounding mode.
    const double pct = std::nearbyint(static_cast<double>(i) / count * 100.0);
    return std::to_string(static_cast<long long>(pct)) + "%";
}

namespace {

bool isHiddenMarker(char c) {
    return kHiddenItemMarkers.find(c) != std::string_view::npos;
}

void applyColumnDefinition(std::array<std::string, 8>& titles, std::string_view definition) {
    // definition is the body behind "$"; every part ended by "|" is one title.
    std::size_t n = 0;
    while (n < titles.size()) {
        const auto bar = definition.find('|');
        titles[n++] = std::string(definition.substr(0, bar));
        if (bar == std::string_view::npos) break;
        definition.remove_prefix(bar + 1);
    }
}

} // namespace

namespace {

// The one pass over the store of both fills; addRow(position, text, prefix length) makes
// the row.
template <class Texts, class AddRow>
void fillFolderListing(FolderListing& listing, const Texts& store, std::string_view folderKey,
                       const ListingSettings& settings,
                       const std::function<void(const std::string&)>& progress, AddRow addRow) {
    listing.clear();
    listing.keyLetter = 'R';
    const std::string prefix = folderPrefix(folderKey);
    const bool archive = isArchiveKey(prefix);
    const std::size_t itemCount = store.size();
    const bool showProgress =
        progress && itemCount > settings.progressMinItems && settings.progressInterval > 0;
    for (std::size_t i = 1; i <= itemCount; ++i) {
        const std::string_view text = store[i - 1];
        // The blank that ends the prefix rejects most other folders' items at once.
        if (text.size() >= prefix.size() && text[prefix.size() - 1] == ' ' &&
            std::memcmp(text.data(), prefix.data(), prefix.size()) == 0) {
            const std::string_view body = text.substr(prefix.size());
            const bool marked = !body.empty() && isHiddenMarker(body.front());
            if (archive && !body.empty() && body.front() == '$')
                applyColumnDefinition(listing.titles, body.substr(1));
            if (!archive || !marked || settings.detailsMode)
                addRow(static_cast<std::uint32_t>(i), text, prefix.size());
        }
        if (showProgress && i % settings.progressInterval == settings.progressInterval - 1)
            progress(progressText(i, itemCount));
    }
}

} // namespace

void buildFolderListing(FolderListing& listing, std::span<const std::string> store,
                        std::string_view folderKey, const ListingSettings& settings,
                        const std::function<void(const std::string&)>& progress) {
    fillFolderListing(listing, store, folderKey, settings, progress,
                      [&listing](std::uint32_t i, std::string_view text, std::size_t prefix) {
                          listing.add(i, text.substr(prefix));
                      });
}

void buildFolderListing(FolderListing& listing, const ItemStore& store, std::string_view folderKey,
                        const ListingSettings& settings,
                        const std::function<void(const std::string&)>& progress) {
    const std::vector<std::string>& texts = store.texts();
    std::string prefix = folderPrefix(folderKey);
    if (listing.takeKeptFolder(store, prefix, settings.detailsMode, settings.sortedBy)) {
        // The status bar counts through the store as a pass over it would.
        const std::size_t count = texts.size(), interval = settings.progressInterval;
        if (progress && count > settings.progressMinItems && interval > 0) {
            for (std::size_t i = interval - 1; i <= count; i += interval)
                if (i >= 1) progress(progressText(i, count));
        }
        return;
    }
    listing.clear();
    // The rows take 16 bytes each and no copy of a text: a refresh of the largest folder
    // touches a megabyte of memory where a copy of its bodies would take thirteen. Room for
    // a row per text is reserved, not touched: a small folder takes the pages it fills, and
    // a large one is not built through every doubling of its rows.
    listing.rows.reserve(texts.size());
    fillFolderListing(listing, texts, folderKey, settings, progress,
                      [&listing, &store](std::uint32_t i, std::string_view, std::size_t prefix) {
                          listing.addInStore(store, i, static_cast<std::uint32_t>(prefix));
                      });
    listing.listed_ = {&store, store.stamp(), std::move(prefix), settings.detailsMode};
}

void prepareFolderListing(FolderListing& listing, const ItemStore& store,
                          std::string_view folderKey, const ListingSettings& settings) {
    // Built apart, in rows the store does not tell of changes: the store has one watcher,
    // the listing shown now, and taking the watch would make it copy what it shows.
    FolderListing ahead;
    const std::vector<std::string>& texts = store.texts();
    ahead.rows.reserve(texts.size());
    fillFolderListing(ahead, texts, folderKey, settings, {},
                      [&ahead, &store](std::uint32_t i, std::string_view, std::size_t prefix) {
                          ahead.rows.push_back(
                              rowInStore(store, i, static_cast<std::uint32_t>(prefix)));
                      });
    ahead.store_ = &store; // read by the sort, never watched
    if (settings.sortedBy >= 0) sortListing(ahead, settings.sortedBy + 1);
    ahead.store_ = nullptr;
    listing.prepared_ = {{&store, store.stamp(), folderPrefix(folderKey), settings.detailsMode},
                         ahead.titles,
                         std::move(ahead.rows),
                         ahead.sortedColumn};
}

std::string largestFolderKey(const ItemStore& store, const FolderTree& tree, std::size_t atLeast) {
    std::unordered_map<std::string_view, std::size_t> counts;
    for (const std::string& text : store.texts())
        ++counts[std::string_view(text).substr(0, text.find(' '))];
    std::string_view largest;
    std::size_t most = 0;
    for (const auto& [key, count] : counts) {
        // Of folders alike in size the first key is taken, whatever the map's order.
        const bool larger = count > most || (count == most && key < largest);
        if (count >= atLeast && larger && tree.contains(key)) {
            largest = key;
            most = count;
        }
    }
    return std::string(largest);
}

namespace {

// upperChar as a table: the sort upper-cases every byte of its keys once.
const std::array<unsigned char, 256>& upperTable() {
    static const std::array<unsigned char, 256> table = [] {
        std::array<unsigned char, 256> t{};
        for (int c = 0; c < 256; ++c)
            t[static_cast<std::size_t>(c)] =
                static_cast<unsigned char>(upperChar(static_cast<char>(c)));
        return t;
    }();
    return table;
}

} // namespace

namespace {

using SortEntry = FolderListing::SortEntry;

// A merge sort, stable, in a buffer kept with the listing: the library's stable sort takes a
// fresh buffer on every call. A quicksort is no choice here: on the runs that lists of
// numbered titles hold it can fall back to a heap sort.
template <class Entry, class Less>
void mergeSort(Entry* entries, std::size_t n, std::vector<Entry>& buffer, Less less) {
    constexpr std::size_t kRun = 16;
    for (std::size_t lo = 0; lo < n; lo += kRun) {
        Entry* first = entries + lo;
        Entry* last = entries + std::min(lo + kRun, n);
        for (Entry* i = first + 1; i < last; ++i)
            std::rotate(std::upper_bound(first, i, *i, less), i, i + 1);
    }
    if (buffer.size() < n) buffer.resize(n);
    Entry* from = entries;
    Entry* to = buffer.data();
    for (std::size_t width = kRun; width < n; width *= 2) {
        for (std::size_t lo = 0; lo < n; lo += 2 * width) {
            const std::size_t mid = std::min(lo + width, n), hi = std::min(lo + 2 * width, n);
            std::merge(from + lo, from + mid, from + mid, from + hi, to + lo, less);
        }
        std::swap(from, to);
    }
    if (from != entries) std::copy(from, from + n, entries);
}

// Stable radix sort by the eight-byte heads, least significant byte first; a byte in which
// all heads agree (the zeros behind short keys, letters every key shares) costs no pass.
// The heads of a large list tell most rows apart in a few linear passes, where a merge sort
// takes sixteen rounds over the list.
void radixSortByHead(std::vector<SortEntry>& entries, std::vector<SortEntry>& buffer) {
    const std::size_t n = entries.size();
    std::array<std::array<std::uint32_t, 256>, 8> counts{};
    for (const SortEntry& e : entries)
        for (std::size_t b = 0; b < 8; ++b)
            ++counts[b][(e.head >> (8 * b)) & 0xFF];
    if (buffer.size() < n) buffer.resize(n);
    SortEntry* from = entries.data();
    SortEntry* to = buffer.data();
    for (std::size_t b = 0; b < 8; ++b) {
        auto& count = counts[b];
        if (count[(from[0].head >> (8 * b)) & 0xFF] == n) continue;
        std::uint32_t sum = 0;
        for (std::uint32_t& c : count) {
            const std::uint32_t here = c;
            c = sum;
            sum += here;
        }
        for (std::size_t i = 0; i < n; ++i)
            to[count[(from[i].head >> (8 * b)) & 0xFF]++] = from[i];
        std::swap(from, to);
    }
    if (from != entries.data()) std::copy(from, from + n, entries.data());
}

// Row i becomes the row that was at entries[i].position, in place: a copy of a large list
// would be fresh memory. Each cycle of the permutation is walked once; the top bit of a
// position marks it done and is taken off again, so the positions stay as the caller reads
// them.
void permuteRows(std::vector<ListRow>& rows, std::vector<SortEntry>& entries) {
    constexpr std::uint32_t kDone = 0x80000000u;
    const std::size_t n = rows.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (entries[i].position & kDone) continue;
        const ListRow first = rows[i];
        std::size_t at = i;
        for (;;) {
            const std::size_t from = entries[at].position;
            entries[at].position |= kDone;
            if (from == i) {
                rows[at] = first;
                break;
            }
            rows[at] = rows[from];
            at = from;
        }
    }
    for (SortEntry& e : entries)
        e.position &= ~kDone;
}

} // namespace

bool listingKeyLess(std::string_view a, std::string_view b) {
    const auto& upper = upperTable();
    const std::size_t n = std::min(a.size(), b.size());
    // Keys that differ mostly differ late, and are mostly alike in case up to there: bytes
    // that are the same need no upper-casing, eight at a time.
    std::size_t k = 0;
    for (; k + 8 <= n; k += 8) {
        std::uint64_t x, y;
        std::memcpy(&x, a.data() + k, 8);
        std::memcpy(&y, b.data() + k, 8);
        if (x != y) break;
    }
    for (; k < n; ++k) {
        const unsigned char x = upper[static_cast<unsigned char>(a[k])];
        const unsigned char y = upper[static_cast<unsigned char>(b[k])];
        if (x != y) return x < y;
    }
    return a.size() < b.size();
}

bool sortListing(FolderListing& listing, int columnPosition) {
    const int column = columnPosition > 0 ? columnPosition - 1 : columnPosition;
    if (column < 0 || column > 7 || listing.rows.size() < 2) return false;
    // Rows already in this column's order stay: a sort would read every key, in an order the
    // texts may not be kept in, only to move nothing.
    if (listing.sortedColumn == column) return false;
    // The keys are the columns' texts where the rows read them, compared upper-cased byte by
    // byte, which ignores the letter case. Eight bytes of each key, from where the keys begin
    // to differ (behind the prefix they all share, such as a folder in search results), are
    // its head: the rows are sorted by their heads, and only rows with equal heads compare
    // whole keys.
    const auto& upper = upperTable();
    FolderListing::SortScratch& s = listing.sortScratch;
    // The keys are kept beside the entries, by the rows' places, so that the entries, which
    // the sort moves around, keep to 16 bytes: the scratch of a large list is fresh memory
    // the first time.
    const auto keyOf = [&s](std::uint32_t position) { return s.keys[position]; };
    const auto headOf = [&upper](const unsigned char* key, std::size_t length, std::size_t from) {
        std::uint64_t head = 0;
        const std::size_t end = std::min(length, from + 8);
        for (std::size_t k = from; k < end; ++k)
            head |= std::uint64_t{upper[key[k]]} << (56 - 8 * (k - from));
        return head;
    };
    s.entries.clear();
    s.entries.reserve(listing.rows.size());
    s.keys.resize(listing.rows.size());
    // One pass reads every key once for the prefix they share and the heads from their
    // first byte, which are the heads unless the keys share a prefix.
    std::size_t shared = std::string_view::npos;
    const unsigned char* first = nullptr;
    for (std::size_t i = 0; i < listing.rows.size(); ++i) {
        const std::string_view text = listing.column(listing.rows[i], column);
        const auto* key = reinterpret_cast<const unsigned char*>(text.data());
        s.keys[i] = key;
        if (i > 0) {
            std::size_t same = 0;
            const std::size_t most = std::min(shared, text.size());
            while (same < most && upper[key[same]] == upper[first[same]])
                ++same;
            shared = same;
        } else {
            first = key;
            shared = text.size();
        }
        s.entries.push_back({headOf(key, text.size(), 0), static_cast<std::uint32_t>(i),
                             static_cast<std::uint32_t>(text.size())});
    }
    if (shared > 0) {
        for (SortEntry& e : s.entries)
            e.head = e.length <= shared ? 0 : headOf(keyOf(e.position), e.length, shared);
    }
    radixSortByHead(s.entries, s.merged);
    // Rows with equal heads, still in their old order, are put in order by their whole keys,
    // each found once for the group; keys no longer than the head that agree in length are
    // the same key and stay as they are.
    // Keys with the same head agree, upper-cased, up to where the head ends or the shorter
    // key does: they are compared from there.
    using KeyedEntry = FolderListing::KeyedEntry;
    const std::size_t known = shared + 8;
    const auto byKey = [known](const KeyedEntry& a, const KeyedEntry& b) {
        const std::size_t from = std::min<std::size_t>({known, a.length, b.length});
        return listingKeyLess(
            std::string_view(reinterpret_cast<const char*>(a.key) + from, a.length - from),
            std::string_view(reinterpret_cast<const char*>(b.key) + from, b.length - from));
    };
    const std::size_t n = s.entries.size();
    for (std::size_t lo = 0; lo < n;) {
        std::size_t hi = lo + 1;
        bool alike = s.entries[lo].length <= shared + 8;
        while (hi < n && s.entries[hi].head == s.entries[lo].head) {
            alike = alike && s.entries[hi].length == s.entries[lo].length;
            ++hi;
        }
        if (hi - lo > 1 && !alike) {
            s.keyed.clear();
            for (std::size_t k = lo; k < hi; ++k) {
                const SortEntry& e = s.entries[k];
                s.keyed.push_back({keyOf(e.position), e.length, e.position});
            }
            mergeSort(s.keyed.data(), s.keyed.size(), s.keyedMerged, byKey);
            for (std::size_t k = lo; k < hi; ++k) {
                s.entries[k].position = s.keyed[k - lo].position;
                s.entries[k].length = s.keyed[k - lo].length;
            }
        }
        lo = hi;
    }
    bool moved = false;
    for (std::size_t i = 0; i < n && !moved; ++i)
        moved = s.entries[i].position != i;
    listing.sortedColumn = column;
    if (!moved) return false;
    permuteRows(listing.rows, s.entries);
    return true;
}

std::string schedulerToday(const LocalTime& now, bool reverseDate) {
    return reminderDateText(reminderPickerToday(now.year, now.month, now.day, reverseDate));
}

void colourReminders(FolderListing& listing, std::string_view todayText) {
    for (ListRow& row : listing.rows) {
        const std::string_view date = listing.column(row, 0);
        row.colour = date < todayText   ? RowColour::Past
                     : date > todayText ? RowColour::Future
                                        : RowColour::Normal;
    }
}

CommandStates commandStates(const CommandStateInput& in) {
    const std::string_view f = in.folderKey;
    const bool a = isArchiveKey(f);
    const bool fOk = in.treeNodes < in.maxFolders;
    const bool iOk = in.items < in.maxItems;
    const bool s = in.showSettingsInMenus;
    const bool n = in.mode == 0;
    const bool collect = f == "COLLECT", notes = f == "JOTTERIX", search = f == "SEARCH";
    const bool scheduler = f == "SCHEDULER", trash = f == "TRASH";
    CommandStates c;
    c.MFMBROWSE = a;
    c.MFLADD = c.MADD = a && fOk;
    c.MFMIMPORT = (a && iOk) || collect || notes;
    c.MCFPASTE = (a && iOk) || collect;
    c.MCFCOLLECT = c.MCNCOLLECT = !collect;
    c.MCFMENU = c.CPM = c.MFMTXT = !notes;
    c.MMXPERMANENTSEARCH = c.MMXAUTOSEARCH = search && s;
    c.MMXREVERSEDATE = scheduler && s;
    c.MMXSTORECUTITEMS = c.MMXEMPTYTRASH = trash && s;
    c.MMXSORTED = c.MFL2 = !notes && s;
    c.MFMPREVIEW = !notes && in.showPreview;
    c.SADD = c.MNTADD = iOk && (scheduler || (n && a));
    c.MNDDETAILS = n && a;
    c.MNDGOTO = search;
    c.MND1 = search || (n && a);
    c.MCNPASTE = c.MNDIMPORT = collect || (n && a);
    c.gridLines = scheduler;
    return c;
}

} // namespace jx
