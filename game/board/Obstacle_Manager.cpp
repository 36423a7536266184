/*
 * Switches a board object whenever a crowd or bulldozer touches its trigger, and the wired fields
 * pick the reaction. A set pole takes precedence: each entry toggles it, and an Explosion is
 * considered only when there is no pole. IsPoleDown carries the gate's state from one entry to the
 * next and picks both the tween and the label. BridgeTile stands apart from the contacts, as a
 * coroutine that shows the tiles over time.
 */
#include "game/board/Obstacle_Manager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/tween/TweenAnimation.h"
#include "game/core/GameTypes.h"
#include "game/sound/Sound_Manager.h"

namespace trailtown {

using engine::Log;

namespace {

bool CrowdOrBulldozer(const engine::Collider& other) {
    return other.gameObject->CompareTag(tags::CAR) || other.gameObject->CompareTag(tags::BULLDOZER);
}

// Walks up the parents from t; root itself counts as inside, and a null t gives false.
bool Inside(const engine::Transform* t, const engine::Transform* root) {
    for (; t; t = t->GetParent())
        if (t == root) return true;
    return false;
}

}  // namespace

void Obstacle_Manager::Start() {
    // The first object to start keeps the shared instance while it lives; later ones leave it
    // alone.
    if (!instance) instance = this;
    // The labels follow the pole as the level placed it, so a gate that starts down says so.
    if (TextON && TextOFF) ShowLabels(IsPoleDown);
    if (auto* box = GetComponent<engine::BoxCollider>()) box->isTrigger = true;
    if (Explosion && Inside(Explosion->transform, transform))
        Log::Warning("Explosive '" + gameObject->name +
                     "': its Explosion is part of it and vanishes with it unseen");
}

void Obstacle_Manager::ShowLabels(bool poleDown) {
    if (TextON) TextON->SetActive(!poleDown);
    if (TextOFF) TextOFF->SetActive(poleDown);
}

void Obstacle_Manager::MovePole(const std::string& animationId) {
    if (auto* animation = pole->GetComponent<engine::TweenAnimation>())
        animation->Restart(animationId);
    else
        Log::Error("Pole '" + pole->name + "' has no tween animation; it cannot move");
}

void Obstacle_Manager::GoOff() {
    Explosion->Play();
    gameObject->SetActive(false);
    Log::Info(gameObject->name);
    if (Sound_Manager::instance) Sound_Manager::instance->Blast_Sound();
}

void Obstacle_Manager::OnTriggerEnter(engine::Collider& other) {
    if (!CrowdOrBulldozer(other)) return;
    // Two entries in a row cancel out: a gate that starts up is lowered by the first and raised by
    // the second.
    if (pole && !IsPoleDown) {
        MovePole(LOWER_ID);
        IsPoleDown = true;
        ShowLabels(true);
        Log::Info("pole is moving down");
    } else if (pole) {
        MovePole(RAISE_ID);
        IsPoleDown = false;
        ShowLabels(false);
        Log::Info("pole is moving Up");
    } else if (!IsPoleDown && Explosion) {
        GoOff();
    }
}

void Obstacle_Manager::OnTriggerExit(engine::Collider& other) {
    if (!CrowdOrBulldozer(other)) return;
    if (auto* own = GetComponent<engine::TweenAnimation>()) own->Play();
    Log::Info("This Game_Object Name is :: " + gameObject->name);
}

engine::Routine Obstacle_Manager::BridgeTile() {
    // Copied: the routine runs on the trail and may outlive a change to the list.
    std::vector<engine::Ref<engine::GameObject>> tiles = Tile;
    Log::Info("BridgeTiles: " + std::to_string(tiles.size()));
    for (auto& tile : tiles) {
        // The sound depends on the tile still being hidden, so this test has to come before
        // SetActive.
        if (tile && !tile->ActiveSelf() && Sound_Manager::instance)
            Sound_Manager::instance->Bridge_Create_Sound();
        if (tile) tile->SetActive(true);
        // The wait follows each entry, null ones included, so the first tile shows at once and the
        // fifth after 0.4 seconds.
        co_await engine::WaitForSeconds{TILE_INTERVAL};
        Log::Info(tile ? tile->name : std::string("null"));
    }
}

}  // namespace trailtown
