// Text forms of TimeSpan: the fixed standard forms and the custom specifiers.
#include <string>

#include "engine/text/TimeSpan.h"

namespace engine {
namespace {

// One tick is 100 ns, so a second holds 10,000,000 ticks and anything below it fits in seven
// digits.
constexpr int FRACTION_DIGITS = 7;
// The longest duration is 10,675,199 days, an eight-digit count, so a longer run of 'd' is
// refused.
constexpr int MAX_DAY_DIGITS = 8;
// Indexed by FRACTION_DIGITS minus the digits wanted, so it must run from 10^0 to 10^7.
constexpr std::int64_t POWERS_OF_TEN[] = {1, 10, 100, 1'000, 10'000, 100'000, 1'000'000, 10'000'000};

// The parts every form prints; all non-negative, the sign kept apart.
struct Parts {
    bool negative;
    std::int64_t days;
    int hours;
    int minutes;
    int seconds;
    std::int64_t fraction;  // ticks below one second
};

// For -90 s the quotient is 0 days and the remainder -900,000,000 ticks; negated, that yields 1
// minute, 30 seconds and the negative flag.
Parts Split(std::int64_t ticks) {
    std::int64_t days = ticks / TimeSpan::TICKS_PER_DAY;
    std::int64_t time = ticks % TimeSpan::TICKS_PER_DAY;
    // Negating after the division matters: INT64_MIN has no positive counterpart, while its
    // quotient and remainder both negate without overflow.
    if (ticks < 0) {
        days = -days;
        time = -time;
    }
    return {ticks < 0,
            days,
            static_cast<int>(time / TimeSpan::TICKS_PER_HOUR % 24),
            static_cast<int>(time / TimeSpan::TICKS_PER_MINUTE % 60),
            static_cast<int>(time / TimeSpan::TICKS_PER_SECOND % 60),
            time % TimeSpan::TICKS_PER_SECOND};
}

// Pads but never cuts. The value must not be negative, since the minus sign would count as a digit
// and land behind the zeros.
void AppendPadded(std::string& out, std::int64_t value, std::size_t minDigits) {
    const std::string digits = std::to_string(value);
    if (digits.size() < minDigits) out.append(minDigits - digits.size(), '0');
    out += digits;
}

// The fraction cut to `digits` digits, with its trailing zeros dropped; nothing when all are zero.
void AppendTrimmedFraction(std::string& out, std::int64_t fraction, int digits) {
    std::int64_t value = fraction / POWERS_OF_TEN[FRACTION_DIGITS - digits];
    // The digit count shrinks along with the value so leading zeros survive: 0.05 s is 500,000
    // ticks at 7 digits, ends as 5 at 2 digits and prints "05". A zero fraction runs down to 0
    // digits.
    while (digits > 0 && value % 10 == 0) {
        value /= 10;
        --digits;
    }
    if (digits > 0) AppendPadded(out, value, static_cast<std::size_t>(digits));
}

std::string Constant(const Parts& p) {
    std::string out = p.negative ? "-" : "";
    if (p.days != 0) out += std::to_string(p.days) + ".";
    AppendPadded(out, p.hours, 2);
    out += ':';
    AppendPadded(out, p.minutes, 2);
    out += ':';
    AppendPadded(out, p.seconds, 2);
    // The fraction is all or nothing here: half a second prints ".5000000", a whole second prints
    // no point.
    if (p.fraction != 0) {
        out += '.';
        AppendPadded(out, p.fraction, FRACTION_DIGITS);
    }
    return out;
}

// Hours stay unpadded and the fraction is trimmed: 1 day 2 h 3 min 4.5 s gives "1:2:03:04.5".
std::string GeneralShort(const Parts& p) {
    std::string out = p.negative ? "-" : "";
    if (p.days != 0) out += std::to_string(p.days) + ":";
    out += std::to_string(p.hours) + ":";
    AppendPadded(out, p.minutes, 2);
    out += ':';
    AppendPadded(out, p.seconds, 2);
    if (p.fraction != 0) {
        out += '.';
        AppendTrimmedFraction(out, p.fraction, FRACTION_DIGITS);
    }
    return out;
}

// Prints each part even when zero, so the same duration gives "1:02:03:04.5000000".
std::string GeneralLong(const Parts& p) {
    std::string out = p.negative ? "-" : "";
    out += std::to_string(p.days) + ":";
    AppendPadded(out, p.hours, 2);
    out += ':';
    AppendPadded(out, p.minutes, 2);
    out += ':';
    AppendPadded(out, p.seconds, 2);
    out += '.';
    AppendPadded(out, p.fraction, FRACTION_DIGITS);
    return out;
}

// Needs i inside the format; the result is then at least 1, which keeps the custom loop moving.
std::size_t RunLength(std::string_view format, std::size_t i) {
    std::size_t end = i;
    while (end < format.size() && format[end] == format[i])
        ++end;
    return end - i;
}

// Bytes of the UTF-8 character starting at i, so an escaped non-ASCII character stays whole.
std::size_t CharLength(std::string_view format, std::size_t i) {
    std::size_t end = i + 1;
    // Continuation bytes have the bit form 10xxxxxx; the first byte that differs begins the next
    // character.
    while (end < format.size() && (static_cast<unsigned char>(format[end]) & 0xC0) == 0x80)
        ++end;
    return end - i;
}

// Appends the text between quotes (backslash escapes inside) and returns the bytes read, or 0 when the
// closing quote is missing.
std::size_t AppendQuoted(std::string& out, std::string_view format, std::size_t begin) {
    const char quote = format[begin];
    std::size_t i = begin + 1;
    while (i < format.size()) {
        const char ch = format[i++];
        // The count covers both quotes, so even an empty pair returns 2 and 0 stays free to mean
        // failure.
        if (ch == quote) return i - begin;
        if (ch == '\\') {
            if (i == format.size()) return 0;
            out += format[i++];
        } else {
            out += ch;
        }
    }
    return 0;
}

// On false, `out` may already hold part of the text, so the caller has to discard it. "hh\:mm" for
// 75 minutes gives "01:15".
bool AppendCustom(std::string& out, const Parts& p, std::string_view format) {
    std::size_t i = 0;
    while (i < format.size()) {
        const char ch = format[i];
        std::size_t length = RunLength(format, i);
        switch (ch) {
            case 'h':
            case 'm':
            case 's':
                if (length > 2) return false;
                AppendPadded(out, ch == 'h' ? p.hours : ch == 'm' ? p.minutes : p.seconds, length);
                break;
            case 'd':
                if (length > MAX_DAY_DIGITS) return false;
                AppendPadded(out, p.days, length);
                break;
            case 'f':
                if (length > FRACTION_DIGITS) return false;
                // Division truncates: 1.239 s with "ff" is 2,390,000 / 100,000 = 23. The length
                // check above keeps the unsigned subtraction from wrapping.
                AppendPadded(out, p.fraction / POWERS_OF_TEN[FRACTION_DIGITS - length], length);
                break;
            case 'F':
                if (length > FRACTION_DIGITS) return false;
                // Only the digits vanish when they are zero; an escaped point written before them
                // in the format still prints.
                AppendTrimmedFraction(out, p.fraction, static_cast<int>(length));
                break;
            case '\'':
            case '"':
                // Replaces the run length, which would take two adjacent quotes for one specifier
                // instead of an empty text.
                length = AppendQuoted(out, format, i);
                if (length == 0) return false;
                break;
            case '%':
                // "%h" is a lone "h"; a one-letter format alone would be read as a standard one.
                if (i + 1 == format.size() || format[i + 1] == '%') return false;
                // Passes on one character that is not '%', so the recursion goes one level deep.
                // Only that letter is consumed: "%hh" at 5 hours prints "55".
                if (!AppendCustom(out, p, format.substr(i + 1, 1))) return false;
                length = 2;
                break;
            case '\\':
                if (i + 1 == format.size()) return false;
                length = 1 + CharLength(format, i + 1);
                out.append(format.substr(i + 1, length - 1));
                break;
            default:
                return false;
        }
        i += length;
    }
    return true;
}

}  // namespace

std::string TimeSpan::ToString() const {
    return Constant(Split(ticks_));
}

std::optional<std::string> TimeSpan::TryToString(std::string_view format) const {
    const Parts parts = Split(ticks_);
    if (format.empty()) return Constant(parts);
    // Single characters are settled before the custom path, so "h" alone is invalid while "%h" and
    // "hh" work.
    if (format.size() == 1) {
        switch (format[0]) {
            case 'c':
            case 't':
            case 'T':
                return Constant(parts);
            case 'g':
                return GeneralShort(parts);
            case 'G':
                return GeneralLong(parts);
            default:
                return std::nullopt;
        }
    }
    std::string out;
    if (!AppendCustom(out, parts, format)) return std::nullopt;
    return out;
}

}  // namespace engine
