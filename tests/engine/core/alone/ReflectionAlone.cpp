/*
 * Holds Reflection.h to naming the three scene types at most, with no definition of them pulled
 * in.
 */
#include "engine/core/Reflection.h"
#include "tests/engine/core/alone/Completeness.h"

static_assert(!coretest::Complete<engine::GameObject>, "Reflection.h includes GameObject.h");
static_assert(!coretest::Complete<engine::Component>, "Reflection.h includes Component.h");
static_assert(!coretest::Complete<engine::Transform>, "Reflection.h includes Transform.h");
