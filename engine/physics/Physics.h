// Physics: scene queries and global settings of the running world's physics.
#pragma once

#include <limits>

#include "engine/math/Vector.h"
#include "engine/physics/Ray.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class World;

enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

class Physics {
public:
    static constexpr float INFINITE_DISTANCE = std::numeric_limits<float>::infinity();

    // Nearest collider along the ray (triggers too, unless told otherwise); a collider containing the
    // origin is not reported. Transforms moved since the last step are seen.
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = INFINITE_DISTANCE,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Ray& ray, float maxDistance = INFINITE_DISTANCE,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit,
                        float maxDistance = INFINITE_DISTANCE,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // World gravity, (0, -9.81, 0) unless changed.
    static Vector3 Gravity();
    static void SetGravity(Vector3 g);
    // Whether queries hit triggers by default (true).
    static bool QueriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);
    static void SyncTransforms();
};

// While one lives, ray casts see the scene as it was at the first of them: the simulation is brought
// up to date once instead of before every cast. For many casts in a row with nothing moved between them,
// such as sampling a whole board; a transform or collider changed meanwhile is not seen until it ends.
class QueryBatch {
public:
    QueryBatch();
    ~QueryBatch();
    QueryBatch(const QueryBatch&) = delete;
    QueryBatch& operator=(const QueryBatch&) = delete;

private:
    World* world_;  // the world it was opened in, which outlives the scope
};

// Registers the physics components with the type registry (scene files, Instantiate).
void RegisterPhysicsTypes();

}  // namespace engine
