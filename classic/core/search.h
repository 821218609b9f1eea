#pragma once

// Word search and folder browse over the item store. Toolkit-free: the window turns the
// result positions into rows keyed "K" and the position.

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace jx {

// The words of a search text: trimmed of blanks, then cut at every single blank, so two
// blanks in a row give an empty plain word (which occurs everywhere).
struct SearchWords {
    enum class Kind { Plain, Required, Excluded };
    struct Word {
        Kind kind;
        std::string needle; // upper case, without its leading "+" or "-"
    };
    std::vector<Word> words;
    bool blank = true; // empty or blanks only: a word search finds nothing
};

SearchWords parseSearchWords(std::string_view searchText);

// The text a word search looks in: the folder key with "\" as blanks, "|", the body with
// "|" as blanks, all upper case. Empty for an item text without a blank.
std::string searchHaystack(std::string_view itemText);

// Whether one haystack (as built by searchHaystack) satisfies the words.
bool matchesWords(const SearchWords& words, std::string_view haystack);

// 1-based store positions of the items that match, in store order. A blank search text,
// and an item text without a blank, give no result. The store is only read, so a large one
// is split over `threads` threads (0: as many as pay off for its size and this machine);
// the result does not depend on how it is split.
std::vector<std::size_t> wordSearch(std::span<const std::string> store, std::string_view searchText,
                                    unsigned threads = 0);

// The threads a word search over `items` items uses when it may choose: one for a small
// store, where starting another costs more than it saves.
unsigned searchThreadCount(std::size_t items);

// Starts the threads a word search over `items` items uses, which are kept between
// searches, ahead of the first search.
void prepareWordSearch(std::size_t items);

// 1-based store positions of the items of the folder and of every folder below it
// (case-insensitive; a sibling that merely begins with the key is not included).
std::vector<std::size_t> browseFolder(std::span<const std::string> store,
                                      std::string_view folderKey);

// Whether an item text lies in the folder (text begins with the key and a blank) or below
// it (the key and "\"); upperKey must already be upper case.
bool belongsToSubtree(std::string_view itemText, std::string_view upperKey);

// The hidden word that opens the block game instead of searching, in any letter case.
bool isGameTriggerWord(std::string_view searchText);

// The first body lines of an item for the columns of a list row: the body followed by
// "|", cut at every "|", at most maxParts parts.
std::vector<std::string> bodyColumns(std::string_view body, std::size_t maxParts);

} // namespace jx
