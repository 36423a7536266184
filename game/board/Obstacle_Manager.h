// Board objects switched by passing crowds and trails, chosen by which fields the level fills:
//  - a pole gate switch (pole set): every crowd or bulldozer entering lowers the pole if it is up and
//    raises it if it is down; TextON shows while it is up, TextOFF while it is down;
//  - an explosive (no pole, Explosion set): the first crowd or bulldozer entering sets it off and it
//    vanishes; the crowd's own contact decides the failure;
//  - a bridge button ("TileBTN", Tile filled): a trail dragged over it shows the tiles one by one.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/core/Routine.h"
#include "engine/graphics/ParticleSystem.h"

namespace engine {
class Collider;
}

namespace trailtown {

class Obstacle_Manager : public engine::Component {
public:
    static constexpr float TILE_INTERVAL = 0.1f;
    // Tween animation ids on the pole.
    static inline const std::string LOWER_ID = "1";
    static inline const std::string RAISE_ID = "2";

    static inline engine::Ref<Obstacle_Manager> instance;

    // Wiring: which of these are filled makes the object a gate, an explosive or a bridge button.
    engine::Ref<engine::GameObject> pole;
    engine::Ref<engine::GameObject> TextON;
    engine::Ref<engine::GameObject> TextOFF;
    engine::Ref<engine::ParticleSystem> Explosion;
    std::vector<engine::Ref<engine::GameObject>> Tile;

    // State, set in scene data for a gate that starts down.
    bool IsPoleDown = false;

    // Shows the gate's labels for the pole as placed and makes its box a trigger.
    void Start() override;
    // A crowd or bulldozer entering: the gate's pole switches, or the explosive goes off.
    void OnTriggerEnter(engine::Collider& other) override;
    // A crowd or bulldozer leaving: plays the object's own tween animation, if any.
    void OnTriggerExit(engine::Collider& other) override;

    // A trail over the bridge button: shows the tiles one by one, TILE_INTERVAL apart.
    // Safe to start again while tiles are showing: a shown tile is shown again silently.
    engine::Routine BridgeTile();

    static void Reflect(engine::Reflector<Obstacle_Manager>& r) {
        r.Field("pole", &Obstacle_Manager::pole)
            .Field("TextON", &Obstacle_Manager::TextON)
            .Field("TextOFF", &Obstacle_Manager::TextOFF)
            .Field("IsPoleDown", &Obstacle_Manager::IsPoleDown)
            .Field("Explosion", &Obstacle_Manager::Explosion)
            .Field("Tile", &Obstacle_Manager::Tile);
    }

private:
    void ShowLabels(bool poleDown);
    void MovePole(const std::string& animationId);
    void GoOff();
};

}  // namespace trailtown
