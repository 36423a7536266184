/*
 * Maps eases to their names and back by scanning one constant table, so both directions agree as
 * long as each ease and each name appears in it once.
 */
#include "engine/tween/EaseName.h"

#include <array>
#include <utility>

namespace engine {
namespace {

// A new enumerator needs a row here and a larger size. A size above the row count would add a
// zeroed entry, Unset with an empty name, and "" would then parse as Unset.
constexpr std::array<std::pair<Ease, std::string_view>, 33> NAMES{{
    {Ease::Unset, "Unset"},
    {Ease::Linear, "Linear"},
    {Ease::InSine, "InSine"},
    {Ease::OutSine, "OutSine"},
    {Ease::InOutSine, "InOutSine"},
    {Ease::InQuad, "InQuad"},
    {Ease::OutQuad, "OutQuad"},
    {Ease::InOutQuad, "InOutQuad"},
    {Ease::InCubic, "InCubic"},
    {Ease::OutCubic, "OutCubic"},
    {Ease::InOutCubic, "InOutCubic"},
    {Ease::InQuart, "InQuart"},
    {Ease::OutQuart, "OutQuart"},
    {Ease::InOutQuart, "InOutQuart"},
    {Ease::InQuint, "InQuint"},
    {Ease::OutQuint, "OutQuint"},
    {Ease::InOutQuint, "InOutQuint"},
    {Ease::InExpo, "InExpo"},
    {Ease::OutExpo, "OutExpo"},
    {Ease::InOutExpo, "InOutExpo"},
    {Ease::InCirc, "InCirc"},
    {Ease::OutCirc, "OutCirc"},
    {Ease::InOutCirc, "InOutCirc"},
    {Ease::InElastic, "InElastic"},
    {Ease::OutElastic, "OutElastic"},
    {Ease::InOutElastic, "InOutElastic"},
    {Ease::InBack, "InBack"},
    {Ease::OutBack, "OutBack"},
    {Ease::InOutBack, "InOutBack"},
    {Ease::InBounce, "InBounce"},
    {Ease::OutBounce, "OutBounce"},
    {Ease::InOutBounce, "InOutBounce"},
    {Ease::INTERNAL_Custom, "INTERNAL_Custom"},
}};

}  // namespace

// The returned view points at a string literal, so it stays valid for the whole program.
std::string_view EaseName(Ease ease) {
    for (const auto& [value, name] : NAMES) {
        if (value == ease) return name;
    }
    return {};
}

std::optional<Ease> EaseFromName(std::string_view name) {
    for (const auto& [value, text] : NAMES) {
        if (text == name) return value;
    }
    // Nothing is trimmed or case-folded, so "outquad" ends here.
    return std::nullopt;
}

}  // namespace engine
