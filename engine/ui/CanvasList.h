// The enabled canvases of a world, kept as they are enabled and disabled, so that the UI passes
// (the pointer every frame, drawing) need not search every object for them.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/World.h"

namespace engine::ui {

class Canvas;

class CanvasList : public EngineSystem {
public:
    void Add(Canvas* c);
    void Remove(Canvas* c);
    const std::vector<Canvas*>& Enabled() const { return enabled_; }

private:
    std::vector<Canvas*> enabled_;
};

}  // namespace engine::ui
