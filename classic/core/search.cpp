#include "classic/core/search.h"

#include "base/text.h"

#include <algorithm>
#include <array>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <exception>
#include <functional>
#include <future>
#include <mutex>
#include <thread>

namespace jx {
namespace {

// Two fold tables so the haystack is built with one lookup per byte: the key part turns
// "\" into a blank, the body part turns "|" into a blank; both upper-case.
struct FoldTables {
    std::array<char, 256> key{};
    std::array<char, 256> body{};
    FoldTables() {
        for (int i = 0; i < 256; ++i) {
            const char c = upperChar(static_cast<char>(i));
            key[i] = c;
            body[i] = c;
        }
        key[static_cast<unsigned char>('\\')] = ' ';
        body[static_cast<unsigned char>('|')] = ' ';
    }
};

const FoldTables& foldTables() {
    static const FoldTables tables;
    return tables;
}

constexpr std::uint64_t kOnes = 0x0101010101010101;
constexpr std::uint64_t kHigh = 0x80 * kOnes;

// Eight bytes below 0x80 folded as the tables fold them, in a few word operations: each
// byte's own sums stay below 0x100, so no carry crosses into its neighbour.
std::uint64_t foldAscii8(std::uint64_t x, unsigned char separator) {
    const std::uint64_t fromA = x + (0x80 - 'a') * kOnes;     // high bit where byte >= 'a'
    const std::uint64_t pastZ = x + (0x80 - 'z' - 1) * kOnes; // high bit where byte > 'z'
    x ^= (fromA & ~pastZ & kHigh) >> 2;                       // 0x20 off the small letters
    const std::uint64_t d = x ^ (separator * kOnes);          // zero where byte is separator
    const std::uint64_t nonZero = ((d & ~kHigh) + ~kHigh) | d;
    return x ^ (((~nonZero & kHigh) >> 7) * static_cast<unsigned char>(separator ^ ' '));
}

// A haystack is built for every item of every search, so the usual plain-ASCII text goes
// eight bytes at a time; a word with a byte from 0x80 up takes the table.
void foldRun(const unsigned char* src, char* dst, std::size_t n, const std::array<char, 256>& table,
             unsigned char separator) {
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        std::uint64_t x;
        std::memcpy(&x, src + i, 8);
        if ((x & kHigh) == 0) {
            x = foldAscii8(x, separator);
            std::memcpy(dst + i, &x, 8);
        } else {
            for (std::size_t k = i; k < i + 8; ++k)
                dst[k] = table[src[k]];
        }
    }
    for (; i < n; ++i)
        dst[i] = table[src[i]];
}

// Builds the haystack into `out` (reused between items to avoid allocations); false when
// the item text has no blank and so is never a result.
bool buildHaystack(std::string_view itemText, std::string& out) {
    const auto blank = itemText.find(' ');
    if (blank == std::string_view::npos) return false;
    const auto& t = foldTables();
    out.resize(itemText.size());
    char* dst = out.data();
    const auto* src = reinterpret_cast<const unsigned char*>(itemText.data());
    foldRun(src, dst, blank, t.key, '\\');
    dst[blank] = '|';
    foldRun(src + blank + 1, dst + blank + 1, itemText.size() - blank - 1, t.body, '|');
    return true;
}

// The trigger word is kept scrambled so that it does not stand in the binary as text.
constexpr std::array<unsigned char, 6> kTrigger = {0x38, 0x28, 0x33, 0x39, 0x31, 0x29};
constexpr unsigned char kTriggerMask = 0x5A;

} // namespace

SearchWords parseSearchWords(std::string_view searchText) {
    SearchWords result;
    const std::string_view trimmed = trimBlanks(searchText);
    if (trimmed.empty()) return result;
    result.blank = false;
    std::size_t start = 0;
    while (true) {
        const auto end = trimmed.find(' ', start);
        const std::string_view word = trimmed.substr(start, end - start);
        SearchWords::Word w{SearchWords::Kind::Plain, {}};
        std::string_view needle = word;
        if (!word.empty() && word.front() == '+') {
            w.kind = SearchWords::Kind::Required;
            needle.remove_prefix(1);
        } else if (!word.empty() && word.front() == '-') {
            w.kind = SearchWords::Kind::Excluded;
            needle.remove_prefix(1);
        }
        w.needle = upperCase(needle);
        result.words.push_back(std::move(w));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return result;
}

std::string searchHaystack(std::string_view itemText) {
    std::string out;
    if (!buildHaystack(itemText, out)) out.clear();
    return out;
}

bool matchesWords(const SearchWords& words, std::string_view haystack) {
    if (words.blank) return false;
    bool anyFound = false;
    for (const auto& w : words.words) {
        // Once a word has been found, further plain words cannot change the result.
        if (w.kind == SearchWords::Kind::Plain && anyFound) continue;
        const bool found = haystack.find(w.needle) != std::string_view::npos;
        switch (w.kind) {
        case SearchWords::Kind::Excluded:
            if (found) return false;
            break;
        case SearchWords::Kind::Required:
            if (!found) return false;
            anyFound = true;
            break;
        case SearchWords::Kind::Plain:
            anyFound = found;
            break;
        }
    }
    return anyFound;
}

namespace {

// A thread pays off from about half a megabyte of items of the usual length.
constexpr std::size_t kItemsPerThread = 2048;
constexpr unsigned kMaxSearchThreads = 8;
// Room for the folded text of most items from the start.
constexpr std::size_t kHaystackRoom = 4096;

// The folded text of a thread's searches, kept with the thread. A worker makes it when it
// starts: a thread's first allocation maps a heap of its own for it, under the lock of the
// address space that the other workers then wait for, and the first search would pay that.
std::string& threadHaystack() {
    thread_local std::string haystack;
    return haystack;
}

// Store positions [first, last) that match, appended to hits as 1-based positions.
void searchRange(std::span<const std::string> store, std::size_t first, std::size_t last,
                 const SearchWords& words, std::vector<std::size_t>& hits) {
    std::string& haystack = threadHaystack();
    for (std::size_t i = first; i < last; ++i) {
        if (buildHaystack(store[i], haystack) && matchesWords(words, haystack))
            hits.push_back(i + 1);
    }
}

} // namespace

unsigned searchThreadCount(std::size_t items) {
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const std::size_t useful = std::max<std::size_t>(1, items / kItemsPerThread);
    return static_cast<unsigned>(std::min<std::size_t>({useful, cores, kMaxSearchThreads}));
}

namespace {

// The threads of the searches, kept between them: starting seven threads costs a search of
// the largest store about as much as its own work. They wait, using nothing, until the next
// search; one search at a time uses them.
class SearchWorkers {
public:
    static SearchWorkers& instance() {
        static SearchWorkers workers;
        return workers;
    }
    SearchWorkers(const SearchWorkers&) = delete;
    SearchWorkers& operator=(const SearchWorkers&) = delete;

    // Starts workers up to n; false when n is more than are ever kept.
    bool ensure(std::size_t n) {
        if (n > kMaxSearchThreads) return false;
        std::lock_guard lock(mutex_);
        // A new worker waits for the next search, not the one under way.
        while (threads_.size() < n)
            threads_.emplace_back(
                [this, index = threads_.size() + 1, seen = generation_] { work(index, seen); });
        return true;
    }
    // job(k) for k = 1 .. parts - 1 on the workers and job(0) on the caller, then back. False,
    // doing nothing, when another search has them or they are too few.
    bool run(std::size_t parts, const std::function<void(std::size_t)>& job) {
        std::unique_lock busy(busy_, std::try_to_lock);
        if (!busy || !ensure(parts - 1)) return false;
        std::vector<std::exception_ptr> failures(parts);
        {
            std::lock_guard lock(mutex_);
            job_ = &job;
            failures_ = &failures;
            parts_ = parts;
            pending_ = parts - 1;
            ++generation_;
        }
        started_.notify_all();
        try {
            job(0);
        } catch (...) {
            failures[0] = std::current_exception();
        }
        {
            std::unique_lock lock(mutex_);
            finished_.wait(lock, [this] { return pending_ == 0; });
            job_ = nullptr;
        }
        for (const std::exception_ptr& f : failures)
            if (f) std::rethrow_exception(f);
        return true;
    }

private:
    SearchWorkers() = default;
    ~SearchWorkers() {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        started_.notify_all();
        for (std::thread& t : threads_)
            t.join();
    }

    void work(std::size_t index, std::uint64_t seen) {
        threadHaystack().reserve(kHaystackRoom);
        std::unique_lock lock(mutex_);
        for (;;) {
            started_.wait(lock, [&] { return stop_ || generation_ != seen; });
            if (stop_) return;
            seen = generation_;
            if (index >= parts_ || !job_) continue;
            const std::function<void(std::size_t)>& job = *job_;
            std::vector<std::exception_ptr>& failures = *failures_;
            lock.unlock();
            try {
                job(index);
            } catch (...) {
                failures[index] = std::current_exception();
            }
            lock.lock();
            if (--pending_ == 0) finished_.notify_one();
        }
    }

    std::mutex busy_;
    std::mutex mutex_;
    std::condition_variable started_, finished_;
    std::vector<std::thread> threads_;
    const std::function<void(std::size_t)>* job_ = nullptr;
    std::vector<std::exception_ptr>* failures_ = nullptr;
    std::size_t parts_ = 0, pending_ = 0;
    std::uint64_t generation_ = 0;
    bool stop_ = false;
};

} // namespace

void prepareWordSearch(std::size_t items) {
    const unsigned threads = searchThreadCount(items);
    if (threads > 1) SearchWorkers::instance().ensure(threads - 1);
}

std::vector<std::size_t> wordSearch(std::span<const std::string> store, std::string_view searchText,
                                    unsigned threads) {
    std::vector<std::size_t> hits;
    const SearchWords words = parseSearchWords(searchText);
    if (words.blank) return hits;
    if (threads == 0) threads = searchThreadCount(store.size());
    const std::size_t parts =
        std::clamp<std::size_t>(threads, 1, std::max<std::size_t>(1, store.size()));
    if (parts == 1) {
        searchRange(store, 0, store.size(), words, hits);
        return hits;
    }
    // Contiguous slices joined in slice order keep the hits in store order.
    std::vector<std::vector<std::size_t>> sliceHits(parts);
    const auto bound = [&](std::size_t k) { return store.size() * k / parts; };
    const std::function<void(std::size_t)> slice = [&](std::size_t k) {
        searchRange(store, bound(k), bound(k + 1), words, sliceHits[k]);
    };
    if (!SearchWorkers::instance().run(parts, slice)) {
        std::vector<std::future<void>> running;
        running.reserve(parts - 1);
        for (std::size_t k = 1; k < parts; ++k)
            running.push_back(std::async(std::launch::async, slice, k));
        slice(0);
        for (auto& r : running)
            r.get();
    }
    std::size_t total = 0;
    for (const auto& s : sliceHits)
        total += s.size();
    hits.reserve(total);
    for (const auto& s : sliceHits)
        hits.insert(hits.end(), s.begin(), s.end());
    return hits;
}

std::vector<std::size_t> browseFolder(std::span<const std::string> store,
                                      std::string_view folderKey) {
    std::vector<std::size_t> hits;
    const std::string key = upperCase(folderKey);
    for (std::size_t i = 0; i < store.size(); ++i) {
        if (belongsToSubtree(store[i], key)) hits.push_back(i + 1);
    }
    return hits;
}

bool belongsToSubtree(std::string_view itemText, std::string_view upperKey) {
    if (itemText.size() <= upperKey.size()) return false;
    for (std::size_t k = 0; k < upperKey.size(); ++k)
        if (upperChar(itemText[k]) != upperKey[k]) return false;
    const char next = itemText[upperKey.size()];
    return next == ' ' || next == '\\';
}

bool isGameTriggerWord(std::string_view searchText) {
    if (searchText.size() != kTrigger.size()) return false;
    for (std::size_t i = 0; i < kTrigger.size(); ++i) {
        const char want = static_cast<char>(kTrigger[i] ^ kTriggerMask);
        if (upperChar(searchText[i]) != upperChar(want)) return false;
    }
    return true;
}

std::vector<std::string> bodyColumns(std::string_view body, std::size_t maxParts) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (parts.size() < maxParts) {
        const auto bar = body.find('|', start);
        if (bar == std::string_view::npos) {
            parts.emplace_back(body.substr(start));
            break;
        }
        parts.emplace_back(body.substr(start, bar - start));
        start = bar + 1;
    }
    return parts;
}

} // namespace jx
