/*
 * Builds and parses the texts of earlier-format items. An item is the upper-case folder path, a
 * blank, then fields separated by "|". Plain items hold title|body, with each line break stored as
 * "|". Reminders hold date|time|text and are filed in the scheduler folder. Each builder checks
 * the printable range and kEarlierItemLimit and returns nullopt when it refuses. Due comparison
 * and row helpers for the lists complete the set.
 */
#include "classic/earlier/item_rules.h"

#include "base/text.h"

#include <algorithm>

namespace jx {

namespace {

bool allPrintable(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char ch) {
        const auto c = static_cast<unsigned char>(ch);
        return c >= 32 && c <= 126;
    });
}

bool blank(std::string_view text) {
    return trimBlanks(text).empty();
}

// CR LF counts as one break, and a lone CR or a lone LF as one each. For example, "a\r\nb\nc"
// becomes "a|b|c".
std::string barsForLineBreaks(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            out += '|';
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else if (text[i] == '\n') {
            out += '|';
        } else {
            out += text[i];
        }
    }
    return out;
}

// Only unsigned digits are accepted; empty text or any other character returns false.
bool parseNumber(std::string_view text, int& value) {
    if (text.empty()) return false;
    value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    return true;
}

} // namespace

std::string earlierItemPrefix(std::string_view folderPath) {
    return upperCase(folderPath) + " ";
}

std::optional<std::string> earlierItemText(std::string_view folderPath, std::string_view title,
                                           std::string_view body, bool titleRequired) {
    // A bar in the title would be read back as the split between title and body.
    if (title.find('|') != std::string_view::npos) return std::nullopt;
    const std::string bodyText = barsForLineBreaks(body);
    // The test runs after conversion, so a body made only of line breaks counts as not empty.
    if (titleRequired ? title.empty() : (title.empty() && bodyText.empty())) return std::nullopt;
    if (!allPrintable(title) || !allPrintable(bodyText)) return std::nullopt;
    std::string text = earlierItemPrefix(folderPath);
    text += title;
    // Without a body no bar is added, giving for example "WORK Title".
    if (!bodyText.empty()) {
        text += '|';
        text += bodyText;
    }
    // The limit covers the whole text, folder prefix included.
    if (text.size() > kEarlierItemLimit) return std::nullopt;
    return text;
}

EarlierItemFields earlierItemFields(std::string_view itemText) {
    const std::string_view body = itemBody(itemText);
    const auto bar = body.find('|');
    EarlierItemFields fields;
    fields.title = std::string(body.substr(0, bar));
    if (bar != std::string_view::npos) {
        fields.body = std::string(body.substr(bar + 1));
        // Every stored bar comes back as "\n", so a CR LF that was entered returns as "\n".
        std::replace(fields.body.begin(), fields.body.end(), '|', '\n');
    }
    return fields;
}

std::optional<std::string> earlierRekeyed(std::string_view itemText,
                                          std::string_view destinationPath) {
    // Keeps the item's body (itemBody) and puts the destination's prefix in place of the old one.
    std::string text = earlierItemPrefix(destinationPath);
    text += itemBody(itemText);
    if (text.size() > kEarlierItemLimit) return std::nullopt;
    return text;
}

std::optional<std::string> earlierReminderText(int year, int month, int day, std::string_view time,
                                               std::string_view text) {
    // Refused only when both are blank; a time or a text alone is enough.
    if (blank(time) && blank(text)) return std::nullopt;
    if (!allPrintable(time) || !allPrintable(text)) return std::nullopt;
    std::string out = earlierItemPrefix(kEarlierSchedulerFolder);
    out += decimalText(year, 4) + "-" + decimalText(month, 2) + "-" + decimalText(day, 2);
    out += '|';
    out += time;
    out += '|';
    // `text` may hold bars; earlierReminderFields takes everything after the second bar as text,
    // so they survive.
    out += text;
    if (out.size() > kEarlierItemLimit) return std::nullopt;
    return out;
}

EarlierReminderFields earlierReminderFields(std::string_view itemText) {
    const std::string_view body = itemBody(itemText);
    const auto bar1 = body.find('|');
    const std::string_view date = body.substr(0, bar1);
    EarlierReminderFields f;
    if (bar1 != std::string_view::npos) {
        const std::string_view rest = body.substr(bar1 + 1);
        const auto bar2 = rest.find('|');
        f.time = std::string(rest.substr(0, bar2));
        if (bar2 != std::string_view::npos) f.text = std::string(rest.substr(bar2 + 1));
    }
    int y = 0, m = 0, d = 0;
    // Needs exactly 10 characters with dashes at positions 4 and 7, a month from 1 to 12 and a day
    // from 1 to 31, with no check per month. Otherwise the date fields keep their defaults, while
    // time and text are still filled.
    if (date.size() == 10 && date[4] == '-' && date[7] == '-' &&
        parseNumber(date.substr(0, 4), y) && parseNumber(date.substr(5, 2), m) &&
        parseNumber(date.substr(8, 2), d) && m >= 1 && m <= 12 && d >= 1 && d <= 31) {
        f.year = y;
        f.month = m;
        f.day = d;
    }
    return f;
}

ReminderDue earlierReminderDue(std::string_view date, std::string_view today) {
    // Plain string comparison, which follows the calendar only when both are fixed-width
    // year-month-day texts.
    if (date < today) return ReminderDue::Past;
    if (date > today) return ReminderDue::Future;
    return ReminderDue::Today;
}

std::vector<int> earlierFolderRows(const ItemStore& items, std::string_view prefix) {
    std::vector<int> rows;
    // Rows are 1-based, and the prefix test is a plain starts_with.
    for (int i = 1; i <= items.count(); ++i)
        if (items.at(i).starts_with(prefix)) rows.push_back(i);
    return rows;
}

std::vector<int> positionsAfterRemoval(const std::vector<int>& rows, std::vector<int> removed) {
    // Worked example: rows {2, 5, 7} with removed {5, 3, 3} gives {2, 0, 5}. Duplicates are
    // dropped, a removed or non-positive row maps to 0, and every other row moves down by the
    // number of removed rows below it.
    std::sort(removed.begin(), removed.end());
    removed.erase(std::unique(removed.begin(), removed.end()), removed.end());
    std::vector<int> out;
    out.reserve(rows.size());
    for (int pos : rows) {
        const auto below = std::lower_bound(removed.begin(), removed.end(), pos);
        if (pos <= 0 || (below != removed.end() && *below == pos))
            out.push_back(0);
        else
            out.push_back(pos - static_cast<int>(below - removed.begin()));
    }
    return out;
}

} // namespace jx
