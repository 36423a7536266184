// The one walk both UI passes share, so what is drawn on top is exactly what the pointer hits first.
#pragma once

#include <functional>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/UiDrawList.h"

namespace engine {
class World;
}

namespace engine::ui {

class Canvas;

namespace detail {

// Active, enabled root canvases, back to front: by sortingOrder, ties in creation order.
std::vector<Canvas*> SortedCanvases(const World& world);

// Every enabled graphic on an active object under those canvases, back to front: canvas by canvas,
// then depth first with an object before its children and later siblings above earlier ones.
// blocksRaycasts is false when a CanvasGroup above lets the pointer through.
using GraphicVisitor = std::function<void(const Graphic&, const GraphicContext&, bool blocksRaycasts)>;
void ForEachGraphic(const World& world, const TextMeasure* measure, const GraphicVisitor& visit);

}  // namespace detail
}  // namespace engine::ui
