/*
 * Collects draw commands through the same traversal the pointer pass uses, so drawing order and
 * hit order agree.
 */
#include "engine/ui/UiDrawPass.h"

#include "engine/ui/UiTraversal_internal.h"

namespace engine::ui {

void BuildUiDrawList(const World& world, UiDrawList& out, const TextMeasure& measure) {
    out.clear();
    detail::ForEachGraphic(world, &measure, [&out](const Graphic& g, const GraphicContext& context, bool) {
        if (context.alpha > 0) g.AppendDrawCommands(context, out);
    });
}

}  // namespace engine::ui
