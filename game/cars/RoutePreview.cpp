/*
 * Draws the routes of all given cars as one mesh and takes it away once MouseController raises its
 * flag. Show sketches each route, notes why it would not be visible, appends its marks to the
 * shared mesh and hands the results to a new component. Update then waits for the flag, lowers the
 * material's alpha and destroys the object.
 */
#include "game/cars/RoutePreview.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/graphics/MeshFilter.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/render/Mesh.h"
#include "game/cars/Car_Manager.h"
#include "game/cars/RoutePreviewMesh.h"
#include "game/input/MouseController.h"

namespace trailtown {

using engine::Color;

Color RoutePreview::ColorOf(ColorType color) {
    return MainColorOf(color);
}

RoutePreview* RoutePreview::Show(std::span<const engine::Ref<engine::GameObject>> cars,
                                 const engine::Camera* camera) {
    engine::World* world = engine::World::Current();
    if (!world) return nullptr;
    std::vector<RouteSketch> routes;
    std::vector<std::string> faults;
    engine::MeshData mesh;
    const RouteMarks marks;
    for (std::size_t i = 0; i < cars.size(); ++i) {
        engine::GameObject* go = cars[i].Get();
        const Car_Manager* car = go ? go->GetComponent<Car_Manager>() : nullptr;
        if (!car) continue;
        RouteSketch route = SketchRoute(*car);
        std::string why = RouteVisibilityFault(route, camera);
        // The number is the place in the list, skipped entries included: if the first entry is
        // null, the second is still car 2.
        if (!why.empty())
            faults.push_back("car " + std::to_string(i + 1) + " (" + ColorTypeName(car->colorType) +
                             ") has no visible route: " + why);
        Color color = ColorOf(car->colorType);
        // Passing the ring's outer radius as the end gap stops the arrow at the ring's edge, if
        // the line is long enough.
        AppendRouteDashes(route.line, color, marks.ringOuter, marks, mesh);
        if (!route.line.empty()) AppendFinishRing(route.finish, color, marks, mesh);
        routes.push_back(std::move(route));
    }
    engine::GameObject* object = world->CreateObject("RoutePreview");
    auto* preview = object->AddComponent<RoutePreview>();
    preview->routes_ = std::move(routes);
    preview->faults_ = std::move(faults);
    // With nothing to draw, the object still carries the routes and faults, and Update removes it
    // in the same way.
    if (mesh.VertexCount() == 0) return preview;
    object->AddComponent<engine::MeshFilter>()->sharedMesh = std::make_shared<engine::Mesh>(std::move(mesh));
    auto* renderer = object->AddComponent<engine::MeshRenderer>();
    auto look = std::make_shared<engine::Material>();
    // White, because the car colours are in the vertices; one alpha value then fades all routes
    // together.
    look->color = Color(1, 1, 1, ALPHA);
    look->lit = false;
    look->surface = engine::SurfaceType::Transparent;
    look->twoSided = true;
    look->sortOrder = SORT_ORDER;
    renderer->SetSharedMaterial(std::move(look));
    preview->renderer_ = renderer;
    return preview;
}

void RoutePreview::Update() {
    if (!fading_) {
        const MouseController* input = MouseController::instance.Get();
        // Once true this is not read again, so lowering the flag does not stop the fade.
        fading_ = input && input->flag;
        if (!fading_) return;
    }
    elapsed_ += engine::Time::UnscaledDeltaTime();
    // After 0.1 seconds the strength is 0.75 and the alpha 0.6.
    if (renderer_ && renderer_->sharedMaterial) renderer_->sharedMaterial->color.a = ALPHA * Strength();
    if (elapsed_ >= FADE_SECONDS) engine::Destroy(gameObject);
}

float RoutePreview::Strength() const {
    if (!fading_) return 1;
    // The last frame can run past FADE_SECONDS; the clamp keeps the alpha from going negative.
    return std::clamp(1.0f - elapsed_ / FADE_SECONDS, 0.0f, 1.0f);
}

const engine::Material* RoutePreview::Look() const {
    return renderer_ ? renderer_->sharedMaterial.get() : nullptr;
}

}  // namespace trailtown
