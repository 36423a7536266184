// Text: a label drawn inside its rect. fontSize is in canvas units (scaled with the canvas and the
// local scales, so labels bounce with their buttons). With bestFit the size shrinks from fontSize
// down to minFontSize until the label fits the rect. Labels do not catch the pointer unless
// raycastTarget is set, so HUD text never swallows a press meant for the board.
#pragma once

#include <string>

#include "engine/ui/Graphic.h"

namespace engine::ui {

class Text : public Graphic {
public:
    Text() { raycastTarget = false; }

    std::string text;
    float fontSize = 32;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool outline = false;
    Color outlineColor = Color::FromHex(0x1E2633);
    bool shadow = false;
    bool bestFit = false;
    float minFontSize = 10;

    void AppendDrawCommands(const GraphicContext& context, UiDrawList& out) const override;
    // The pixel size the label is drawn at in this context; 0 draws nothing.
    float PixelFontSize(const GraphicContext& context) const;

    static void Reflect(Reflector<Text>& r);
};

}  // namespace engine::ui
