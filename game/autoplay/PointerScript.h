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

    // Press and release on a pixel, then one idle frame.
    void Tap(engine::Vector2 pixel);
    // Press on the owner, one frame per drag position, release on the last; `shown(bridge)` tells when
    // the tiles a drag waits for are all out.
    void Draw(const Stroke& stroke, std::function<bool(int)> shown);
    // Frames with the finger lifted where it is.
    void Idle(int frames);
    // Drops every step not yet played.
    void Clear() { steps_.clear(); }
    bool Empty() const { return steps_.empty(); }
    // The finger is down after the last frame played.
    bool Held() const { return held_; }
    // The input frame of the next step (a step waiting on a condition repeats); idle when none is left.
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
