// Character joints as Bullet cone-twist constraints.
#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/PhysicsWorld_internal.h"

namespace engine::physics_detail {
namespace {

// Turns a limit in degrees into radians for Bullet. The sign is dropped, more than 180 is capped
// and a non-finite value counts as 0, so -200 becomes 200, then 180, then about 3.14.
float Span(float degrees) {
    return std::clamp(std::isfinite(degrees) ? std::fabs(degrees) : 0.0f, 0.0f, 180.0f) * Mathf::DEG2RAD;
}

// The joint frame in world space: x along the twist axis, y along the swing axis.
btTransform JointFrame(const CharacterJoint& j) {
    Vector3 x = j.axis.Normalized();
    if (x == Vector3{}) x = Vector3::Right();
    // Removes the part of the swing axis that lies along x, leaving the two perpendicular: x (1,
    // 0, 0) with swing (1, 1, 0) gives (0, 1, 0). Parallel axes leave zero, and a perpendicular is
    // then built from Up, or from Right when x is nearly vertical.
    Vector3 y = j.swingAxis - x * Vector3::Dot(j.swingAxis, x);
    y = y.Normalized();
    if (y == Vector3{})
        y = std::fabs(x.y) < 0.9f ? Vector3::Cross(Vector3::Cross(x, Vector3::Up()), x).Normalized()
                                  : Vector3::Cross(Vector3::Cross(x, Vector3::Right()), x).Normalized();
    Vector3 z = Vector3::Cross(x, y);
    // The constructor reads row by row, so this puts x, y and z in the columns and the matrix maps
    // joint space to the object's local space.
    btMatrix3x3 local(x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z);
    btMatrix3x3 rotation = btMatrix3x3(ToBt(j.transform->GetRotation())) * local;
    return btTransform(rotation, ToBt(j.transform->TransformPoint(j.anchor)));
}

void CleanPairsOf(btRigidBody& body, btBroadphaseInterface& broadphase, btDispatcher& dispatcher) {
    if (btBroadphaseProxy* p = body.getBroadphaseHandle())
        broadphase.getOverlappingPairCache()->cleanProxyFromPairs(p, &dispatcher);
}

}  // namespace

void Impl::SyncJoint(JointRecord& j) {
    CharacterJoint& cj = *j.joint;
    Rigidbody* own = cj.GetComponent<Rigidbody>();
    Rigidbody* other = cj.connectedBody.Get();
    const char* problem = nullptr;
    if (!own)
        problem = "needs a Rigidbody on its own object";
    else if (!other)
        problem = "has no connected body";
    else if (other == own)
        problem = "is connected to its own body";
    if (problem) {
        DropConstraint(j);
        // Logged when the problem changes, not at each sync; a joint that recovers clears the mark
        // and can report again.
        if (problem != j.reportedProblem) Log::Error(Describe(cj) + " " + problem + "; it joins nothing.");
        j.reportedProblem = problem;
        return;
    }
    j.reportedProblem = nullptr;
    BodyRecord* a = Access::Record(*own);
    BodyRecord* b = Access::Record(*other);
    if (!a || !b || !a->body || !b->body) {
        DropConstraint(j);  // one side inactive or disabled: nothing to join until it returns
        return;
    }
    JointSettings want{own,
                       other,
                       cj.enableCollision,
                       Span(cj.swing1Limit),
                       Span(cj.swing2Limit),
                       Span(std::max(std::fabs(cj.lowTwistLimit), std::fabs(cj.highTwistLimit)))};
    if (j.constraint && j.a == a && j.b == b && j.applied == want) return;
    DropConstraint(j);
    // The frames are taken from the poses at the first join of these two bodies and kept when the
    // constraint is rebuilt. A changed limit or a body that was away for a while therefore does
    // not turn the current pose into the new rest pose.
    if (j.framesFor[0] != own->GetInstanceID() || j.framesFor[1] != other->GetInstanceID()) {
        btTransform frame = JointFrame(cj);
        j.frameA = a->body->getWorldTransform().inverse() * frame;
        j.frameB = b->body->getWorldTransform().inverse() * frame;
        j.framesFor[0] = own->GetInstanceID();
        j.framesFor[1] = other->GetInstanceID();
    }
    j.constraint = std::make_unique<btConeTwistConstraint>(*a->body, *b->body, j.frameA, j.frameB);
    // Bullet's twist span is symmetric: the wider of the two twist limits is used.
    j.constraint->setLimit(want.swing1, want.swing2, want.twist);
    world.addConstraint(j.constraint.get(), !want.enableCollision);
    // Cached contacts between the two would outlive a change of their collide-with setting.
    CleanPairsOf(*a->body, broadphase, dispatcher);
    j.a = a;
    j.b = b;
    j.applied = want;
}

// Needs both bodies still alive, because the constraint refers to them. The frames in the record
// stay for the next join.
void Impl::DropConstraint(JointRecord& j) {
    if (!j.constraint) return;
    world.removeConstraint(j.constraint.get());
    if (j.a && j.a->body) CleanPairsOf(*j.a->body, broadphase, dispatcher);
    j.constraint.reset();
    j.a = j.b = nullptr;
}

}  // namespace engine::physics_detail
