/*
 * Checks that World.h defines World by itself, and that including it alone gives no access to
 * members of GameObject, Component or Transform.
 */
#include "engine/core/World.h"
#include "tests/engine/core/alone/Completeness.h"

static_assert(coretest::Complete<engine::World>);
static_assert(!coretest::Complete<engine::GameObject>, "World.h includes GameObject.h");
static_assert(!coretest::Complete<engine::Component>, "World.h includes Component.h");
static_assert(!coretest::Complete<engine::Transform>, "World.h includes Transform.h");
