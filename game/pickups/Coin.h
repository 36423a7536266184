// A coin on the board: it spins slowly until a crowd walks through it, then bobs, spins the other
// way eight times faster, shrinks away and leaves a burst; every pick-up is announced to the counter.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Reflection.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/math/Vector.h"

namespace engine {
class Collider;
}

namespace trailtown {

class Coin : public engine::Component {
public:
    static inline engine::Event<> PickedUpEvent;

    float rotateSpeed = 2;
    engine::Ref<engine::ParticleSystem> particlesPrefab;
    bool pickedUp = false;
    engine::Vector3 initialScale{1, 1, 1};
    engine::Vector3 initialPosition;

    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    // Back on the board, as at the start.
    void Back();

    static void Reflect(engine::Reflector<Coin>& r);
};

}  // namespace trailtown
