// Custom numeric patterns: "0", "#", ".", "," (grouping, or /1000 before the point), "%", "‰",
// "E+0"-style exponents, quoted and backslash-escaped literals, and ";"-separated sections
// (positive;negative;zero). Internal to engine_text.
#pragma once

#include <string>
#include <string_view>

#include "engine/text/DecimalNumber.h"

namespace engine::text_detail {

// Never fails: characters with no meaning in a pattern are copied as they are.
std::string FormatCustom(DecimalNumber number, std::string_view pattern);

}  // namespace engine::text_detail
