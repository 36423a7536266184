/*
 * Registers the rect's four numbers by name, for reflected fields such as RawImage's uvRect.
 */
#include "engine/ui/UiRect.h"

#include "engine/core/Reflection.h"

namespace engine::ui {

void UiRect::Reflect(Reflector<UiRect>& r) {
    r.Field("x", &UiRect::x)
        .Field("y", &UiRect::y)
        .Field("width", &UiRect::width)
        .Field("height", &UiRect::height);
}

}  // namespace engine::ui
