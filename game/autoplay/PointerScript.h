// The bot's finger: a queue of pointer frames (taps, strokes, pauses) played one per frame. Between
// gestures the finger rests, lifted, where it last was.
#pragma once

#include <deque>
#include <functional>

#include "engine/input/Input.h"
#include "engine/math/Vector.h"
#include "game/autoplay/Stroke.h"

namespace trailtown::autoplay {

class PointerScript {
public:
    // Frames a stroke may hold still on a bridge button waiting for its tiles.
    static constexpr int BRIDGE_WAIT_FRAMES = 240;

    void Tap(engine::Vector2 pixel);
    // Press on the owner, one frame per drag position, release on the last; `shown(bridge)` tells when
    // the tiles a drag waits for are all out.
    void Draw(const Stroke& stroke, std::function<bool(int)> shown);
    void Idle(int frames);
    void Clear() { steps_.clear(); }
    bool Empty() const { return steps_.empty(); }
    bool Held() const { return held_; }
    engine::InputFrame Next(float deltaTime);

private:
    struct Step {
        engine::Vector2 pixel;
        bool pressed = false, held = false, released = false;
        std::function<bool()> holdUntil;  // the step repeats until this is true (or it runs out)
        int limit = 0;
        bool rests = false;  // keeps the finger where it is
    };
    std::deque<Step> steps_;
    engine::Vector2 rest_;
    bool held_ = false;
};

}  // namespace trailtown::autoplay
