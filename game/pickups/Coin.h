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

    // Wiring.
    engine::Ref<engine::ParticleSystem> particlesPrefab;

    // Tunables.
    float rotateSpeed = 2;

    // State.
    bool pickedUp = false;
    engine::Vector3 initialScale{1, 1, 1};
    engine::Vector3 initialPosition;

    // Notes where and how large it starts, for Back().
    void Start() override;
    // Spins by the frame's time, faster and the other way once picked up.
    void Update() override;
    // A crowd walking through: the pick-up, its burst and PickedUpEvent (again for every crowd).
    void OnTriggerEnter(engine::Collider& other) override;
    // Back on the board, as at the start.
    void Back();

    static void Reflect(engine::Reflector<Coin>& r);
};

}  // namespace trailtown
