/*
 * Holds the marks of the two eight-option sets and the two reminder switches, and converts between
 * marks, their one-byte file form, the built-in row texts and the new-document defaults. Every
 * mark write goes through setMark, which sends optionMarked. apply sends optionApplied after that,
 * so an observer sees the mark written before it is told to carry out the effect. Indexes outside
 * 1..8 are ignored throughout: they read as false or empty.
 */
#include "classic/core/option_store.h"

#include <algorithm>

namespace jx {

namespace {

// Row i's text is element i - 1, following the LayoutOption and BehaviourOption numbering.
constexpr std::array<std::string_view, 8> kLayoutTexts{
    "display menus",   "display all buttons", "show settings in menus",
    "display Preview", "calculator bar",      "calculator help",
    "status bar",      "permanent searchbox"};
constexpr std::array<std::string_view, 8> kBehaviourTexts{"resize columns",
                                                          "sort folders / items",
                                                          "automatic search",
                                                          "reverse date",
                                                          "register JTX-files",
                                                          "always detail list",
                                                          "store cut items in trash folder",
                                                          "empty trash folder on exit"};
constexpr OptionMarks kLayoutNew{true, true, false, true, true, true, true, true};
constexpr OptionMarks kBehaviourNew{false, true, false, true, false, false, true, false};

bool inRange(int index) {
    return index >= 1 && index <= 8;
}

} // namespace

// The comparison is exact, so 2.5 or -1 falls to Keep and leaves the mark as it is.
OptionMode optionModeFrom(double mode) {
    if (mode == 1.0) return OptionMode::Off;
    if (mode == 2.0) return OptionMode::On;
    if (mode == 3.0) return OptionMode::Toggle;
    return OptionMode::Keep;
}

bool applyOptionMode(bool current, OptionMode mode) {
    switch (mode) {
    case OptionMode::Off:
        return false;
    case OptionMode::On:
        return true;
    case OptionMode::Toggle:
        return !current;
    case OptionMode::Keep:
        break;
    }
    return current;
}

// Option 1 is the high bit. Marks with only options 1 and 8 set give 128 + 1 = 129, and
// decodeOptions reverses this bit for bit.
std::uint8_t encodeOptions(const OptionMarks& marks) {
    std::uint8_t flags = 0;
    for (int i = 1; i <= 8; ++i)
        if (marks[i - 1]) flags |= optionBitValue(i);
    return flags;
}

OptionMarks decodeOptions(std::uint8_t flags) {
    OptionMarks marks{};
    for (int i = 1; i <= 8; ++i)
        marks[i - 1] = (flags & optionBitValue(i)) != 0;
    return marks;
}

std::string_view builtInOptionText(OptionSet set, int index) {
    if (!inRange(index)) return {};
    return set == OptionSet::Layout ? kLayoutTexts[index - 1] : kBehaviourTexts[index - 1];
}

bool newDocumentOption(OptionSet set, int index) {
    if (!inRange(index)) return false;
    return newDocumentOptions(set)[index - 1];
}

OptionMarks newDocumentOptions(OptionSet set) {
    return set == OptionSet::Layout ? kLayoutNew : kBehaviourNew;
}

// A layout row shows a picture only for the permanent search box, where 8 gives 8. Behaviour rows
// 3, 4, 7 and 8 give 11, 12, 15 and 16, and every other row gives 0.
int optionPicture(OptionSet set, int index) {
    if (set == OptionSet::Layout) return index == PermanentSearchBox ? index : 0;
    switch (index) {
    case AutomaticSearch:
    case ReverseDate:
    case StoreCutItemsInTrash:
    case EmptyTrashOnExit:
        return index + 8;
    default:
        return 0;
    }
}

// ---- the store ---------------------------------------------------------------------------

template <typename Call> void OptionStore::notify(Call call) {
    // Over a copy: an observer may remove itself or another while it is told, and one that
    // has gone is not told any more.
    const std::vector<OptionObserver*> told = observers_;
    for (OptionObserver* observer : told)
        if (std::find(observers_.begin(), observers_.end(), observer) != observers_.end())
            call(*observer);
}

bool OptionStore::mark(OptionSet set, int index) const {
    if (!inRange(index)) return false;
    return marks(set)[index - 1];
}

void OptionStore::setMark(OptionSet set, int index, bool on) {
    if (!inRange(index)) return;
    (set == OptionSet::Layout ? layout_ : behaviour_)[index - 1] = on;
    notify([&](OptionObserver& o) { o.optionMarked(set, index, on); });
}

// An index out of range reads as false and setMark then drops the write. change still returns the
// moded value: On gives true, though nothing is stored.
bool OptionStore::change(OptionSet set, int index, OptionMode mode) {
    const bool state = applyOptionMode(mark(set, index), mode);
    setMark(set, index, state);
    return state;
}

// optionMarked is sent before optionApplied, and both are sent even when the mark keeps its state.
void OptionStore::apply(OptionSet set, int index, OptionMode mode) {
    if (!inRange(index)) return;
    const bool state = change(set, index, mode);
    notify([&](OptionObserver& o) { o.optionApplied(set, index, state); });
}

// static_cast truncates toward zero, so 3.9 applies option 3, while 0.5 becomes 0 and is ignored.
void OptionStore::CheckLayout(double index, double mode) {
    apply(OptionSet::Layout, static_cast<int>(index), optionModeFrom(mode));
}

void OptionStore::CheckSetts(double index, double mode) {
    apply(OptionSet::Behaviour, static_cast<int>(index), optionModeFrom(mode));
}

void OptionStore::setReminders(bool on) {
    if (on == reminders_) return;
    reminders_ = on;
    notify([&](OptionObserver& o) { o.remindersChanged(on); });
}

void OptionStore::setSound(bool on) {
    if (on == sound_) return;
    sound_ = on;
    notify([&](OptionObserver& o) { o.soundChanged(on); });
}

void OptionStore::showSoundFile(std::string_view path) {
    notify([&](OptionObserver& o) { o.soundFileShown(path); });
}

// Null and duplicate pointers are not added, so each observer is told once per change.
void OptionStore::addObserver(OptionObserver* observer) {
    if (observer && std::find(observers_.begin(), observers_.end(), observer) == observers_.end())
        observers_.push_back(observer);
}

void OptionStore::removeObserver(OptionObserver* observer) {
    std::erase(observers_, observer);
}

// The observers stay registered; only the marks and the switches are reset.
void OptionStore::clearMarks() {
    layout_ = {};
    behaviour_ = {};
    reminders_ = false;
    sound_ = false;
}

} // namespace jx
