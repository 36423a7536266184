/*
 * Turns presses of the hint button into ghost trails on the board. A press starts the planner and
 * either spends the level's free hint or asks for a rewarded video; both ways end in Grant, which
 * raises a counter. Update runs the planner one step a frame and, once the plan is done, pays the
 * counter off by showing ghosts. The flags in hinted_ and the trails already drawn decide which
 * crowds are still open, and the button goes dead when none is.
 */
#include "game/hint/HintButton.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "game/board/LevelManager.h"
#include "game/crowd/Crowd.h"
#include "game/flow/FlowLinks.h"
#include "game/flow/GameController.h"
#include "game/hint/GhostTrail.h"
#include "game/hint/HintOrder.h"
#include "game/input/MouseController.h"
#include "game/sound/Sound_Manager.h"
#include "game/trail/Trail.h"

namespace trailtown {

using engine::Log;

void HintButton::Reflect(engine::Reflector<HintButton>& r) {
    r.Field("videoBadge", &HintButton::videoBadge);
}

void HintButton::Start() {
    if (auto* button = GetComponent<engine::ui::Button>()) button->onClick.Add(this, &HintButton::OnPressed);
}

int HintButton::Level() const {
    GameController* game = GameController::instance.Get();
    return game ? game->currentLevel : 0;
}

bool HintButton::FreeHintTaken() const {
    int level = Level();
    // Levels without a free hint answer as taken, which also keeps the shift below from going
    // negative at level 0. On level 3 the test reads bit 2, so a stored 4 means taken.
    if (level < 1 || level > FREE_HINT_LAST_LEVEL) return true;
    long long taken = engine::PlayerPrefs::GetInt(FREE_HINTS_KEY, 0);
    return (taken >> (level - 1)) & 1;
}

bool HintButton::NextIsFree() const {
    return HintIsFree(Level(), FreeHintTaken());
}

void HintButton::TakeFreeHint() {
    long long taken = engine::PlayerPrefs::GetInt(FREE_HINTS_KEY, 0);
    // Reached only after NextIsFree, so the level is 1 to 5 and the shift 0 to 4; the or keeps the
    // other levels' bits.
    engine::PlayerPrefs::SetInt(FREE_HINTS_KEY, taken | (1LL << (Level() - 1)));
    // Taken is taken, also if the game is killed right after.
    if (auto r = engine::PlayerPrefs::Save(); !r) Log::Error("Could not save the free hint: " + r.error);
}

void HintButton::OnPressed() {
    if (Sound_Manager::instance) Sound_Manager::instance->BT_CLICK_Sound();
    MouseController* input = MouseController::instance.Get();
    if (input && input->flag) return;  // everything has set off
    if (!planner_ && !planned_ && !HintLinks::makePlanner) {
        Log::Warning("Hint: no planner in this build");
        return;
    }
    if (Exhausted()) {
        Log::Info("Hint: every crowd has its trail or its hint");
        return;
    }
    // Planning begins before the video is paid for, so the plan may be ready by the time the
    // reward comes.
    StartPlanning();
    if (NextIsFree()) {
        TakeFreeHint();
        Grant();
        return;
    }
    if (!AdGlue::current) return;
    // The reward arrives later through a global callback, when the button may be gone; the Ref is
    // tested then, where a captured this would dangle.
    engine::Ref<HintButton> self = this;
    AdGlue::onVideoSuccessReward = [self] {
        if (self) self->Grant();
    };
    AdGlue::current->ShowRewardedVideo();
}

void HintButton::Grant() {
    int level = Level();
    Log::Info("Hint used on level " + std::to_string(level));
    if (HintLinks::reportHint) HintLinks::reportHint(level);
    ++pending_;
    StartPlanning();
}

void HintButton::StartPlanning() {
    if (planner_ || planned_ || !HintLinks::makePlanner) return;
    planner_ = HintLinks::makePlanner();
    // A factory that gives no planner counts as a finished plan, so Exhausted turns true and the
    // button is switched off.
    if (!planner_) planned_ = true;
}

void HintButton::Update() {
    if (planner_ && !planned_ && !planner_->Step()) {
        planned_ = true;
        if (planner_->Trails().empty()) Log::Error("Hint: no winning plan: " + planner_->Problem());
    }
    // Hints granted while planning ran are shown together here; the rest are dropped once no crowd
    // is open.
    while (pending_ > 0 && planned_) {
        --pending_;
        if (!ShowNext()) {
            pending_ = 0;
            break;
        }
    }
    MouseController* input = MouseController::instance.Get();
    if (auto* button = GetComponent<engine::ui::Button>())
        button->interactable = !(input && input->flag) && !Exhausted();
    if (engine::GameObject* badge = videoBadge.Get()) {
        bool paid = !NextIsFree();
        if (badge->ActiveSelf() != paid) badge->SetActive(paid);
    }
}

Crowd* HintButton::CrowdAt(int index) const {
    LevelManager* spawner = LevelManager::Instance.Get();
    if (!spawner || index < 0 || static_cast<std::size_t>(index) >= spawner->spawnCrowd.size())
        return nullptr;
    engine::GameObject* go = spawner->spawnCrowd[static_cast<std::size_t>(index)].Get();
    return go ? go->GetComponent<Crowd>() : nullptr;
}

std::vector<bool> HintButton::Skipped() const {
    // Starts from a copy of the hinted flags and adds crowds that are gone or have a complete
    // trail, so drawing a trail by hand takes that crowd off the list.
    std::vector<bool> skip = hinted_;
    if (!planner_) return skip;
    for (const HintTrail& t : planner_->Trails()) {
        auto c = static_cast<std::size_t>(t.crowd);
        if (t.crowd < 0) continue;
        if (skip.size() <= c) skip.resize(c + 1, false);
        Crowd* crowd = CrowdAt(t.crowd);
        const Trail* trail = crowd ? crowd->GetTrail() : nullptr;
        if (!crowd || (trail && trail->IsComplete())) skip[c] = true;
    }
    return skip;
}

bool HintButton::Exhausted() const {
    if (!planned_) return false;
    if (!planner_) return true;
    return !NextHint(planner_->Trails(), Skipped());
}

bool HintButton::ShowNext() {
    if (!planner_) return false;
    const std::vector<HintTrail>& trails = planner_->Trails();
    std::optional<std::size_t> next = NextHint(trails, Skipped());
    if (!next) {
        Log::Info("Hint: every crowd has its trail or its hint");
        return false;
    }
    const HintTrail& t = trails[*next];
    auto c = static_cast<std::size_t>(t.crowd);
    if (hinted_.size() <= c) hinted_.resize(c + 1, false);
    hinted_[c] = true;
    Crowd* crowd = CrowdAt(t.crowd);
    // A ghost is made only for a crowd that exists, so the name below can be read.
    if (GhostTrail* ghost = GhostTrail::Show(crowd, t.points)) {
        ghosts_.emplace_back(ghost);
        Log::Info("Hint shows the trail of " + crowd->gameObject->name);
    }
    return true;
}

const std::vector<HintTrail>* HintButton::PlannedTrails() const {
    return planned_ && planner_ ? &planner_->Trails() : nullptr;
}

std::vector<GhostTrail*> HintButton::Ghosts() const {
    std::vector<GhostTrail*> out;
    for (const auto& g : ghosts_)
        if (g) out.push_back(g.Get());
    return out;
}

}  // namespace trailtown
