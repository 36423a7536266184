// Shared fixture for the physics tests: a world stepped by hand one fixed step per frame, box
// builders for every kind of collider and body, and a component that records contact hooks.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace physicstest {

// Every hook any ContactLog received, as "receiver hook other".
inline std::vector<std::string>& Hooks() {
    static std::vector<std::string> hooks;
    return hooks;
}

class ContactLog : public engine::Component {
public:
    void OnTriggerEnter(engine::Collider& other) override {
        Hooks().push_back(gameObject->name + " trigger-enter " + other.gameObject->name);
    }
    void OnTriggerExit(engine::Collider& other) override {
        Hooks().push_back(gameObject->name + " trigger-exit " + other.gameObject->name);
    }
    void OnCollisionEnter(engine::Collision& c) override {
        Hooks().push_back(gameObject->name + " collision-enter " + c.collider->gameObject->name);
        last = c;
    }
    engine::Collision last;
};

// S static, D dynamic, K kinematic; the t forms are triggers.
enum class Kind { S, D, K, St, Dt, Kt };

inline const char* KindName(Kind k) {
    static const char* NAMES[] = {"S", "D", "K", "St", "Dt", "Kt"};
    return NAMES[static_cast<int>(k)];
}

class PhysicsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::RegisterPhysicsTypes();
        engine::RegisterCameraTypes();
        Hooks().clear();
        world_ = std::make_unique<engine::World>();
    }
    void TearDown() override { world_.reset(); }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            world_->Step(0.02f);
    }

    // A unit box (or `size`) at `position`; bodies have gravity off unless asked for.
    engine::GameObject* Box(const std::string& name, Kind kind, engine::Vector3 position,
                            engine::Vector3 size = {1, 1, 1}) {
        engine::GameObject* go = world_->CreateObject(name);
        go->transform->SetPosition(position);
        auto* box = go->AddComponent<engine::BoxCollider>();
        box->size = size;
        box->isTrigger = kind == Kind::St || kind == Kind::Dt || kind == Kind::Kt;
        if (kind != Kind::S && kind != Kind::St) {
            auto* rb = go->AddComponent<engine::Rigidbody>();
            rb->useGravity = false;
            rb->isKinematic = kind == Kind::K || kind == Kind::Kt;
        }
        go->AddComponent<ContactLog>();
        return go;
    }

    static std::vector<std::string> HooksOf(const std::string& receiver) {
        std::vector<std::string> out;
        for (const auto& h : Hooks())
            if (h.rfind(receiver + " ", 0) == 0) out.push_back(h);
        return out;
    }

    std::unique_ptr<engine::World> world_;
};

}  // namespace physicstest
