/*
 * Checks that Transform.h defines Transform while GameObject stays an incomplete type.
 */
#include "engine/core/Transform.h"
#include "tests/engine/core/alone/Completeness.h"

static_assert(coretest::Complete<engine::Transform>);
static_assert(!coretest::Complete<engine::GameObject>, "Transform.h includes GameObject.h");
