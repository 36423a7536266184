// Text to numbers with the runtime's invariant-culture parse rules. Never throws: anything the
// runtime would reject (bad characters, empty text, overflow) gives nullopt, so stored values that
// may be garbage can be read safely.
#pragma once

#include <optional>
#include <string_view>

namespace engine {

// Optional surrounding whitespace, an optional '+' or '-', then decimal digits only:
// "  42 " -> 42, "-7" -> -7; "12a", "", "1.0", "- 7", "99999999999999999999" -> nullopt.
std::optional<int> ParseInt(std::string_view text);
std::optional<long long> ParseLong(std::string_view text);

// Also a '.' fraction, an exponent ("1e-3", "2E+5") and ',' group separators in the integer part
// ("1,234.5"); "NaN", "Infinity" and "-Infinity" as written. Too large -> nullopt; too small -> 0.
std::optional<double> ParseDouble(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);

}  // namespace engine
