/*
 * Draws a hint path for one crowd: a fixed flat ribbon with a row of dots running along it. Show
 * builds the ribbon once and stores the path points with their running distances; each Update then
 * shifts the dots' offset and rebuilds their mesh from those two lists. The lists must stay equal
 * in length, since DotPositions uses one index for both. The ghost removes itself as soon as Gone
 * reports that the hint has served its turn.
 */
#include "game/hint/GhostTrail.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/graphics/MeshFilter.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "game/crowd/Crowd.h"
#include "game/input/MouseController.h"
#include "game/trail/FlatRibbon.h"
#include "game/trail/Trail.h"

namespace trailtown {

using engine::Color;
using engine::Vector3;

namespace {

constexpr int DOT_SIDES = 10;
constexpr int ROUND_ENDS = 8;

std::shared_ptr<engine::Material> GhostMaterial(Color color) {
    auto m = std::make_shared<engine::Material>();
    m->color = color;
    m->lit = false;
    m->surface = engine::SurfaceType::Transparent;
    m->twoSided = true;
    m->sortOrder = -1;  // with the ground decals
    return m;
}

engine::MeshRenderer* AddLook(engine::GameObject* go, std::shared_ptr<engine::Mesh> mesh, Color color) {
    go->AddComponent<engine::MeshFilter>()->sharedMesh = std::move(mesh);
    auto* renderer = go->AddComponent<engine::MeshRenderer>();
    renderer->SetSharedMaterial(GhostMaterial(color));
    return renderer;
}

}  // namespace

Color GhostTrail::RibbonColor(ColorType color) {
    Color c = MainColorOf(color);
    c.a = RIBBON_ALPHA;
    return c;
}

Color GhostTrail::DotColor(ColorType color) {
    // Lighter than the crowd's colour, so the dots read on the ribbon and on the road alike.
    Color c = MainColorOf(color);
    // Each channel moves 45% of the way to white: 0.2 becomes 0.2 + 0.8 * 0.45 = 0.56, and 1 stays
    // 1.
    return {c.r + (1 - c.r) * 0.45f, c.g + (1 - c.g) * 0.45f, c.b + (1 - c.b) * 0.45f, 0.95f};
}

GhostTrail* GhostTrail::Show(Crowd* crowd, std::vector<Vector3> points) {
    engine::World* world = engine::World::Current();
    if (!world || !crowd || points.size() < 2) return nullptr;
    engine::GameObject* go = world->CreateObject("HintGhost");
    go->transform->SetPosition({0, LIFT, 0});

    engine::MeshData ribbon;
    FlatRibbonScratch scratch;
    BuildFlatRibbon(points, Trail::CURVE_SUBDIVISIONS, points.front().y, RIBBON_WIDTH, ROUND_ENDS, scratch,
                    ribbon);
    AddLook(go, std::make_shared<engine::Mesh>(std::move(ribbon)), RibbonColor(crowd->colorType));

    auto* ghost = go->AddComponent<GhostTrail>();
    ghost->crowd_ = crowd;
    ghost->along_.reserve(points.size());
    // Distance from the start to each point: legs of 3 and 4 give 0, 3, 7. The points are moved
    // into the ghost only after this loop has read them.
    float run = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (i > 0) run += Vector3::Distance(points[i - 1], points[i]);
        ghost->along_.push_back(run);
    }
    ghost->points_ = std::move(points);

    engine::GameObject* dots = world->CreateObject("HintGhostDots");
    dots->transform->SetParent(go->transform, false);
    // A hair above the ribbon, so the two never fight for the same depth.
    dots->transform->SetLocalPosition({0, 0.01f, 0});
    ghost->dots_ = std::make_shared<engine::Mesh>(engine::MeshData{}, engine::MeshUsage::Dynamic);
    AddLook(dots, ghost->dots_, DotColor(crowd->colorType));
    ghost->BuildDots();
    return ghost;
}

Crowd* GhostTrail::Owner() const {
    return crowd_.Get();
}

// A destroyed crowd is tested first, since the later checks use it. Without a MouseController only
// a complete trail ends the ghost.
bool GhostTrail::Gone() const {
    Crowd* crowd = crowd_.Get();
    if (!crowd) return true;
    MouseController* input = MouseController::instance.Get();
    if (input && (input->flag || input->activeCar.Get() == crowd)) return true;
    const Trail* trail = crowd->GetTrail();
    return trail && trail->IsComplete();
}

void GhostTrail::Update() {
    if (Gone()) {
        engine::Destroy(gameObject);
        return;
    }
    // Shifting the row by one whole spacing gives the same pattern, so the offset can wrap there
    // without a visible jump. Unscaled time keeps the dots moving when the game's time is slowed
    // or stopped.
    offset_ = std::fmod(offset_ + engine::Time::UnscaledDeltaTime() * DOT_SPEED, DOT_SPACING);
    BuildDots();
}

std::vector<Vector3> GhostTrail::DotPositions() const {
    std::vector<Vector3> out;
    if (along_.size() < 2) return out;
    Vector3 lift = transform->GetPosition() + Vector3{0, 0.01f, 0};
    std::size_t seg = 1;
    // The distance only grows, so seg moves forward and the path is walked once for all dots. With
    // distances 0, 3, 7 and d = 5, seg becomes 2 and t = (5 - 3) / 4 = 0.5.
    for (float d = offset_; d <= along_.back(); d += DOT_SPACING) {
        while (seg + 1 < along_.size() && along_[seg] < d)
            ++seg;
        // Two equal points in a row give a span of 0, which must not be divided by.
        float span = along_[seg] - along_[seg - 1];
        float t = span > 0 ? std::clamp((d - along_[seg - 1]) / span, 0.0f, 1.0f) : 0.0f;
        out.push_back(Vector3::Lerp(points_[seg - 1], points_[seg], t) + lift);
    }
    return out;
}

void GhostTrail::BuildDots() {
    if (!dots_) return;
    engine::MeshData& m = dots_->Edit();
    m.Clear();
    // Has to match the lift in DotPositions and the dots object's local height; changing one alone
    // would shift the dots off the ribbon.
    Vector3 base = transform->GetPosition() + Vector3{0, 0.01f, 0};
    constexpr float TWO_PI = 6.2831853f;
    for (const Vector3& world : DotPositions()) {
        Vector3 c = world - base;  // the dots' object sits at base
        // Taken before the push, so it is the index of this dot's centre. The rim follows it, and
        // the modulo joins the last side to the first: at k = 9, next is centre + 1.
        auto centre = static_cast<uint32_t>(m.positions.size());
        m.positions.push_back(c);
        for (int k = 0; k < DOT_SIDES; ++k) {
            float a = TWO_PI * static_cast<float>(k) / DOT_SIDES;
            m.positions.push_back(c + Vector3{std::cos(a) * DOT_RADIUS, 0, std::sin(a) * DOT_RADIUS});
            uint32_t next = centre + 1 + static_cast<uint32_t>((k + 1) % DOT_SIDES);
            m.indices.insert(m.indices.end(), {centre, next, centre + 1 + static_cast<uint32_t>(k)});
        }
    }
}

}  // namespace trailtown
