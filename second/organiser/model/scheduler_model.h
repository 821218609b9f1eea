#pragma once

// The scheduler panel without its widgets: one text per calendar day, the month view of
// 40 days and the all-entries view, and the editor of the open day. The window shows
// rows(), caption(), the editor state and stripText(), and passes in the editor's text and
// the clicks. Dates come from the caller's clock, so tests can set any day.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/services.h"

namespace jx {

// The entry count is a 16-bit quantity too: past it new days are not stored.
inline constexpr int MaxEntries = 32767;
inline constexpr int MonthViewRows = 40;

enum class DayColour { Default, Sunday, Saturday, Today };

struct DateRow {
    std::int32_t serial = 0; // the row's key is "x" and this number
    std::string text;
    bool icon = false; // the day has an entry
    DayColour colour = DayColour::Default;
};

class SchedulerModel {
public:
    // --- entries, in creation order, at most one per day ---
    int EntryCount() const { return static_cast<int>(entries_.size()); }
    std::int32_t EntryDate(int k) const { return entries_.at(k).day; }
    const std::string& EntryText(int k) const { return entries_.at(k).text; }
    int findEntry(std::int32_t serial) const; // -1 when the day has none

    // --- what the panel shows ---
    const std::vector<DateRow>& rows() const { return rows_; }
    // Row labels without the entry text; RowLabel(i) belongs to row i + 1.
    const std::string& RowLabel(int i) const { return rowLabel_.at(i); }
    const std::string& caption() const { return caption_; } // empty in the all-entries view
    bool monthView() const { return !caption_.empty(); }
    const std::string& stripText() const { return strip_; }
    bool editorEnabled() const { return editorEnabled_; }
    const std::string& editorText() const { return editorText_; }
    int SelectedRow() const { return selectedRow_; } // 1-based, 0 none
    std::int32_t EditedEntry() const { return editedEntry_; }
    std::int32_t ShownMonth() const { return shownMonth_; }
    std::int32_t TodaySerial() const { return todaySerial_; }
    const std::string& LastDate() const { return lastDate_; }

    // Changes since the last call: all rows (after a refill) or some rows by index.
    bool takeRowsRebuilt();
    std::vector<int> takeChangedRows();

    // --- events ---
    // The window's start: LastDate, TodaySerial and the strip; then "Today" is pressed.
    void start(const LocalTime& now);
    void setEditorText(std::string text) { editorText_ = std::move(text); }
    void FillDateList(int mode); // 0 the month view of ShownMonth, -1 all entries
    void OpenEntry(std::int32_t serial);
    void StoreEntry();
    void rowClicked(int row); // 1-based row number
    void allClicked();
    void todayClicked(const LocalTime& now);
    // value 0 previous month, 2 next month (the scroller then returns to 1).
    void scrollerChanged(int value);
    void timerTick(const LocalTime& now);

    // "MM-DD-YYYY", the form in which the system date is compared.
    static std::string systemDateText(const LocalTime& t);
    // "YYYY-MM-DD".
    static std::string dateText(const LocalTime& t);

private:
    struct Entry {
        std::int32_t day;
        std::string text;
    };
    void setRow(int row, std::string text, bool icon);
    void setToday(const LocalTime& now);

    std::vector<Entry> entries_;
    std::vector<DateRow> rows_;
    std::vector<std::string> rowLabel_;
    std::string caption_, strip_, editorText_, lastDate_;
    bool editorEnabled_ = false;
    int selectedRow_ = 0;
    std::int32_t editedEntry_ = 0, shownMonth_ = 0, todaySerial_ = 0;
    bool rowsRebuilt_ = false;
    std::vector<int> changedRows_;
};

} // namespace jx
