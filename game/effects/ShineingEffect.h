// A shine highlight that sweeps across its element again and again: wait, glide from where it is to
// `right`, jump back to `Left`, and so on for as long as the element exists. On a user-interface
// element the local x is its anchored x.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

namespace trailtown {

class ShineingEffect : public engine::Component {
public:
    // Tunables: where the sweep starts over and ends, how long it glides and how long it waits first.
    float Left = 0;
    float right = 0;
    float timer = 0;
    float setdeley = 0;

    // Starts the first sweep.
    void Start() override;

    // The swept coordinate: the anchored x on an interface element, else the local x.
    float LocalX() const;
    void SetLocalX(float x);

    static void Reflect(engine::Reflector<ShineingEffect>& r);

private:
    static constexpr float JUMP_SECONDS = 0.001f;
    void Sweep();
    void JumpBack();
};

}  // namespace trailtown
