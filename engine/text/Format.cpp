/*
 * Expands composite format strings such as "{0,-8:F2}" with a list of arguments. FormatArgs copies
 * plain text and unescapes doubled braces, ParsePlaceholder takes each placeholder apart,
 * TryToString turns the argument into text by its kind, and AppendAligned pads it. Errors do not
 * stop the output: the first one is recorded with its position, and the offending text is copied
 * as it stands.
 */
#include "engine/text/Format.h"

#include <cstdint>

#include "engine/text/NumberFormat.h"

namespace engine {
namespace {

// Index and width stop growing here, as in the runtime; more digits make the placeholder malformed.
constexpr std::size_t NUMBER_LIMIT = 1'000'000;

struct Placeholder {
    std::size_t index = 0;
    // Zero when no width is given, which results in no padding.
    std::size_t width = 0;
    bool leftAlign = false;
    std::string format;   // with "{{" and "}}" already reduced to one brace
    std::size_t end = 0;  // one past the closing brace
};

bool IsDigit(int c) {
    return c >= '0' && c <= '9';
}

// Parses the placeholder whose '{' is at `begin`; nullopt when it is malformed.
std::optional<Placeholder> ParsePlaceholder(std::string_view format, std::size_t begin) {
    // Returns -1 past the end, so the parser can look one character ahead without checking bounds.
    auto at = [&](std::size_t i) -> int { return i < format.size() ? format[i] : -1; };
    auto skipSpaces = [&](std::size_t& i) {
        while (at(i) == ' ')
            ++i;
    };
    // The caller must have seen a digit at i, as the first character is consumed unchecked.
    // Reading stops once the value reaches NUMBER_LIMIT: "{10000000}" stops after seven digits,
    // and the eighth then fails the test for the closing brace.
    auto readNumber = [&](std::size_t& i, std::size_t& value) {
        do {
            value = value * 10 + static_cast<std::size_t>(format[i++] - '0');
        } while (IsDigit(at(i)) && value < NUMBER_LIMIT);
    };

    Placeholder item;
    std::size_t p = begin + 1;
    // The index must follow the brace directly, so "{ 0}" is malformed, while spaces after the
    // index are accepted.
    if (!IsDigit(at(p))) return std::nullopt;
    readNumber(p, item.index);
    skipSpaces(p);
    if (at(p) == ',') {
        ++p;
        skipSpaces(p);
        if (at(p) == '-') {
            item.leftAlign = true;
            ++p;
        }
        if (!IsDigit(at(p))) return std::nullopt;
        readNumber(p, item.width);
    }
    skipSpaces(p);
    if (at(p) == ':') {
        // Doubled braces are taken in pairs from the left, and the first single '}' ends the loop
        // without being consumed. "{0:0}}}" therefore has the format "0}" and closes at the third
        // brace. A single '{' or the end of the string makes it malformed.
        for (++p;; ++p) {
            const int ch = at(p);
            if (ch == -1) return std::nullopt;
            if (ch == '{') {
                if (at(p + 1) != '{') return std::nullopt;
                ++p;
            } else if (ch == '}') {
                if (at(p + 1) != '}') break;
                ++p;
            }
            item.format += static_cast<char>(ch);
        }
    }
    if (at(p) != '}') return std::nullopt;
    item.end = p + 1;
    return item;
}

// Width as the runtime counts it, in UTF-16 units: characters beyond the BMP count twice.
std::size_t DisplayLength(std::string_view text) {
    std::size_t length = 0;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // Continuation bytes are skipped, so a two-byte character counts once. A lead byte of 0xF0
        // or above starts a four-byte character and adds the second unit.
        if ((byte & 0xC0) != 0x80) ++length;
        if (byte >= 0xF0) ++length;
    }
    return length;
}

void AppendAligned(std::string& out, const std::string& text, const Placeholder& item) {
    const std::size_t length = DisplayLength(text);
    // The comparison keeps the unsigned subtraction from wrapping. Text longer than the width is
    // written whole, never cut.
    const std::size_t padding = item.width > length ? item.width - length : 0;
    if (!item.leftAlign) out.append(padding, ' ');
    out += text;
    if (item.leftAlign) out.append(padding, ' ');
}

// The end of a malformed placeholder: through its '}', or up to the next '{' if that comes first.
std::size_t MalformedEnd(std::string_view format, std::size_t begin) {
    const std::size_t close = format.find('}', begin + 1);
    const std::size_t open = format.find('{', begin + 1);
    // npos is the largest size_t, so a brace that is not found compares as last. In "{a {0}" this
    // returns the second '{', and the valid placeholder after the bad one is still expanded.
    if (open < close) return open;
    return close == std::string_view::npos ? format.size() : close + 1;
}

}  // namespace

FormatResult FormatArgs(std::string_view format, std::span<const FormatArg> args) {
    FormatResult result;
    std::string& out = result.text;
    auto fail = [&](FormatErrorCode code, std::size_t position) {
        // Later failures leave the recorded error alone, so the position is that of the first
        // problem in the string.
        if (result.error.code == FormatErrorCode::None) result.error = {code, position};
    };

    std::size_t pos = 0;
    while (pos < format.size()) {
        const char ch = format[pos];
        const bool doubled = pos + 1 < format.size() && format[pos + 1] == ch;
        if (ch == '}') {
            // A lone '}' is an error but is still written, the same as a doubled one.
            if (!doubled) fail(FormatErrorCode::UnmatchedBrace, pos);
            out += '}';
            pos += doubled ? 2 : 1;
            continue;
        }
        if (ch != '{') {
            out += ch;
            ++pos;
            continue;
        }
        if (doubled) {
            out += '{';
            pos += 2;
            continue;
        }

        const std::optional<Placeholder> item = ParsePlaceholder(format, pos);
        if (!item) {
            fail(FormatErrorCode::BadPlaceholder, pos);
            const std::size_t end = MalformedEnd(format, pos);
            out.append(format.substr(pos, end - pos));
            // MalformedEnd returns a position beyond pos, so the loop moves forward even on bad
            // input.
            pos = end;
            continue;
        }
        std::optional<std::string> text;
        if (item->index >= args.size()) {
            fail(FormatErrorCode::IndexOutOfRange, pos);
        } else {
            text = TryToString(args[item->index], item->format);
            if (!text) fail(FormatErrorCode::BadValueFormat, pos);
        }
        if (text) {
            AppendAligned(out, *text, *item);
        } else {
            // Without a value the placeholder is copied verbatim, including its braces, width and
            // format.
            out.append(format.substr(pos, item->end - pos));
        }
        pos = item->end;
    }
    return result;
}

std::string ToString(const FormatArg& value) {
    // A failed conversion becomes an empty string here; callers that need to tell the two apart
    // use TryToString.
    return TryToString(value, {}).value_or(std::string());
}

std::optional<std::string> TryToString(const FormatArg& value, std::string_view format) {
    using Kind = FormatArg::Kind;
    using text_detail::FormatFloating;
    using text_detail::FormatInteger;
    const auto magnitude = [](std::int64_t v) {
        // Negates in unsigned arithmetic, because -v overflows for the smallest int64. For -5, ~
        // gives 4 and adding 1 gives 5.
        return v < 0 ? ~static_cast<std::uint64_t>(v) + 1 : static_cast<std::uint64_t>(v);
    };
    switch (value.kind) {
        case Kind::Int32:
        case Kind::Int64:
            return FormatInteger(magnitude(value.integer), value.integer < 0,
                                 value.kind == Kind::Int32 ? 32 : 64, true, format);
        case Kind::UInt32:
        case Kind::UInt64:
            return FormatInteger(value.unsignedInteger, false, value.kind == Kind::UInt32 ? 32 : 64, false,
                                 format);
        case Kind::Float:
        case Kind::Double:
            return FormatFloating(value.floating, value.kind == Kind::Float, format);
        case Kind::Bool:
            // Bool, Char and String ignore the format, so a format given for them is not reported
            // as an error.
            return value.integer != 0 ? "True" : "False";
        case Kind::Char:
            // Gives exactly one byte, whatever the value.
            return std::string(1, static_cast<char>(value.integer));
        case Kind::String:
            return std::string(value.text);
        case Kind::TimeSpan:
            return TimeSpan(value.integer).TryToString(format);
    }
    return std::nullopt;
}

}  // namespace engine
