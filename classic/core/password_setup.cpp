/*
 * Sets the notebook's password digest and e-mail block in RunState through the Code4 encoder, and
 * reads the e-mail back. The digest serves as the e-mail's key.
 */
#include "classic/core/password_setup.h"

#include "base/text.h"
#include "classic/core/scramble.h"

#include <algorithm>

namespace jx {

std::string storedEmail(const RunState& run) {
    if (run.EmailBlock().empty()) return {};
    const std::string plain = Code4Decode(run.EmailBlock(), run.PasswordDigest(), EmailLevel);
    // Trims the blank padding added at setup.
    return std::string(trimRightBlanks(plain));
}

bool storableSetupText(std::string_view text) {
    return std::none_of(text.begin(), text.end(), [](char ch) {
        const auto c = static_cast<unsigned char>(ch);
        return c < 32 || c == 127 || c == 255;
    });
}

PasswordSetupResult acceptPasswordSetup(std::string_view pw1, std::string_view pw2,
                                        std::string_view email, RunState& run, const Clock& clock,
                                        RandomSource& random) {
    if (pw1 != pw2) return PasswordSetupResult::EntriesDiffer;
    // The e-mail is cut to 40 characters and padded with blanks, so the padded text is what gets
    // checked; blanks pass storableSetupText.
    std::string padded(email.substr(0, kEmailLength));
    padded.resize(kEmailLength, ' ');
    if (!storableSetupText(padded)) return PasswordSetupResult::EmailRefused;
    const std::string_view password = pw1.substr(0, kPasswordLength);
    if (!storableSetupText(password)) return PasswordSetupResult::PasswordRefused;
    // The digest must be written first, because the e-mail block on the next line is keyed with
    // it.
    run.PasswordDigest() = Code4Encode(password, password, DigestLevel, clock, random);
    run.EmailBlock() = Code4Encode(padded, run.PasswordDigest(), EmailLevel, clock, random);
    return PasswordSetupResult::Accepted;
}

} // namespace jx
