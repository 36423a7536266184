// A trail to trace: the solver's trail for one crowd, laid on the ground as a faint ribbon in the
// crowd's colour with dots running along it from the crowd to its parking. It only shows the way: it
// holds no trail points, and it goes as soon as the player presses on that crowd to draw (or the
// level sets off, or the crowd is gone).
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector.h"
#include "game/core/GameTypes.h"

namespace engine {
class Mesh;
}

namespace trailtown {

class Crowd;

class GhostTrail : public engine::Component {
public:
    static constexpr float RIBBON_WIDTH = 0.75f;
    static constexpr float RIBBON_ALPHA = 0.38f;
    static constexpr float DOT_RADIUS = 0.13f;
    static constexpr float DOT_SPACING = 0.7f;
    static constexpr float DOT_SPEED = 1.4f;  // world units per second, along the trail
    // Under the real ribbon, which lies 0.17 above the ground points.
    static constexpr float LIFT = 0.1f;

    // A new ghost of these ground points for the crowd; null with fewer than two points or no crowd.
    static GhostTrail* Show(Crowd* crowd, std::vector<engine::Vector3> points);

    // Moves the dots by the frame's real time; removes the ghost once its crowd is being drawn.
    void Update() override;

    Crowd* Owner() const;
    const std::vector<engine::Vector3>& Points() const { return points_; }
    // Where the dots are along the trail now, in world space.
    std::vector<engine::Vector3> DotPositions() const;

    // The colours of a crowd's ghost: the ribbon, and the dots.
    static engine::Color RibbonColor(ColorType color);
    static engine::Color DotColor(ColorType color);

private:
    bool Gone() const;
    void BuildDots();

    engine::Ref<Crowd> crowd_;
    std::vector<engine::Vector3> points_;
    std::vector<float> along_;  // distance from the first point to each point
    float offset_ = 0;
    std::shared_ptr<engine::Mesh> dots_;
};

}  // namespace trailtown
