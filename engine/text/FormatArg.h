// One argument of Format: a number, bool, character, text or TimeSpan, held by value without
// allocating. Text is held as a view, so a FormatArg must not outlive the string it was made from.
#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/text/TimeSpan.h"

namespace engine {

template <class T>
concept FormatIntegral =
    std::integral<T> && !std::same_as<T, bool> && !std::same_as<T, char> && !std::same_as<T, wchar_t> &&
    !std::same_as<T, char8_t> && !std::same_as<T, char16_t> && !std::same_as<T, char32_t>;

struct FormatArg {
    enum class Kind { Int32, Int64, UInt32, UInt64, Float, Double, Bool, Char, String, TimeSpan };

    Kind kind = Kind::Int32;
    // Int*: the value; Bool: 0/1; Char: the byte; TimeSpan: its ticks.
    std::int64_t integer = 0;
    std::uint64_t unsignedInteger = 0;
    // Float keeps the float's exact value.
    double floating = 0.0;
    std::string_view text;

    template <FormatIntegral T>
    FormatArg(T value) {
        constexpr bool WIDE = sizeof(T) > 4;
        if constexpr (std::is_signed_v<T>) {
            kind = WIDE ? Kind::Int64 : Kind::Int32;
            integer = value;
        } else {
            kind = WIDE ? Kind::UInt64 : Kind::UInt32;
            unsignedInteger = value;
        }
    }
    FormatArg(bool value) : kind(Kind::Bool), integer(value ? 1 : 0) {}
    FormatArg(char value) : kind(Kind::Char), integer(value) {}
    FormatArg(float value) : kind(Kind::Float), floating(value) {}
    FormatArg(double value) : kind(Kind::Double), floating(value) {}
    // A null pointer reads as "".
    FormatArg(const char* value) : kind(Kind::String), text(value != nullptr ? value : "") {}
    FormatArg(std::string_view value) : kind(Kind::String), text(value) {}
    FormatArg(const std::string& value) : kind(Kind::String), text(value) {}
    FormatArg(TimeSpan value) : kind(Kind::TimeSpan), integer(value.Ticks()) {}
};

}  // namespace engine
