/*
 * Keeps one process-wide array of the ten shared texts, filled from the built-in table on first
 * use and replaced as a whole when LoadGlobalTexts reads "[Global]". The counting helpers match a
 * key as a prefix, ignoring letter case, that must be followed by a given separator.
 * folderStatusText fills the counts into the one-or-many texts and joins them.
 */
#include "classic/core/globaltexts.h"

#include "base/text.h"
#include "classic/core/builtintexts.h"
#include "classic/core/lang.h"

namespace jx {

namespace {

GlobalTextArray builtInGlobalTexts() {
    GlobalTextArray texts;
    for (std::size_t i = 0; i < texts.size(); ++i)
        texts[i] = std::string(builtin::Global[i]);
    return texts;
}

GlobalTextArray& globalTexts() {
    // Built on the first call, so GlobalTexts before any load already returns the built-in texts.
    static GlobalTextArray texts = builtInGlobalTexts();
    return texts;
}

bool startsWithIgnoringCase(std::string_view text, std::string_view prefix, char separator) {
    // At least one character must follow the prefix and it must be the separator. With prefix
    // "AB", "ABC\X" fails at index 2, and "AB" itself is too short, so a folder is never counted
    // below its own key.
    if (text.size() < prefix.size() + 1 || text[prefix.size()] != separator) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (upperChar(text[i]) != upperChar(prefix[i])) return false;
    return true;
}

std::string countText(std::size_t n, const std::string& one, const std::string& many) {
    // Only the first "%" is replaced: 3 with "% folders" gives "3 folders", while 1 takes the
    // singular text unchanged.
    if (n == 1) return one;
    std::string text = many;
    if (const auto at = text.find('%'); at != std::string::npos)
        text.replace(at, 1, decimalText(n));
    return text;
}

} // namespace

const GlobalTextArray& GlobalTexts() {
    return globalTexts();
}

GlobalTextArray readGlobalTexts() {
    const auto lines = LangSection("[Global]", std::span<const std::string_view>(builtin::Global));
    GlobalTextArray texts;
    for (std::size_t i = 0; i < texts.size(); ++i)
        texts[i] = lines[i];
    return texts;
}

const GlobalTextArray& LoadGlobalTexts() {
    globalTexts() = readGlobalTexts();
    return globalTexts();
}

bool isFolderBelow(std::string_view folderKey, std::string_view key) {
    // An empty key stands for the whole tree, so every folder counts.
    return key.empty() || startsWithIgnoringCase(folderKey, key, '\\');
}

bool isItemCounted(std::string_view itemText, std::string_view key, int directOnly) {
    if (key.empty()) return true;
    return startsWithIgnoringCase(itemText, key, ' ') ||
           (directOnly == 0 && startsWithIgnoringCase(itemText, key, '\\'));
}

std::string folderStatusText(std::size_t folders, std::size_t items) {
    return folderStatusText(GlobalTexts(), folders, items);
}

std::string folderStatusText(const GlobalTextArray& g, std::size_t folders, std::size_t items) {
    if (folders == 0 && items == 0) return {};
    const std::string f = countText(folders, g[GtOneFolder], g[GtFolders]);
    const std::string i = countText(items, g[GtOneItem], g[GtItems]);
    // With a single nonzero count only that part is shown, never the joined text; 2 folders and 1
    // item fill "%, #" as "2 folders, 1 item".
    if (items == 0) return f;
    if (folders == 0) return i;
    std::string text = g[GtFoldersAndItems];
    if (const auto at = text.find('%'); at != std::string::npos) text.replace(at, 1, f);
    if (const auto at = text.find('#'); at != std::string::npos) text.replace(at, 1, i);
    return text;
}

} // namespace jx
