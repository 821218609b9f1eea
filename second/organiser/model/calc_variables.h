#pragma once

// The calculator panel's 32 variables and the commands of its variables menu, without the
// widgets: the window passes the selected row, the input and result texts, and for Edit
// the input box's answer.

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace jx {

inline constexpr int CalcVarCount = 32;
using CalcVariables = std::array<std::string, CalcVarCount>;

enum CalcVarCommand {
    CalcVarEdit = 0,
    CalcVarSaveResult = 1,
    CalcVarSaveTerm = 2,
    CalcVarAddToTerm = 3,
    CalcVarUseAsTerm = 4,
    CalcVarClear = 5,
    CalcVarClearAll = 6,
};

// "0 : " for an empty variable 0, "12: 3.5" for variable 12 holding 3.5.
std::string variableRowText(int index, std::string_view value);

struct CalcVarOutcome {
    bool rowChanged = false;   // the selected row's text is to be written again
    bool listRebuilt = false;  // every row again, none selected
    bool inputChanged = false; // the input box takes the new input text
};

// row: the selected row (0..31), anything else is no selection. editAnswer: what the input
// box returned for Edit; nullopt (cancelled) leaves the variable as it was.
CalcVarOutcome runVariablesCommand(CalcVariables& CalcVar, int index, int row, std::string& input,
                                   std::string_view result,
                                   const std::optional<std::string>& editAnswer);

} // namespace jx
