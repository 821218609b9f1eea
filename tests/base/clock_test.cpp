// The system clock's reading of the date, for every date the calendar shows.

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "base/services.h"

using namespace jx;

namespace {

// Local time is UTC here, so that a moment's seconds name one date everywhere.
class UtcClock : public ::testing::Test {
protected:
    void SetUp() override {
        if (const char* tz = std::getenv("TZ")) saved_ = tz;
        hadTz_ = std::getenv("TZ") != nullptr;
        setenv("TZ", "UTC", 1);
        tzset();
    }
    void TearDown() override {
        if (hadTz_)
            setenv("TZ", saved_.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    std::string saved_;
    bool hadTz_ = false;
};

struct Moment {
    std::time_t seconds;
    int millisecond;
    LocalTime expected;
};

} // namespace

TEST_F(UtcClock, EveryDateUpToTheCalendarsLastComesBackRight) {
    const Moment moments[] = {
        {0, 0, {1970, 1, 1, 0, 0, 0, 0}},
        {1037784600, 250, {2002, 11, 20, 9, 30, 0, 250}},
        // The last second a signed count of nanoseconds holds, and the day after it.
        {9223372036, 0, {2262, 4, 11, 23, 47, 16, 0}},
        {9223459200, 0, {2262, 4, 13, 0, 0, 0, 0}},
        {253402300799, 999, {9999, 12, 31, 23, 59, 59, 999}},
    };
    for (const Moment& m : moments) {
        const LocalTime t = localTimeAt(m.seconds, m.millisecond);
        SCOPED_TRACE(m.seconds);
        EXPECT_EQ(t.year, m.expected.year);
        EXPECT_EQ(t.month, m.expected.month);
        EXPECT_EQ(t.day, m.expected.day);
        EXPECT_EQ(t.hour, m.expected.hour);
        EXPECT_EQ(t.minute, m.expected.minute);
        EXPECT_EQ(t.second, m.expected.second);
        EXPECT_EQ(t.millisecond, m.expected.millisecond);
    }
}
