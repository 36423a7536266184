// What the game's pointer would hit: a world point seen through the game camera becomes a screen
// pixel, and a pixel becomes the same ray cast the input controller makes (its camera, its length,
// triggers included). Planning asks this before any pointer moves, so a drawn trail holds no surprise.
#pragma once

#include <optional>

#include "engine/camera/Camera.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"

namespace engine {
class Collider;
class GameObject;
}  // namespace engine

namespace trailtown::autoplay {

struct ProbeHit {
    bool onScreen = false;
    engine::Vector2 pixel;
    engine::Collider* collider = nullptr;  // valid until the scene changes
    engine::GameObject* object = nullptr;  // the collider's object
    engine::Vector3 point;
    // The hit object carries this tag; false without a hit.
    bool Tagged(const char* tag) const;
};

class PointerProbe {
public:
    // Casts as the input controller does: from this camera, no further than rayLimit.
    PointerProbe(engine::Camera* camera, float rayLimit) : camera_(camera), rayLimit_(rayLimit) {}
    // The input controller's camera and ray length; none while the scene has no controller with one.
    static std::optional<PointerProbe> FromScene();

    engine::Camera* Camera() const { return camera_.Get(); }
    // The pixel a world point shows at; nullopt behind the camera or off the camera's rect.
    std::optional<engine::Vector2> PixelOf(engine::Vector3 world) const;
    // What the input controller's ray hits through this pixel (triggers included), as it would see it.
    ProbeHit AtPixel(engine::Vector2 pixel) const;
    // The same through the pixel a world point shows at; nothing when it is not on screen.
    ProbeHit AtWorld(engine::Vector3 world) const;

private:
    engine::Ref<engine::Camera> camera_;
    float rayLimit_;
};

}  // namespace trailtown::autoplay
