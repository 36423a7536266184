/*
 * Adds the joint to the current PhysicsWorld on enable; disabling and destruction both remove it
 * from system_, if that is set.
 */
#include "engine/physics/CharacterJoint.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

CharacterJoint::~CharacterJoint() {
    if (system_) system_->RemoveJoint(*this);
}

void CharacterJoint::OnEnable() {
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->AddJoint(*this);
}

void CharacterJoint::OnDisable() {
    if (system_) system_->RemoveJoint(*this);
}

}  // namespace engine
