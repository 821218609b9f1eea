/*
 * Keeps one text per day in entries_ and turns it into the panel's rows. FillDateList rebuilds
 * rows_ and rowLabel_ for either view, OpenEntry loads a day into the editor, and StoreEntry
 * writes the editor back into entries_ and into the selected row. editedEntry_ ties the editor to
 * its day and selectedRow_ ties it to its row. Every call that changes the view or the day stores
 * the pending edit first, so typed text is kept before its rows are replaced. The window learns of
 * changes through rowsRebuilt_ and changedRows_, which the take calls hand over and reset.
 */
#include "second/organiser/model/scheduler_model.h"

#include <algorithm>

#include "second/calendar/superdate.h"

namespace jx {

namespace {

// Zero-fills on the left up to width digits: 7 at width 2 gives "07" and 123 at width 4 gives
// "0123".
std::string padded(int value, int width) {
    std::string s = std::to_string(value);
    if (static_cast<int>(s.size()) < width) s.insert(0, width - s.size(), '0');
    return s;
}

// Only spaces count: an empty text is blank, but a tab or a line break is not.
bool blank(std::string_view text) {
    return text.find_first_not_of(' ') == std::string_view::npos;
}

DayColour weekendColour(std::int32_t serial) {
    switch (WeekdayNumber(serial, 1)) {
    case 0:
        return DayColour::Sunday;
    case 6:
        return DayColour::Saturday;
    default:
        return DayColour::Default;
    }
}

std::string withText(const std::string& label, std::string_view text) {
    return label + ": " + std::string(text);
}

} // namespace

std::string SchedulerModel::systemDateText(const LocalTime& t) {
    return padded(t.month, 2) + '-' + padded(t.day, 2) + '-' + padded(t.year, 4);
}

std::string SchedulerModel::dateText(const LocalTime& t) {
    return padded(t.year, 4) + '-' + padded(t.month, 2) + '-' + padded(t.day, 2);
}

int SchedulerModel::findEntry(std::int32_t serial) const {
    for (int k = 0; k < EntryCount(); ++k)
        if (entries_[k].day == serial) return k;
    return -1;
}

bool SchedulerModel::takeRowsRebuilt() {
    const bool r = rowsRebuilt_;
    rowsRebuilt_ = false;
    // A refill replaces every row, so row indices queued before it mean nothing and are dropped.
    if (r) changedRows_.clear();
    return r;
}

std::vector<int> SchedulerModel::takeChangedRows() {
    std::vector<int> out;
    out.swap(changedRows_);
    return out;
}

void SchedulerModel::setToday(const LocalTime& now) {
    lastDate_ = systemDateText(now);
    const std::string today = dateText(now);
    todaySerial_ = DateToSerial(today);
    strip_ = padded(now.day, 2) + ' ' + std::string(MonthName(today)) + ' ' + padded(now.year, 4);
}

void SchedulerModel::start(const LocalTime& now) {
    // setToday comes first because the month view colours and opens the row whose serial equals
    // todaySerial_.
    setToday(now);
    todayClicked(now);
}

void SchedulerModel::setRow(int row, std::string text, bool icon) {
    // Rows are 1-based, so a selectedRow_ of 0 (nothing selected) stops here and storing touches
    // no row.
    if (row < 1 || row > static_cast<int>(rows_.size())) return;
    rows_[row - 1].text = std::move(text);
    rows_[row - 1].icon = icon;
    changedRows_.push_back(row - 1);
}

void SchedulerModel::FillDateList(int mode) {
    // Stores the pending edit while selectedRow_ and rowLabel_ still describe the old rows, since
    // StoreEntry updates that row through them.
    StoreEntry();
    rows_.clear();
    rowLabel_.clear();
    rowsRebuilt_ = true;
    editorEnabled_ = false;
    if (mode == 0) {
        const std::string first = SerialToDate(shownMonth_);
        caption_ = std::string(MonthName(first)) + ' ' + first.substr(0, 4);
        int todayRow = 0;
        // Forty consecutive days from the first of the shown month, so the list runs into the next
        // month. The label is the date's last five characters (MM-DD) and the weekday name.
        for (int i = 0; i < MonthViewRows; ++i) {
            const std::int32_t d = shownMonth_ + i;
            const std::string date = SerialToDate(d);
            std::string label = date.substr(date.size() - 5) + ' ' + std::string(WeekdayName(d, 0));
            DateRow row;
            row.serial = d;
            const int k = findEntry(d);
            row.icon = k >= 0;
            row.text = k >= 0 ? withText(label, entries_[k].text) : label;
            row.colour = weekendColour(d);
            if (d == todaySerial_) {
                row.colour = DayColour::Today;
                todayRow = i + 1;
            }
            rowLabel_.push_back(std::move(label));
            rows_.push_back(std::move(row));
        }
        if (todayRow) {
            OpenEntry(todaySerial_);
            selectedRow_ = todayRow;
            return;
        }
    } else {
        std::vector<const Entry*> sorted;
        for (const Entry& e : entries_)
            sorted.push_back(&e);
        // The list sorts by its text, which starts with the date: date order.
        std::sort(sorted.begin(), sorted.end(),
                  [](const Entry* a, const Entry* b) { return a->day < b->day; });
        for (const Entry* e : sorted) {
            std::string label = SerialToDate(e->day) + ", " + std::string(WeekdayName(e->day, 0));
            rows_.push_back({e->day, withText(label, e->text), true, weekendColour(e->day)});
            rowLabel_.push_back(std::move(label));
        }
        // The strip takes the caption, which allClicked empties before this call.
        strip_ = caption_;
        if (!rows_.empty()) {
            OpenEntry(rows_.front().serial);
            selectedRow_ = 1;
            return;
        }
    }
    // Nothing open: the editor is emptied with it, so nothing typed there looks kept.
    selectedRow_ = 0;
    editedEntry_ = 0;
    editorText_.clear();
}

void SchedulerModel::OpenEntry(std::int32_t serial) {
    // The previous day is stored first, into the still unchanged selectedRow_; callers set the new
    // row only afterwards.
    StoreEntry();
    // The editor's target is k + 1 for existing entry k, the negated serial for a day without an
    // entry, and 0 for none.
    editedEntry_ = 0;
    editorEnabled_ = true;
    const int k = findEntry(serial);
    if (k >= 0) {
        editorText_ = entries_[k].text;
        editedEntry_ = k + 1;
    } else {
        editorText_.clear();
        editedEntry_ = -serial;
    }
}

void SchedulerModel::StoreEntry() {
    const bool isBlank = blank(editorText_);
    const int row = selectedRow_;
    const auto label = [&]() -> std::string {
        return row >= 1 && row <= static_cast<int>(rowLabel_.size()) ? rowLabel_[row - 1] : "";
    };
    // A blank text on an existing entry erases it. Later entries shift down, which does no harm
    // because editedEntry_ is the only index kept and it is reset below.
    if (editedEntry_ > 0 && editedEntry_ <= EntryCount()) {
        const int k = editedEntry_ - 1;
        if (!isBlank) {
            entries_[k].text = editorText_;
            setRow(row, withText(label(), editorText_), true);
        } else {
            entries_.erase(entries_.begin() + k);
            setRow(row, label(), false);
        }
    } else if (editedEntry_ < 0 && !isBlank) {
        if (EntryCount() >= MaxEntries) return; // full: the day stays without text
        entries_.push_back({-editedEntry_, editorText_});
        setRow(row, withText(label(), editorText_), true);
    } else {
        // A blank new day, or no open day, stores nothing and leaves editedEntry_ as it is.
        return;
    }
    // The reset means a second StoreEntry, as OpenEntry and FillDateList both call it, writes
    // nothing twice.
    editedEntry_ = 0;
}

void SchedulerModel::rowClicked(int row) {
    if (row < 1 || row > static_cast<int>(rows_.size())) return;
    OpenEntry(rows_[row - 1].serial);
    selectedRow_ = row;
}

void SchedulerModel::allClicked() {
    if (monthView()) {
        caption_.clear();
        FillDateList(-1);
    } else {
        FillDateList(0);
    }
}

void SchedulerModel::todayClicked(const LocalTime& now) {
    // Today's date text cut to "YYYY-MM-" plus "01" gives the first of the month. Pressing Today
    // again in the shown month refills nothing, so the selection and the editor stay.
    const std::int32_t first = DateToSerial(dateText(now).substr(0, 8) + "01");
    if (!monthView() || first != shownMonth_) {
        shownMonth_ = first;
        FillDateList(0);
    }
}

void SchedulerModel::scrollerChanged(int value) {
    if (monthView()) {
        // From the first of the shown month, value 0 steps back 5 days into the previous month, 1
        // goes forward 15 days within it, and 2 goes forward 35 days into the next month, because
        // no month passes 31 days. The result is then cut back to the first of its month.
        const std::string target = SerialToDate(shownMonth_ - 5 + 20 * value);
        if (target.rfind("9999-12", 0) == 0 || target.rfind("0001-01", 0) == 0)
            return; // the view stays between February 1 and November 9999
        shownMonth_ = DateToSerial(target.substr(0, 8) + "01");
    }
    // The refill uses mode 0 in either view, so scrolling from the all-entries list returns to the
    // month view.
    FillDateList(0);
}

void SchedulerModel::timerTick(const LocalTime& now) {
    // Only a change in the MM-DD-YYYY text, as at midnight, refills the view.
    if (systemDateText(now) == lastDate_) return;
    setToday(now);
    FillDateList(0);
}

} // namespace jx
