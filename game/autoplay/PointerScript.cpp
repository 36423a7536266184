/*
 * Turns gestures into a queue of single-frame steps and plays one per call of Next. A gesture ends
 * with a release and an idle frame, so two queued in a row stay separate presses.
 */
#include "game/autoplay/PointerScript.h"

namespace trailtown::autoplay {

void PointerScript::Tap(engine::Vector2 pixel) {
    steps_.push_back({pixel, true, true, false, {}, 0});
    steps_.push_back({pixel, false, false, true, {}, 0});
    Idle(1);
}

void PointerScript::Draw(const Stroke& stroke, std::function<bool(int)> shown) {
    steps_.push_back({stroke.pressPixel, true, true, false, {}, 0});
    for (const StrokeFrame& f : stroke.drags) {
        Step step{f.pixel, false, true, false, {}, 0};
        if (f.waitForBridge >= 0 && shown) {
            int bridge = f.waitForBridge;
            // Captures by value because the step is played after this call has returned.
            step.holdUntil = [shown, bridge] { return shown(bridge); };
            step.limit = BRIDGE_WAIT_FRAMES;
        }
        steps_.push_back(step);
    }
    engine::Vector2 last = stroke.drags.empty() ? stroke.pressPixel : stroke.drags.back().pixel;
    steps_.push_back({last, false, false, true, {}, 0});
    Idle(1);
}

void PointerScript::Idle(int frames) {
    for (int i = 0; i < frames; ++i)
        steps_.push_back({{}, false, false, false, {}, 0, true});
}

engine::InputFrame PointerScript::Next(float deltaTime) {
    engine::InputFrame f;
    f.deltaTime = deltaTime;
    if (!steps_.empty()) {
        Step& step = steps_.front();
        // An idle step carries no pixel of its own, so the last real position stays.
        if (!step.rests) rest_ = step.pixel;
        f.pointerPressed = step.pressed;
        f.pointerHeld = step.held;
        f.pointerReleased = step.released;
        held_ = step.held;
        // The condition is asked after the frame is filled in, so a waiting step plays at least
        // once. The limit drops with each failed check, which gives at most 240 frames before the
        // stroke moves on.
        bool repeat = step.holdUntil && !step.holdUntil() && --step.limit > 0;
        if (repeat) {
            step.pressed = false;  // a held step repeated is no second press
        } else {
            steps_.pop_front();
        }
    } else {
        held_ = false;
    }
    f.pointerX = rest_.x;
    f.pointerY = rest_.y;
    return f;
}

}  // namespace trailtown::autoplay
