#pragma once

// Seams for the services that block or read the outside world. Toolkit-free: the core
// libraries call these, the program's root hands Qt implementations down, tests hand doubles in.

#include <chrono>
#include <ctime>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace jx {

// Message-box answers and styles as the desktop of origin numbers them.
enum Answer : int { AnswerOk = 1, AnswerCancel = 2, AnswerYes = 6, AnswerNo = 7 };
enum StyleBits : int {
    StyleOk = 0,
    StyleOkCancel = 1,
    StyleYesNoCancel = 3,
    StyleYesNo = 4,
    StyleStop = 16,
    StyleQuestion = 32,
    StyleWarning = 48,
    StyleInformation = 64
};

// The title a box gets when its text names none.
constexpr std::string_view ProgramTitle = "Jotterix";

class Prompter {
public:
    virtual ~Prompter() = default;
    // text: the box's lines joined by CR LF; style: buttons plus icon. Returns an Answer.
    virtual int message(std::string_view title, std::string_view text, int style) = 0;
    // nullopt when the user cancels.
    virtual std::optional<std::string> input(std::string_view prompt, std::string_view title,
                                             std::string_view defaultText) = 0;
};

struct LocalTime {
    int year = 2000, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0, millisecond = 0;
    double secondsSinceMidnight() const {
        return hour * 3600.0 + minute * 60.0 + second + millisecond / 1000.0;
    }
};

class Clock {
public:
    virtual ~Clock() = default;
    virtual LocalTime now() const = 0;
};

// The local date and time of a moment given as seconds since 1970 (UTC). Every date up to
// 9999-12-31 comes back right: the seconds are never widened to a finer unit.
inline LocalTime localTimeAt(std::time_t seconds, int millisecond) {
    std::tm tm{};
    localtime_r(&seconds, &tm);
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour,
            tm.tm_min,         tm.tm_sec,     millisecond};
}

class SystemClock : public Clock {
public:
    LocalTime now() const override {
        // std::chrono::system_clock counts nanoseconds in 64 bits and wraps after 2262.
        timespec ts{};
        clock_gettime(CLOCK_REALTIME, &ts);
        return localTimeAt(ts.tv_sec, static_cast<int>(ts.tv_nsec / 1000000));
    }
};

class FixedClock : public Clock {
public:
    LocalTime time;
    explicit FixedClock(LocalTime t = {}) : time(t) {}
    LocalTime now() const override { return time; }
};

// Uniform numbers in [0, 1).
class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual double uniform() = 0;
};

class SystemRandom : public RandomSource {
public:
    SystemRandom() : engine_(std::random_device{}()) {}
    double uniform() override { return dist_(engine_); }

private:
    std::mt19937_64 engine_;
    std::uniform_real_distribution<double> dist_{0.0, 1.0};
};

} // namespace jx
