/*
 * Answers what a pointer would hit without moving one. A world point is first turned into a pixel
 * and then takes the same cast as a pixel given directly, so both questions agree; without a
 * camera the result stays empty.
 */
#include "game/autoplay/PointerProbe.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/input/MouseController.h"

namespace trailtown::autoplay {

bool ProbeHit::Tagged(const char* tag) const {
    return object && object->CompareTag(tag);
}

std::optional<PointerProbe> PointerProbe::FromScene() {
    MouseController* input = MouseController::instance.Get();
    if (!input || !input->cam) return std::nullopt;
    return PointerProbe(input->cam.Get(), input->RayLimit);
}

std::optional<engine::Vector2> PointerProbe::PixelOf(engine::Vector3 world) const {
    engine::Camera* cam = camera_.Get();
    if (!cam) return std::nullopt;
    engine::Vector3 s = cam->WorldToScreenPoint(world);
    engine::PixelRect r = cam->GetPixelRect();
    // Written as a negation so that a depth that is not a number is refused too. The rect is half
    // open: for x 0 and width 1080, 1079.5 is inside and 1080 is not.
    if (!(s.z > 0) || s.x < r.x || s.y < r.y || s.x >= r.x + r.width || s.y >= r.y + r.height)
        return std::nullopt;
    return engine::Vector2{s.x, s.y};
}

// The pixel is not checked against the camera's rect, so onScreen here only means that there is a
// camera; AtWorld gets that check from PixelOf.
ProbeHit PointerProbe::AtPixel(engine::Vector2 pixel) const {
    ProbeHit out;
    engine::Camera* cam = camera_.Get();
    if (!cam) return out;
    out.onScreen = true;
    out.pixel = pixel;
    engine::RaycastHit hit;
    engine::Ray ray = cam->ScreenPointToRay({pixel.x, pixel.y, 0});
    if (engine::Physics::Raycast(ray, hit, rayLimit_, engine::QueryTriggerInteraction::Collide) &&
        hit.collider) {
        out.collider = hit.collider;
        out.object = hit.collider->gameObject;
        out.point = hit.point;
    }
    return out;
}

ProbeHit PointerProbe::AtWorld(engine::Vector3 world) const {
    std::optional<engine::Vector2> pixel = PixelOf(world);
    if (!pixel) return {};
    return AtPixel(*pixel);
}

}  // namespace trailtown::autoplay
