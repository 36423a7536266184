/*
 * Puts Component.h first, so a complete GameObject or Transform here must have come in through it.
 */
#include "engine/core/Component.h"
#include "tests/engine/core/alone/Completeness.h"

static_assert(coretest::Complete<engine::Component>);
static_assert(!coretest::Complete<engine::GameObject>, "Component.h includes GameObject.h");
static_assert(!coretest::Complete<engine::Transform>, "Component.h includes Transform.h");
