#pragma once

// Doubles of the desktop seams: file chooser, sound, free memory and the program's end.

#include "base/desktopservices.h"

#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace jx {

// Test double: answers from a script (empty: cancel) and records the titles, filters and
// starting names asked with.
class ScriptedFileChooser : public FileChooser {
public:
    std::deque<std::optional<std::string>> answers;
    std::vector<std::string> asked, filters, starts;
    std::optional<std::string> openFile(std::string_view title, std::string_view filter,
                                        std::string_view start) override {
        return next(title, filter, start);
    }
    std::optional<std::string> saveFile(std::string_view title, std::string_view filter,
                                        std::string_view start) override {
        return next(title, filter, start);
    }

private:
    std::optional<std::string> next(std::string_view title, std::string_view filter,
                                    std::string_view start) {
        asked.emplace_back(title);
        filters.emplace_back(filter);
        starts.emplace_back(start);
        if (answers.empty()) return std::nullopt;
        auto a = std::move(answers.front());
        answers.pop_front();
        return a;
    }
};

class RecordingSoundPlayer : public SoundPlayer {
public:
    std::vector<std::string> played;
    void play(std::string_view localPath) override { played.emplace_back(localPath); }
};

class FixedMemoryStatus : public MemoryStatus {
public:
    std::uint64_t bytes = 0;
    explicit FixedMemoryStatus(std::uint64_t b = 0) : bytes(b) {}
    std::uint64_t availablePhysical() const override { return bytes; }
};

class RecordingEnder : public ProgramEnder {
public:
    bool ended = false;
    int code = 0;
    void end(int c) override {
        if (!ended) code = c;
        ended = true;
    }
};

} // namespace jx
