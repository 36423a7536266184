/*
 * Walks the UI hierarchy and hands each enabled graphic to a visitor together with its pixel rect,
 * scale and inherited alpha. ForEachGraphic takes the canvases from SortedCanvases and starts a
 * Walk at each root; Node then recurses, passing layout, alpha and pointer blocking down by value,
 * so siblings don't affect each other.
 */
#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasList.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/UiTraversal_internal.h"

namespace engine::ui::detail {
namespace {

struct Walk {
    const TextMeasure* measure;
    const GraphicVisitor& visit;
    float pixelsPerUnit;

    void Node(const Transform& t, const RectLayout& layout, float alpha, bool blocks) const {
        const GameObject& go = *t.gameObject;
        // Alpha multiplies down the tree: 0.5 on a parent and 0.5 on its child draw the child's
        // graphics at 0.25.
        alpha *= CanvasGroup::OwnAlpha(go);
        // Once an enabled group clears this it stays false for the whole subtree; no group further
        // down can set it again.
        for (CanvasGroup* g : go.GetComponents<CanvasGroup>())
            if (g->IsEnabled() && !g->blocksRaycasts) blocks = false;

        UiRect r = layout.CanvasRect();
        GraphicContext context;
        context.pixelRect = {r.x * pixelsPerUnit, r.y * pixelsPerUnit, r.width * pixelsPerUnit,
                             r.height * pixelsPerUnit};
        context.pixelsPerUnit = layout.scale * pixelsPerUnit;
        context.alpha = alpha;
        context.measure = measure;
        // Visited before the children, which puts a parent's graphics behind theirs.
        for (Graphic* g : go.GetComponents<Graphic>())
            if (g->IsEnabled()) visit(*g, context, blocks);

        // An inactive child cuts off its whole subtree, so checking its own flag is enough here.
        for (const Transform* child : t.Children())
            if (child->gameObject->ActiveSelf())
                Node(*child, RectLayout::Child(layout, *child), alpha, blocks);
    }
};

}  // namespace

std::vector<Canvas*> SortedCanvases(const World& world) {
    // The list kept by enabling and disabling: searching every object's components for canvases was
    // most of a headless frame, since the pointer pass asks every frame.
    const auto* list = world.FindSystem<CanvasList>();
    std::vector<Canvas*> canvases = list ? list->Enabled() : world.FindObjectsOfType<Canvas>();
    // Node descends without looking for canvases, so a nested canvas starting its own walk would
    // have its graphics visited twice.
    std::erase_if(canvases, [](const Canvas* c) { return !c->IsActiveAndEnabled() || !c->IsRoot(); });
    std::sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
        // std::sort doesn't keep equal elements in order; the creation order makes ties come out
        // the same every frame.
        return a->sortingOrder != b->sortingOrder ? a->sortingOrder < b->sortingOrder
                                                  : a->CreationOrder() < b->CreationOrder();
    });
    return canvases;
}

void ForEachGraphic(const World& world, const TextMeasure* measure, const GraphicVisitor& visit) {
    for (const Canvas* canvas : SortedCanvases(world)) {
        Walk walk{measure, visit, canvas->ScaleFactor()};
        walk.Node(*canvas->transform, canvas->RootLayout(), 1.0f, true);
    }
}

}  // namespace engine::ui::detail
