// Deep copy of an object tree through the type registry (what Instantiate does).
#pragma once

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

class ObjectCloner {
public:
    // Copies root and its descendants (root first, parents before children), off-scene. Fields of every
    // registered component are copied; references into the tree point into the copy, others are kept.
    static std::vector<std::unique_ptr<GameObject>> CloneTree(const GameObject& root);
};

}  // namespace engine
