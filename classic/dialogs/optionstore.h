#pragma once

// The two option sets of the classic organiser: eight layout and eight behaviour options,
// their texts, new-document states and the flag bytes they travel in. Toolkit-free: the
// options window shows these marks, it does not own them.

#include <array>
#include <cstdint>
#include <string_view>

#include "classic/core/document_host.h"  // OptionMode

namespace jx {

enum class OptionSet { Layout, Behaviour };

// Layout options (list LAYOUT), 1-based as the rows are numbered.
enum LayoutOption : int {
    ShowMenus = 1, ShowAllButtons, ShowSettingsInMenus, ShowPreview, ShowCalculatorBar,
    ShowCalculatorHelp, ShowStatusBar, PermanentSearchBox
};
// Behaviour options (list SETTS).
enum BehaviourOption : int {
    ResizeColumns = 1, SortFoldersItems, AutomaticSearch, ReverseDate, RegisterFileType,
    AlwaysDetailList, StoreCutItemsInTrash, EmptyTrashOnExit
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

using OptionMarks = std::array<bool, 8>;  // element i - 1 is option i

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

// The marks themselves. Setting never applies anything: the options window applies the
// effect after it changed the mark.
class OptionStore {
public:
    bool mark(OptionSet set, int index) const;
    void setMark(OptionSet set, int index, bool on);
    // Returns the new state of the option.
    bool change(OptionSet set, int index, OptionMode mode);

    bool layout(int index) const { return mark(OptionSet::Layout, index); }
    bool behaviour(int index) const { return mark(OptionSet::Behaviour, index); }

    std::uint8_t layoutFlags() const { return encodeOptions(layout_); }
    std::uint8_t behaviourFlags() const { return encodeOptions(behaviour_); }
    const OptionMarks& marks(OptionSet set) const {
        return set == OptionSet::Layout ? layout_ : behaviour_;
    }

private:
    static bool valid(int index) { return index >= 1 && index <= 8; }
    OptionMarks layout_{};
    OptionMarks behaviour_{};
};

} // namespace jx
