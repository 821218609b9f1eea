// CalcTerm on arbitrary terms and variable texts: it must return, without crashing or
// reading out of range, whatever it is given.
//
// Input: one byte of switches, one byte of variable count, then the term and up to 32
// variable texts separated by zero bytes.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "base/services.h"
#include "second/calc/calc.h"
#include "tests/support/services.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const std::uint8_t switches = data[0];
    const int count = static_cast<std::int8_t>(data[1]);
    std::vector<std::string> parts(1);
    for (std::size_t k = 2; k < size; ++k) {
        if (data[k] == 0 && parts.size() < 33)
            parts.emplace_back();
        else
            parts.back().push_back(static_cast<char>(data[k]));
    }
    const std::string term = parts.front();
    const std::vector<std::string> variables(parts.begin() + 1, parts.end());

    jx::FixedRandom random({0.0, 0.5, 0.999999});
    jx::CalcOptions options;
    options.engine = (switches & 4) != 0 ? jx::CalcEngine::Older : jx::CalcEngine::Current;
    options.errorTexts = (switches & 8) == 0;
    options.random = &random;
    const std::string result =
        jx::CalcTerm(term, switches & 1, switches & 2, variables, count, options);
    // Nothing grows much past the length bound.
    if (result.size() > 2 * (jx::kCalcMaxTermLength + term.size())) __builtin_trap();
    if ((switches & 16) != 0) (void)jx::CalcTerm(term, 0);
    return 0;
}
