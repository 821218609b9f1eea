#pragma once

// Doubles of the desktop seams: file chooser, sound, free memory, the desktop's entries and
// the program's end.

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

// Writes nothing into the desktop's folders; records each request as one line, such as
// "autostart /home/ann/a.jtx", "no autostart /HOME/ANN/A.JTX", "no autostarts",
// "file type /usr/bin/jotterix" and "no file type".
class RecordingDesktopEntries : public DesktopEntries {
public:
    std::vector<std::string> calls;
    bool writeAutostart(std::string_view, std::string_view documentPath,
                        std::string_view) override {
        calls.push_back("autostart " + std::string(documentPath));
        return true;
    }
    bool removeAutostart(std::string_view documentKey) override {
        calls.push_back("no autostart " + std::string(documentKey));
        return true;
    }
    int removeAllAutostarts() override {
        calls.emplace_back("no autostarts");
        return 0;
    }
    bool writeFileType(std::string_view programPath) override {
        calls.push_back("file type " + std::string(programPath));
        return true;
    }
    bool removeFileType() override {
        calls.emplace_back("no file type");
        return true;
    }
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
