// Stored values read back as numbers (lives time stamps are decimal texts). Checked against a plain
// reference reading and against each other, so a wrong value is caught, not only a crash.
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "engine/text/Parse.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

// Runs each input through the four engine number readers and holds their answers against each
// other. ReferenceLong is a separate, plain reading that ParseLong must match exactly, refusals
// included; the long result then decides what ParseInt must give, and ParseFloat must agree with
// ParseDouble narrowed to float. Accepted longs and finite doubles are also written as text and
// parsed again, which must give the same number.
bool IsWhite(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// Trim, one optional sign, then decimal digits only.
std::optional<long long> ReferenceLong(std::string_view text) {
    while (!text.empty() && IsWhite(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsWhite(text.back()))
        text.remove_suffix(1);
    // std::from_chars takes a minus but no plus, so "+42" goes on as "42" while "-42" keeps its
    // sign.
    std::string digits;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        if (text.front() == '-') digits = "-";
        text.remove_prefix(1);
    }
    // Text that was only white space, or a sign with nothing after it, ends here.
    if (text.empty()) return std::nullopt;
    for (const char c : text)
        if (c < '0' || c > '9') return std::nullopt;
    digits += text;
    long long value = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // A value outside long long is refused, not clamped: 9223372036854775808 is one too large and
    // gives nullopt.
    if (ec != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return value;
}

// NaN never equals itself, so two NaNs are matched by hand; +0 and -0 count as equal.
bool SameDouble(double a, double b) {
    return std::isnan(a) ? std::isnan(b) : a == b;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = fuzz::Text(data, size);

    const std::optional<long long> asLong = engine::ParseLong(text);
    FUZZ_CHECK(asLong == ReferenceLong(text));
    const std::optional<int> asInt = engine::ParseInt(text);
    // 2147483648 is a valid long but one past the int range, so ParseInt must refuse it rather
    // than wrap.
    const bool fitsInt =
        asLong && *asLong >= std::numeric_limits<int>::min() && *asLong <= std::numeric_limits<int>::max();
    FUZZ_CHECK(asInt.has_value() == fitsInt);
    if (asInt) FUZZ_CHECK(*asInt == *asLong);
    if (asLong) FUZZ_CHECK(engine::ParseLong(std::to_string(*asLong)) == asLong);

    const std::optional<double> asDouble = engine::ParseDouble(text);
    const std::optional<float> asFloat = engine::ParseFloat(text);
    // Every whole number is also a number.
    if (asLong) FUZZ_CHECK(asDouble && *asDouble == static_cast<double>(*asLong));
    if (asFloat) {
        FUZZ_CHECK(asDouble.has_value());
        FUZZ_CHECK(
            SameDouble(static_cast<double>(*asFloat), static_cast<double>(static_cast<float>(*asDouble))));
    }
    // to_chars without a precision writes the shortest text that reads back to the same double, so
    // exact equality is the right test here. Infinities and NaN are left out.
    if (asDouble && std::isfinite(*asDouble)) {
        char buf[64];
        auto [end, ec] = std::to_chars(buf, buf + sizeof buf, *asDouble);
        FUZZ_CHECK(ec == std::errc());
        const std::optional<double> again = engine::ParseDouble(std::string_view(buf, end - buf));
        FUZZ_CHECK(again && *again == *asDouble);
    }
    return 0;
}
