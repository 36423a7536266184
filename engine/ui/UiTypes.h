// Registers the UI components with the type registry, so scene and template files can describe UI:
// Canvas, RectTransform (as "transform": {"type": "RectTransform", ...}), CanvasGroup, Graphic, Image,
// RawImage, Text, Button (targetGraphic as {"ref": "id"}), and the enums CanvasScaleMode, TextAnchor.
// Also registers the core types it builds on. Safe to call more than once.
#pragma once

namespace engine {
void RegisterUiTypes();
}
