#pragma once

// Doubles of the toolkit-free service seams: scripted message boxes, fixed random numbers.

#include "base/services.h"

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace jx {

// Test double: answers from a script, records every box it was shown.
class ScriptedPrompter : public Prompter {
public:
    struct Shown {
        std::string title, text;
        int style;
    };
    std::deque<int> answers;                       // empty: OK / Yes / first button
    std::deque<std::optional<std::string>> inputs; // empty: cancel
    std::vector<Shown> shown;
    // Runs while a box is up, before it is answered: what else happens meanwhile.
    std::function<void(const Shown&)> whileShown;

    int message(std::string_view title, std::string_view text, int style) override {
        shown.push_back({std::string(title), std::string(text), style});
        if (whileShown) {
            const Shown now = shown.back(); // what runs may be shown boxes of its own here
            whileShown(now);
        }
        if (!answers.empty()) {
            const int a = answers.front();
            answers.pop_front();
            return a;
        }
        const int buttons = style & 7;
        return (buttons == StyleYesNo || buttons == StyleYesNoCancel) ? AnswerYes : AnswerOk;
    }
    std::optional<std::string> input(std::string_view prompt, std::string_view title,
                                     std::string_view) override {
        shown.push_back({std::string(title), std::string(prompt), -1});
        if (inputs.empty()) return std::nullopt;
        auto v = std::move(inputs.front());
        inputs.pop_front();
        return v;
    }
};

// Test double: repeats its values in turn (0 when empty).
class FixedRandom : public RandomSource {
public:
    std::vector<double> values;
    std::size_t next = 0;
    explicit FixedRandom(std::vector<double> v = {}) : values(std::move(v)) {}
    double uniform() override {
        if (values.empty()) return 0.0;
        const double v = values[next % values.size()];
        ++next;
        return v;
    }
};

} // namespace jx
