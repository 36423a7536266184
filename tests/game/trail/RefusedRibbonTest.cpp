// A refused trail (forbidden ground, or a release short of a complete trail) flashes its wiped ribbon
// red, fades it out in real time and leaves nothing behind; the crowd can draw again at once.
#include <memory>
#include <ostream>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/graphics/MeshFilter.h"
#include "engine/graphics/MeshRenderer.h"
#include "game/trail/RefusedRibbon.h"
#include "game/trail/Trail.h"
#include "tests/game/support/GameTestSupport.h"

using namespace gametest;
using engine::Vector3;
using trailtown::RefusedRibbon;
using trailtown::Trail;

namespace {

enum class Cause { Grass, EarlyRelease };

struct RefusalCase {
    std::string name;
    Cause cause;
    float timeScale;  // 0 as under the fail panel: the fade must still end
};

void PrintTo(const RefusalCase& c, std::ostream* os) {
    *os << c.name;
}

class RefusedRibbonTest : public GameTest, public ::testing::WithParamInterface<RefusalCase> {
protected:
    void SetUp() override {
        GameTest::SetUp();
        StartLevel(0);
        trail = Crowds().at(0)->GetTrail();
        trailColor = trail->meshR->sharedMaterial->color;
    }
    void TearDown() override {
        engine::Time::SetTimeScale(1);
        GameTest::TearDown();
    }

    // Presses the crowd, draws up the road and refuses the trail; returns the ribbon last shown.
    std::shared_ptr<engine::Mesh> DrawAndRefuse(Cause cause) {
        Press(At(0, -7.5f) + Vector3{0, 0.3f, 0});
        DragThrough({At(0, -7.5f), At(0, -4)});
        EXPECT_GT(trail->RibbonVertexCount(), 0);
        std::shared_ptr<engine::Mesh> shown = trail->meshF->sharedMesh;
        if (cause == Cause::EarlyRelease) {
            Release(At(0, -4));
            return shown;
        }
        // Out towards the grass a step at a time, keeping the ribbon shown just before the break.
        for (int i = 1; i <= 20 && !trail->IsWrongPath(); ++i) {
            shown = trail->meshF->sharedMesh;
            Hold(At(0.25f * i, -4));
        }
        EXPECT_TRUE(trail->IsWrongPath());
        return shown;
    }

    std::vector<RefusedRibbon*> Flashes() const { return world->FindObjectsOfType<RefusedRibbon>(); }
    int ObjectsNamed(const std::string& name) const {
        int n = 0;
        for (const auto& go : world->Objects())
            n += go->name == name;
        return n;
    }
    static int Frames(float seconds) { return static_cast<int>(seconds / FRAME); }

    Trail* trail = nullptr;
    engine::Color trailColor;
};

TEST_P(RefusedRibbonTest, WipedRibbonFlashesRedFadesAndIsGoneAfterAThirdOfASecond) {
    engine::Time::SetTimeScale(GetParam().timeScale);
    std::shared_ptr<engine::Mesh> shown = DrawAndRefuse(GetParam().cause);

    EXPECT_EQ(trail->RibbonVertexCount(), 0) << "the trail itself is still wiped";
    auto flashes = Flashes();
    ASSERT_EQ(flashes.size(), 1u);
    RefusedRibbon* flash = flashes[0];
    EXPECT_EQ(flash->GetComponent<engine::MeshFilter>()->sharedMesh, shown) << "the wiped ribbon itself";
    const engine::Color red = flash->Look()->color;
    EXPECT_GT(red.r, 0.8f);
    EXPECT_LT(red.g, 0.3f);
    EXPECT_LT(red.b, 0.3f);
    EXPECT_GT(red.a, 0.8f);
    EXPECT_EQ(trail->meshR->sharedMaterial->color, trailColor) << "the trail's own material is untouched";

    Idle(Frames(RefusedRibbon::FADE_SECONDS / 2));
    ASSERT_EQ(Flashes().size(), 1u);
    const float halfway = Flashes()[0]->Look()->color.a;
    EXPECT_LT(halfway, red.a * 0.75f);
    EXPECT_GT(halfway, red.a * 0.25f);

    std::weak_ptr<engine::Mesh> wiped = shown;
    shown.reset();
    Idle(Frames(RefusedRibbon::FADE_SECONDS / 2) + 2);
    EXPECT_TRUE(Flashes().empty());
    EXPECT_EQ(ObjectsNamed("RefusedRibbon"), 0);
    EXPECT_TRUE(wiped.expired()) << "nothing holds the wiped ribbon any more";
}

TEST_P(RefusedRibbonTest, CrowdPressedDuringTheFadeDrawsAFreshTrailAsAlways) {
    engine::Time::SetTimeScale(GetParam().timeScale);
    DrawAndRefuse(GetParam().cause);
    if (GetParam().cause == Cause::Grass) Release(At(0, -4));
    Idle(2);
    ASSERT_EQ(Flashes().size(), 1u);
    std::shared_ptr<engine::Mesh> flashMesh = Flashes()[0]->GetComponent<engine::MeshFilter>()->sharedMesh;

    Press(At(0, -7.5f) + Vector3{0, 0.3f, 0});
    DragThrough({At(0, -7.5f), At(0, -2)});
    EXPECT_FALSE(trail->IsWrongPath());
    EXPECT_GT(trail->points.size(), 5u);
    EXPECT_GT(trail->RibbonVertexCount(), 0);
    EXPECT_NE(trail->meshF->sharedMesh, flashMesh);
    EXPECT_EQ(trail->meshR->sharedMaterial->color, trailColor);

    Idle(Frames(RefusedRibbon::FADE_SECONDS) + 2);
    EXPECT_TRUE(Flashes().empty());
    EXPECT_GT(trail->RibbonVertexCount(), 0) << "the new trail outlives the flash";
}

INSTANTIATE_TEST_SUITE_P(Causes, RefusedRibbonTest,
                         ::testing::Values(RefusalCase{"Grass", Cause::Grass, 1},
                                           RefusalCase{"EarlyRelease", Cause::EarlyRelease, 1},
                                           RefusalCase{"GrassFrozenClock", Cause::Grass, 0},
                                           RefusalCase{"EarlyReleaseFrozenClock", Cause::EarlyRelease, 0}),
                         [](const auto& info) { return info.param.name; });

class TrailKeptTest : public GameTest {};

TEST_F(TrailKeptTest, NothingFlashesWhenNoRibbonIsRefused) {
    StartLevel(0);
    // A tap on the crowd draws no ribbon, so its release has nothing to show.
    Press(At(0, -7.5f) + Vector3{0, 0.3f, 0});
    Release(At(0, -7.5f));
    EXPECT_TRUE(world->FindObjectsOfType<RefusedRibbon>().empty());
    // A complete trail stays.
    DrawTrail(At(0, -7.5f), {At(0, 0), At(0, 7.8f)});
    ASSERT_TRUE(Crowds().at(0)->GetTrail()->IsSplineEnded());
    EXPECT_TRUE(world->FindObjectsOfType<RefusedRibbon>().empty());
}

}  // namespace
