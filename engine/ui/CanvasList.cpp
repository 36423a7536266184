/*
 * Keeps the enabled canvases in the order they were added, each at most once.
 */
#include "engine/ui/CanvasList.h"

#include <algorithm>

namespace engine::ui {

void CanvasList::Add(Canvas* c) {
    if (std::find(enabled_.begin(), enabled_.end(), c) == enabled_.end()) enabled_.push_back(c);
}

void CanvasList::Remove(Canvas* c) {
    std::erase(enabled_, c);
}

}  // namespace engine::ui
