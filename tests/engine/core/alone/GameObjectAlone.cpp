/*
 * Checks that GameObject.h compiles first in a file and still leaves Component and Transform
 * undefined.
 */
#include "engine/core/GameObject.h"
#include "tests/engine/core/alone/Completeness.h"

static_assert(coretest::Complete<engine::GameObject>);
static_assert(!coretest::Complete<engine::Component>, "GameObject.h includes Component.h");
static_assert(!coretest::Complete<engine::Transform>, "GameObject.h includes Transform.h");
