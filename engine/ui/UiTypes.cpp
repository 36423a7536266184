/*
 * Fills the type registry with the UI's enums and components under the names that scene and
 * template files use. The core types go in first, then the enums, then the components, with
 * Graphic ahead of the types built on it.
 */
#include "engine/ui/UiTypes.h"

#include "engine/core/CoreTypes.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

void RegisterUiTypes() {
    using namespace engine::ui;
    RegisterCoreTypes();
    Registry::RegisterEnum<CanvasScaleMode>(
        "CanvasScaleMode", {{"ConstantPixelSize", 0}, {"ScaleWithScreenSize", 1}, {"Expand", 2}});
    // The numbers matter beyond the files: the renderer splits an alignment into column (value %
    // 3) and row (value / 3), so the row-by-row order has to stay.
    Registry::RegisterEnum<TextAnchor>("TextAnchor", {{"UpperLeft", 0},
                                                      {"UpperCenter", 1},
                                                      {"UpperRight", 2},
                                                      {"MiddleLeft", 3},
                                                      {"MiddleCenter", 4},
                                                      {"MiddleRight", 5},
                                                      {"LowerLeft", 6},
                                                      {"LowerCenter", 7},
                                                      {"LowerRight", 8}});
    // Files refer to these strings, so renaming one breaks the files that use it.
    Registry::RegisterComponent<RectTransform, Transform>("RectTransform");
    Registry::RegisterComponent<Canvas>("Canvas");
    Registry::RegisterComponent<CanvasGroup>("CanvasGroup");
    // Precedes Image, RawImage and Text, which name it as their base.
    Registry::RegisterComponent<Graphic>("Graphic");
    Registry::RegisterComponent<Image, Graphic>("Image");
    Registry::RegisterComponent<RawImage, Graphic>("RawImage");
    Registry::RegisterComponent<Text, Graphic>("Text");
    Registry::RegisterComponent<Button>("Button");
}

}  // namespace engine
