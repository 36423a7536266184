/*
 * Converts between day numbers, YYYY-MM-DD text and YYYYMMDD keys, and works out today's number
 * from the clock. Text and keys both end in DayOf, which checks ranges and then converts the date
 * there and back to refuse days that do not exist. That test relies on DaysFromCivil and
 * CivilFromDays being exact inverses, so change them together.
 */
#include "game/daily/DailyDate.h"

#include <chrono>
#include <cstdio>

namespace trailtown::daily {

namespace {

// Days from 1970-01-01 of a proleptic Gregorian date, and back (eras of 400 years).
int DaysFromCivil(int y, int m, int d) {
    // Years are counted from March, which puts the leap day at the very end; January and February
    // belong to the year before.
    y -= m <= 2 ? 1 : 0;
    // The 399 makes the division round down for negative years: year -1 falls in era -1, not 0.
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yoe = y - era * 400;
    // Months count from March as 0, and 153 is the length of five months in a row from March. 1
    // May gives (153 * 2 + 2) / 5 = 61, the days of March and April.
    const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era of 400 years has 146097 days; 719468 moves day 0 from 0000-03-01 to 1970-01-01.
    return era * 146097 + doe - 719468;
}

struct Civil {
    int year, month, day;
};

Civil CivilFromDays(int z) {
    z += 719468;
    const int era = (z >= 0 ? z : z - 146096) / 146097;
    const int doe = z - era * 146097;
    // Takes out the leap days before dividing by 365. Without this the era's last day, 146096,
    // would give year 400 instead of 399.
    const int yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Undoes the month formula: day 61 gives 307 / 153 = 2, which is May, and the next line then
    // gives day 1.
    const int mp = (5 * doy + 2) / 153;
    const int d = doy - (153 * mp + 2) / 5 + 1;
    const int m = mp + (mp < 10 ? 3 : -9);
    return {yoe + era * 400 + (m <= 2 ? 1 : 0), m, d};
}

// Refuses signs, spaces and empty text. It does not check for overflow, so pass only short pieces,
// as ParseDate does with 2 or 4 characters.
bool Digits(std::string_view s, int& out) {
    out = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return false;
        out = out * 10 + (c - '0');
    }
    return !s.empty();
}

std::optional<int> DayOf(int y, int m, int d) {
    if (y < FIRST_YEAR || y > LAST_YEAR || m < 1 || m > 12 || d < 1 || d > 31) return std::nullopt;
    const int day = DaysFromCivil(y, m, d);
    const Civil back = CivilFromDays(day);
    // 2027-02-30 would land in March.
    if (back.month != m || back.day != d) return std::nullopt;
    return day;
}

}  // namespace

std::optional<int> ParseDate(std::string_view text, std::string* error) {
    auto fail = [&](std::string why) -> std::optional<int> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    int y = 0, m = 0, d = 0;
    // The length is tested first, which keeps the indexing and the substr calls within the text.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-' || !Digits(text.substr(0, 4), y) ||
        !Digits(text.substr(5, 2), m) || !Digits(text.substr(8, 2), d))
        return fail("'" + std::string(text) + "' is not a date of the form YYYY-MM-DD");
    // DayOf would refuse these years too; testing here gives the caller the more exact message.
    if (y < FIRST_YEAR || y > LAST_YEAR)
        return fail("'" + std::string(text) + "': the year must be from " + std::to_string(FIRST_YEAR) +
                    " to " + std::to_string(LAST_YEAR));
    std::optional<int> day = DayOf(y, m, d);
    if (!day) return fail("'" + std::string(text) + "' is no day of the calendar");
    return day;
}

std::string FormatDate(int day) {
    const Civil c = CivilFromDays(day);
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", c.year, c.month, c.day);
    return buf;
}

int DateKey(int day) {
    const Civil c = CivilFromDays(day);
    return c.year * 10000 + c.month * 100 + c.day;
}

std::optional<int> DayOfKey(long long key) {
    if (key < 0) return std::nullopt;
    // A year beyond LAST_YEAR becomes 0, which DayOf refuses, so a huge key cannot wrap to a valid
    // year when narrowed to int. 20270103 splits into 2027, 1 and 3.
    return DayOf(static_cast<int>(key / 10000 > LAST_YEAR ? 0 : key / 10000),
                 static_cast<int>(key / 100 % 100), static_cast<int>(key % 100));
}

int TodayUtc() {
    const std::int64_t seconds = UtcClock::now ? UtcClock::now()
                                               : std::chrono::duration_cast<std::chrono::seconds>(
                                                     std::chrono::system_clock::now().time_since_epoch())
                                                     .count();
    // Floor, not truncation: a second before 1970 is still the day before.
    return static_cast<int>(seconds >= 0 ? seconds / 86400 : (seconds - 86399) / 86400);
}

}  // namespace trailtown::daily
