// Text formatting with the invariant-culture rules the game's texts were written against:
// composite formats ("{0}", "{1,-5}", "{0:0.00}", "{{"), default and formatted number text, bool text.
//
// Numbers: floats keep 7 significant digits and doubles 15 ("0.3333333", "1E-05", "1.5E+20"), and
// that rounding happens before any format, so 1.005f with "0.00" reads "1.01". Format strings round
// half away from zero (2.5 with "0" is "3"), unlike Mathf::Round. Formats: see NumberFormat.h,
// CustomNumberFormat.h and TimeSpan::TryToString. Strings, chars and bools ignore formats.
//
// Bad formats never throw: a placeholder that cannot be formatted is left in the text as written,
// and TryFormat tells what went wrong first.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/text/FormatArg.h"

namespace engine {

enum class FormatErrorCode {
    None,
    UnmatchedBrace,   // a lone '}'
    BadPlaceholder,   // "{", "{x}", "{0,}", "{0" ...
    IndexOutOfRange,  // "{2}" with two arguments
    BadValueFormat,   // a format the value rejects: "{0:D2}" of a float, "{0:mm:ss}" of a TimeSpan
};

struct FormatError {
    FormatErrorCode code = FormatErrorCode::None;
    std::size_t position = 0;  // byte offset of the offending brace in the format
};

struct FormatResult {
    std::string text;
    FormatError error;  // the first problem; None when every placeholder was formatted

    bool Ok() const { return error.code == FormatErrorCode::None; }
};

FormatResult FormatArgs(std::string_view format, std::span<const FormatArg> args);

template <class... Args>
FormatResult TryFormat(std::string_view format, const Args&... args) {
    const std::array<FormatArg, sizeof...(Args)> list{FormatArg(args)...};
    return FormatArgs(format, list);
}

template <class... Args>
std::string Format(std::string_view format, const Args&... args) {
    return TryFormat(format, args...).text;
}

// What "{0}" prints: "5", "0.1", "True", "00:01:30".
std::string ToString(const FormatArg& value);
// What "{0:format}" prints, or nullopt when the value rejects the format.
std::optional<std::string> TryToString(const FormatArg& value, std::string_view format);

}  // namespace engine
