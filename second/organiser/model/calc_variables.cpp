/*
 * Formats the variable list's rows and carries out the variables menu's commands on the 32
 * variables and the input text. It reports in a CalcVarOutcome which parts the window must write
 * again.
 */
#include "second/organiser/model/calc_variables.h"

namespace jx {

std::string variableRowText(int index, std::string_view value) {
    std::string s = std::to_string(index);
    // A one-digit index gets a blank so the colons line up: "5 : x", "12: x".
    if (s.size() < 2) s += ' ';
    s += ": ";
    s += value;
    return s;
}

CalcVarOutcome runVariablesCommand(CalcVariables& CalcVar, int index, int row, std::string& input,
                                   std::string_view result,
                                   const std::optional<std::string>& editAnswer) {
    CalcVarOutcome out;
    // Without a selected row no command changes anything, Clear all included.
    if (row < 0 || row >= CalcVarCount || index < CalcVarEdit || index > CalcVarClearAll)
        return out;
    std::string& var = CalcVar[row];
    switch (index) {
    case CalcVarEdit:
        if (!editAnswer) return out;
        var = *editAnswer;
        out.rowChanged = true;
        break;
    case CalcVarSaveResult:
        var = std::string(result);
        out.rowChanged = true;
        break;
    case CalcVarSaveTerm:
        var = input;
        out.rowChanged = true;
        break;
    case CalcVarAddToTerm:
        // The blank is added even when the input is empty, so "" becomes " 3.5".
        input += ' ';
        input += var;
        out.inputChanged = true;
        break;
    case CalcVarUseAsTerm:
        input = var;
        out.inputChanged = true;
        break;
    case CalcVarClear:
        var.clear();
        out.rowChanged = true;
        break;
    case CalcVarClearAll:
        // The row only has to be valid; every variable is cleared whichever row is selected.
        for (std::string& v : CalcVar)
            v.clear();
        out.listRebuilt = true;
        break;
    }
    return out;
}

} // namespace jx
