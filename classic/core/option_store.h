#pragma once

// The two option sets of the classic organiser, eight layout and eight behaviour options,
// with the reminder switches that travel in the same settings block of the notebook. The
// open notebook's session owns the one store; the windows show its marks and carry out
// the options' effects as its observers. Toolkit-free.

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace jx {

enum class OptionSet { Layout, Behaviour };

// How `CheckLayout` and `CheckSetts` treat option i: keep its mark, off, on, toggle.
enum class OptionMode : int { Keep = 0, Off = 1, On = 2, Toggle = 3 };

// Layout options (list LAYOUT), 1-based as the rows are numbered.
enum LayoutOption : int {
    ShowMenus = 1,
    ShowAllButtons,
    ShowSettingsInMenus,
    ShowPreview,
    ShowCalculatorBar,
    ShowCalculatorHelp,
    ShowStatusBar,
    PermanentSearchBox
};
// Behaviour options (list SETTS).
enum BehaviourOption : int {
    ResizeColumns = 1,
    SortFoldersItems,
    AutomaticSearch,
    ReverseDate,
    RegisterFileType,
    AlwaysDetailList,
    StoreCutItemsInTrash,
    EmptyTrashOnExit
};

// Callers pass numbers (the mode is a single-precision value where it comes from); any value
// other than 1, 2 and 3 acts as 0, apply the current mark.
OptionMode optionModeFrom(double mode);
// The state after applying mode to the current mark.
bool applyOptionMode(bool current, OptionMode mode);

// Option i (1..8) travels as bit value 2^(8 - i).
constexpr std::uint8_t optionBitValue(int index) {
    return static_cast<std::uint8_t>(1u << (8 - index));
}

using OptionMarks = std::array<bool, 8>; // element i - 1 is option i

std::uint8_t encodeOptions(const OptionMarks& marks);
OptionMarks decodeOptions(std::uint8_t flags);

// Built-in row texts (the language sections "[OMLayout]" and "[OMSettings]" replace them).
std::string_view builtInOptionText(OptionSet set, int index);
// States of a new document.
bool newDocumentOption(OptionSet set, int index);
OptionMarks newDocumentOptions(OptionSet set);

// Rows that show their picture: layout 8; behaviour 3, 4, 7, 8. Returns 0 for none,
// else the picture number (layout i: i; behaviour i: i + 8).
int optionPicture(OptionSet set, int index);

// Told of every change of the store, in the order the observers were added.
class OptionObserver {
public:
    virtual ~OptionObserver() = default;
    // The mark of option index was written (by a change or alone).
    virtual void optionMarked(OptionSet, int /*index*/, bool /*on*/) {}
    // `CheckLayout` or `CheckSetts` ran: the option takes effect in full with this state,
    // whether or not the mark changed.
    virtual void optionApplied(OptionSet, int /*index*/, bool /*on*/) {}
    // `REMINDTERMIN` and `SOUNDTERMIN` changed state.
    virtual void remindersChanged(bool /*on*/) {}
    virtual void soundChanged(bool /*on*/) {}
    // The reminder sound path to show (`SNDNAME`).
    virtual void soundFileShown(std::string_view /*path*/) {}
};

class OptionStore {
public:
    OptionStore() = default;
    OptionStore(const OptionStore&) = delete;
    OptionStore& operator=(const OptionStore&) = delete;

    bool mark(OptionSet set, int index) const;
    bool layout(int index) const { return mark(OptionSet::Layout, index); }
    bool behaviour(int index) const { return mark(OptionSet::Behaviour, index); }
    const OptionMarks& marks(OptionSet set) const {
        return set == OptionSet::Layout ? layout_ : behaviour_;
    }
    std::uint8_t layoutFlags() const { return encodeOptions(layout_); }
    std::uint8_t behaviourFlags() const { return encodeOptions(behaviour_); }

    // Writes a mark alone, without the option's effect (the file-type state found at start).
    // Rows outside 1..8 are never written.
    void setMark(OptionSet set, int index, bool on);
    // Sets the mark as mode asks, without the effect. Returns the new state.
    bool change(OptionSet set, int index, OptionMode mode);

    // Set option index (1..8) as mode asks and let it take effect at once, as a change by the
    // user does. The number forms take the single-precision values callers pass.
    void CheckLayout(int index, OptionMode mode) { apply(OptionSet::Layout, index, mode); }
    void CheckSetts(int index, OptionMode mode) { apply(OptionSet::Behaviour, index, mode); }
    void CheckLayout(double index, double mode);
    void CheckSetts(double index, double mode);

    // `REMINDTERMIN` and `SOUNDTERMIN`: setting a different state tells the observers, as a
    // click on the box does; setting the same state does nothing.
    bool reminders() const { return reminders_; }
    void setReminders(bool on);
    bool sound() const { return sound_; }
    void setSound(bool on);
    void showSoundFile(std::string_view path);

    // Back to a new store's marks, telling no observer.
    void clearMarks();

    // Observers must outlive the store or remove themselves first.
    void addObserver(OptionObserver* observer);
    void removeObserver(OptionObserver* observer);

private:
    void apply(OptionSet set, int index, OptionMode mode);
    template <typename Call> void notify(Call call);

    OptionMarks layout_{};
    OptionMarks behaviour_{};
    bool reminders_ = false;
    bool sound_ = false;
    std::vector<OptionObserver*> observers_;
};

} // namespace jx
