/*
 * Checks how calculator variable rows are formatted and what each variable command does. Every
 * table case starts from a fresh variable set with slot 3 holding "old", the input "2*3" and the
 * result "6". It runs one command on one row, then checks slot 3, the input and the reported
 * change flags. A last check fills every slot and clears them all at once.
 */
#include "second/organiser/model/calc_variables.h"

#include <gtest/gtest.h>

namespace jx {
namespace {

TEST(CalcVariables, RowTexts) {
    // Indexes below 10 get a space before the colon, so "0 : " and "12: " are the same width.
    EXPECT_EQ(variableRowText(0, ""), "0 : ");
    EXPECT_EQ(variableRowText(3, ""), "3 : ");
    EXPECT_EQ(variableRowText(12, "3.5"), "12: 3.5");
    EXPECT_EQ(variableRowText(31, ""), "31: ");
}

TEST(CalcVariables, Commands) {
    struct Case {
        const char* label;
        int index, row;
        // std::nullopt stands for a cancelled edit, and slot 3 then stays unchanged.
        std::optional<std::string> answer;
        const char* variable; // variable 3 afterwards
        const char* input;    // the input afterwards
        bool rowChanged, inputChanged;
    } cases[] = {
        {"edit", CalcVarEdit, 3, "10", "10", "2*3", true, false},
        {"edit cancelled", CalcVarEdit, 3, std::nullopt, "old", "2*3", false, false},
        {"edit to empty", CalcVarEdit, 3, "", "", "2*3", true, false},
        {"save result", CalcVarSaveResult, 3, {}, "6", "2*3", true, false},
        {"save term", CalcVarSaveTerm, 3, {}, "2*3", "2*3", true, false},
        {"add to term", CalcVarAddToTerm, 3, {}, "old", "2*3 old", false, true},
        {"use as term", CalcVarUseAsTerm, 3, {}, "old", "old", false, true},
        {"clear", CalcVarClear, 3, {}, "", "2*3", true, false},
        {"no row", CalcVarClear, -1, {}, "old", "2*3", false, false},
        {"row past the list", CalcVarClear, 32, {}, "old", "2*3", false, false},
        {"unknown command", 7, 3, {}, "old", "2*3", false, false},
        {"clear all without a row", CalcVarClearAll, -1, {}, "old", "2*3", false, false},
    };
    for (const Case& c : cases) {
        // Each case gets a new set of variables, so one command's changes cannot reach the next
        // case.
        CalcVariables vars;
        vars[3] = "old";
        std::string input = "2*3";
        const CalcVarOutcome out = runVariablesCommand(vars, c.index, c.row, input, "6", c.answer);
        EXPECT_EQ(vars[3], c.variable) << c.label;
        EXPECT_EQ(input, c.input) << c.label;
        EXPECT_EQ(out.rowChanged, c.rowChanged) << c.label;
        EXPECT_EQ(out.inputChanged, c.inputChanged) << c.label;
    }
    CalcVariables vars;
    vars.fill("x");
    std::string input;
    EXPECT_TRUE(runVariablesCommand(vars, CalcVarClearAll, 0, input, "", {}).listRebuilt);
    for (const std::string& v : vars)
        EXPECT_EQ(v, "");
}

} // namespace
} // namespace jx
