#pragma once

// Item texts of the earlier classic builds: what the item editor stores, how an item is
// taken apart for editing, re-keying for copy and move, the "#Sheduler" and "#Export"
// pseudo-folders, and the rows of a folder. Toolkit-free.
//
// An item is the upper-case caption path of its folder, a blank, the title and, when there
// is a body, "|" and the body with "|" for its line breaks.

#include "classic/core/document_model.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace jx {

// What one item record of the file holds.
inline constexpr std::size_t kEarlierItemLimit = 1024;

inline constexpr std::string_view kEarlierSchedulerFolder = "#Sheduler";
inline constexpr std::string_view kEarlierExportFolder = "#Export";

// The folder prefix of the items shown for a folder path: the path in upper case and a blank.
std::string earlierItemPrefix(std::string_view folderPath);

// The item editor's text. `body` may hold line breaks (CR LF, LF or CR), which become "|".
// Nothing when refused: a title holding "|"; a missing title where `titleRequired`, else
// title and body both empty; a character outside 32 to 126; more than 1,024 characters.
std::optional<std::string> earlierItemText(std::string_view folderPath, std::string_view title,
                                           std::string_view body, bool titleRequired);

// The editor's fields of an item: the title up to the first "|" of the body, the rest with
// every "|" as a line break ("\n").
struct EarlierItemFields {
    std::string title;
    std::string body;
};
EarlierItemFields earlierItemFields(std::string_view itemText);

// The item filed under another folder: the destination path in upper case, a blank and the
// body. Nothing when the text would exceed 1,024 characters.
std::optional<std::string> earlierRekeyed(std::string_view itemText,
                                          std::string_view destinationPath);

// A reminder of "#Sheduler": "#SHEDULER date|time|text", the date as year-month-day. Nothing
// when time and text are both blank, a character lies outside 32 to 126, or the text would
// exceed 1,024 characters.
std::optional<std::string> earlierReminderText(int year, int month, int day, std::string_view time,
                                               std::string_view text);
struct EarlierReminderFields {
    int year = 0, month = 0, day = 0; // 0 when the stored date is no date
    std::string time, text;
};
EarlierReminderFields earlierReminderFields(std::string_view itemText);

// Colour of a reminder row: before today, today, after (plain text comparison of dates).
enum class ReminderDue { Past, Today, Future };
ReminderDue earlierReminderDue(std::string_view date, std::string_view today);

// Store positions (1-based) of the items that begin with `prefix`, in store order.
std::vector<int> earlierFolderRows(const ItemStore& items, std::string_view prefix);

// Store positions of a list's rows after the rows `removed` (1-based, any order) left the
// store: a row's new position, or 0 when its own item was removed.
std::vector<int> positionsAfterRemoval(const std::vector<int>& rows, std::vector<int> removed);

} // namespace jx
