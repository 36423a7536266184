/*
 * Ties each clip's name and loop flag to its render function; listing them renders nothing until a
 * caller invokes a pointer.
 */
#include "tools/soundgen/Recipes.h"

namespace soundgen {

std::span<const Recipe> Recipes() {
    // Static storage keeps the returned span valid after the call.
    static const Recipe recipes[] = {
        {"click", false, RenderClick}, {"win", false, RenderWin},       {"fail", false, RenderFail},
        {"horn", false, RenderHorn},   {"engine", true, RenderEngine},  {"footsteps", true, RenderFootsteps},
        {"paint", false, RenderPaint}, {"bridge", false, RenderBridge}, {"blast", false, RenderBlast},
        {"coin", false, RenderCoin},   {"pop", false, RenderPop},       {"music", true, RenderMusic},
    };
    return recipes;
}

}  // namespace soundgen
