// Ease names as scene data writes them ("OutQuad"), both ways.
#pragma once

#include <optional>
#include <string_view>

#include "engine/tween/Ease.h"

namespace engine {

// The enumerator's own name; "" for a value outside the enumeration.
std::string_view EaseName(Ease ease);
// Exact, case-sensitive match of an enumerator name; nullopt for anything else.
std::optional<Ease> EaseFromName(std::string_view name);

}  // namespace engine
