// Before the level sets off, every waiting car's route drawn faintly on the ground in its colour, with
// a ring at the finish it drives to, so a board whose cars cross shows it before anyone crashes. Built
// once when the cars are spawned, in one mesh; it fades out and goes once the crowds set off.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector.h"
#include "engine/render/Material.h"
#include "game/cars/RouteSketch.h"

namespace engine {
class Camera;
class MeshRenderer;
}  // namespace engine

namespace trailtown {

class RoutePreview : public engine::Component {
public:
    static constexpr float ALPHA = 0.8f;
    static constexpr float FADE_SECONDS = 0.4f;
    // Among the ground decals, under the trails a player draws over it.
    static constexpr int SORT_ORDER = -2;

    // The car colours, as the cars' bodies show them.
    static engine::Color ColorOf(ColorType color);

    // A new object showing the routes of `cars` (objects without a Car_Manager are left out). A car
    // whose route would not show gets a line in Faults(); `camera` (may be null) decides what shows.
    static RoutePreview* Show(std::span<const engine::Ref<engine::GameObject>> cars,
                              const engine::Camera* camera);

    // Waits for the crowds to set off, then fades by the frame's real time and removes the object.
    void Update() override;

    // 1 while shown, falling to 0 over the fade.
    float Strength() const;
    bool Fading() const { return fading_; }
    // One per car shown, in the order given.
    const std::vector<RouteSketch>& Routes() const { return routes_; }
    // "car N (Colour) has no visible route: why", one per car that would not show.
    const std::vector<std::string>& Faults() const { return faults_; }
    const engine::Material* Look() const;

private:
    std::vector<RouteSketch> routes_;
    std::vector<std::string> faults_;
    engine::MeshRenderer* renderer_ = nullptr;
    bool fading_ = false;
    float elapsed_ = 0;
};

}  // namespace trailtown
