// The board's hint button (the lightbulb). A press shows one crowd's winning trail from the solver as
// a ghost to trace, the hardest crowd first (HintOrder.h), the next one on the next press. The first
// hint of levels 1 to 5 is free; every other costs a rewarded video through the ad glue, granted
// only when the video pays. The level is planned a piece a frame from the first press on, so the
// press never stalls a frame; a hint granted before the plan is done shows as soon as it is.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "game/hint/HintLinks.h"

namespace engine {
class GameObject;
}

namespace trailtown {

class Crowd;
class GhostTrail;

class HintButton : public engine::Component {
public:
    // Bits of the levels (1 to 5: bit level - 1) whose free hint has been taken.
    static constexpr const char* FREE_HINTS_KEY = "HintFreeLevels";

    // Wiring: shown while the next hint costs a video.
    engine::Ref<engine::GameObject> videoBadge;

    // Wires its own button to OnPressed.
    void Start() override;
    // One piece of planning; shows granted hints once the plan is there; the button's state.
    void Update() override;

    // The button: a free hint at once, or a rewarded video whose reward grants one.
    void OnPressed();
    // A hint paid for (or free): reported, and shown once the plan allows.
    void Grant();

    // The player-facing level number; 0 without a game controller.
    int Level() const;
    // The hint a press would give now costs nothing.
    bool NextIsFree() const;
    // Granted and not shown yet.
    int Pending() const { return pending_; }
    // The ghosts shown so far that are still on the board.
    std::vector<GhostTrail*> Ghosts() const;
    // The plan is done and every crowd has its trail or its hint.
    bool Exhausted() const;
    // The plan's trails once planned; null before.
    const std::vector<HintTrail>* PlannedTrails() const;

    static void Reflect(engine::Reflector<HintButton>& r);

private:
    void StartPlanning();
    bool ShowNext();
    Crowd* CrowdAt(int index) const;
    std::vector<bool> Skipped() const;
    void TakeFreeHint();
    bool FreeHintTaken() const;

    std::unique_ptr<HintPlanner> planner_;
    bool planned_ = false;
    int pending_ = 0;
    std::vector<bool> hinted_;  // by crowd
    std::vector<engine::Ref<GhostTrail>> ghosts_;
};

}  // namespace trailtown
