/*
 * Runs tweens inside a real World, stepped in fixed 0.02 s frames, and compares what they write
 * with values worked out by hand. The fixture owns the world and one transform; a test creates
 * tweens through Tweens, lets frames pass with Run, then reads the transform, a captured variable
 * or the tween handle. Later tests put a TweenAnimation component on a template, instantiate it
 * and control it by id. Tweens advance only while the world steps, so the order of creating,
 * changing and running matters in each test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <vector>

#include "engine/core/CoreTypes.h"
#include "engine/core/SceneIO.h"
#include "engine/core/TemplateLibrary.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/Tweens.h"

using namespace engine;

namespace {

constexpr float DT = 0.02f;

class TweenSystemTest : public ::testing::Test {
protected:
    World world;
    Transform* t = world.CreateObject("t")->transform;
    // Adding a half rounds to the nearest whole frame, so float error in the division cannot lose
    // one: 0.5 s at 0.02 s gives 25 frames, 1.02 s gives 51.
    void Run(float seconds, float dt = DT) {
        int frames = static_cast<int>(seconds / dt + 0.5f);
        for (int i = 0; i < frames; ++i)
            world.Step(dt);
    }
};

struct LoopCase {
    const char* name;
    int loops;
    LoopType type;
    float delay;
    float at;        // seconds after the start
    float expected;  // value of a linear 0 -> 10 tween of 1 s
};

// Takes the world from the fixture and the row from the parameter interface, so each row runs in a
// fresh world.
class LoopTable : public TweenSystemTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(LoopTable, ValueAtTime) {
    const LoopCase& c = GetParam();
    float v = 0;
    Tweens::To([&] { return v; }, [&](float x) { v = x; }, 10, 1)
        .SetEase(Ease::Linear)
        .SetLoops(c.loops, c.type)
        .SetDelay(c.delay);
    // The run time includes the delay. DelayOnceNotPerLoop: 1.9 - 0.5 leaves 1.4 s, which is 0.4 s
    // into the second loop, so 4. YoyoComesBack: 0.3 s into the way back from 10, so 7.
    // IncrementalAdds: two finished loops give 20 and half of the third adds 5, so 25.
    // InfiniteYoyo: four whole loops end back at 0, then 0.3 s forward gives 3.
    Run(c.at);
    EXPECT_NEAR(v, c.expected, 1e-3) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, LoopTable,
                         ::testing::Values(LoopCase{"Once", 1, LoopType::Restart, 0, 0.5f, 5},
                                           LoopCase{"OnceDone", 1, LoopType::Restart, 0, 3, 10},
                                           LoopCase{"RestartSecondLoop", 2, LoopType::Restart, 0, 1.3f, 3},
                                           LoopCase{"YoyoComesBack", 2, LoopType::Yoyo, 0, 1.3f, 7},
                                           LoopCase{"YoyoEndsAtStart", 2, LoopType::Yoyo, 0, 5, 0},
                                           LoopCase{"IncrementalAdds", 3, LoopType::Incremental, 0, 2.5f, 25},
                                           LoopCase{"InfiniteYoyo", -1, LoopType::Yoyo, 0, 4.3f, 3},
                                           LoopCase{"DelayHolds", 1, LoopType::Restart, 0.5f, 0.5f, 0},
                                           LoopCase{"DelayOnceNotPerLoop", 2, LoopType::Restart, 0.5f, 1.9f,
                                                    4}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenSystemTest, StartValueIsCapturedAtTheFirstUpdateAndTheDefaultEaseIsOutQuad) {
    Tween tw = Tweens::Move(t, {10, 0, 0}, 1);
    t->SetPosition({2, 0, 0});  // moved before the tween starts: the tween starts from here
    Run(0.5f);
    // This gives 0.75, so the expected x is 2 + 8 * 0.75 = 8. A linear ease would give 6, and a
    // start captured at creation would give 7.5.
    float k = 1 - (1 - 0.5f) * (1 - 0.5f);  // out-quad at half time
    EXPECT_NEAR(t->GetPosition().x, 2 + 8 * k, 1e-3);
    int completions = 0;
    // A callback attached halfway through still counts, because the tween has not finished yet.
    tw.OnComplete([&] { ++completions; });
    Run(1);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(tw.IsActive()) << "auto-kill";
    EXPECT_FLOAT_EQ(t->GetPosition().x, 10);
}

TEST_F(TweenSystemTest, RealTimeTweensRunAtTimeScaleZeroAndOthersFreeze) {
    float a = 0, b = 0;
    Tweens::To([&] { return a; }, [&](float x) { a = x; }, 1, 1).SetEase(Ease::Linear);
    // SetUpdate(true) is the only difference from the tween above, so it alone accounts for b
    // moving while a stays at 0.
    Tweens::To([&] { return b; }, [&](float x) { b = x; }, 1, 1).SetEase(Ease::Linear).SetUpdate(true);
    int called = 0;
    Tweens::DelayedCall(0.5f, [&] { ++called; });
    // The false makes this call follow the time scale, unlike the one before it. Both share one
    // counter, so the count tells how many have fired.
    Tweens::DelayedCall(
        0.5f, [&] { ++called; }, false);
    Time::SetTimeScale(0);
    Run(0.6f);
    EXPECT_FLOAT_EQ(a, 0);
    EXPECT_NEAR(b, 0.6f, 1e-3);
    EXPECT_EQ(called, 1) << "a delayed call ignores the time scale unless told otherwise";
    // Thaws the scaled tweens for the second half. The scale is set through a static call and does
    // not belong to this world, so the test also has to put it back to 1 for whatever runs next.
    Time::SetTimeScale(1);
    Run(0.6f);
    EXPECT_EQ(called, 2);
}

TEST_F(TweenSystemTest, KillPauseAndPlayByTargetAndKillWithComplete) {
    Transform* other = world.CreateObject("o")->transform;
    Tweens::MoveX(t, 10, 1).SetEase(Ease::Linear);
    Tweens::MoveZ(t, 10, 1).SetEase(Ease::Linear);
    Tweens::MoveX(other, 10, 1).SetEase(Ease::Linear);
    Run(0.2f);
    // The return value counts the tweens matched by target: the x and z moves on t, but not the
    // one on the other transform.
    EXPECT_EQ(Tweens::Pause(t), 2);
    Run(0.2f);
    // t stopped after 0.2 s of a 10 units per second move, so it stays at 2, while the other
    // transform has moved for 0.4 s.
    EXPECT_NEAR(t->GetPosition().x, 2, 1e-3);
    EXPECT_NEAR(other->GetPosition().x, 4, 1e-3);
    Tweens::Play(t);
    Run(0.2f);
    EXPECT_NEAR(t->GetPosition().x, 4, 1e-3);
    int completed = 0;
    // Made after the last step, so it has not been updated once when Kill completes it below; it
    // must still reach its end value.
    Tweens::MoveY(other, 5, 1).OnComplete([&] { ++completed; });
    EXPECT_EQ(Tweens::Kill(t), 2);
    // With true, the tweens jump to their end values and fire their completion before they go. The
    // x move was at 6 after 0.6 s and lands on 10.
    EXPECT_EQ(Tweens::Kill(other, true), 2);
    EXPECT_EQ(completed, 1);
    EXPECT_FLOAT_EQ(other->GetPosition().x, 10);
    EXPECT_FLOAT_EQ(other->GetPosition().y, 5);
    Run(0.2f);
    EXPECT_NEAR(t->GetPosition().x, 4, 1e-3) << "killed tweens do nothing";
}

TEST_F(TweenSystemTest, IsTweeningWhileALiveTweenTargetsTheObjectPausedOrNot) {
    GameObject* holder = world.CreateObject("h");
    EXPECT_FALSE(Tweens::IsTweening(t));
    Tweens::MoveX(t, 1, 0.2f);
    // A delayed call moves no object, so SetTarget is what ties it to the holder and lets
    // IsTweening and Kill find it.
    Tweens::DelayedCall(1, [] {}).SetLoops(-1).SetTarget(holder);
    EXPECT_TRUE(Tweens::IsTweening(t));
    EXPECT_FALSE(Tweens::IsTweening(t->gameObject)) << "the shortcut targets the transform, not its object";
    Tweens::Pause(t);
    EXPECT_TRUE(Tweens::IsTweening(t));
    Tweens::Play(t);
    // Longer than the 0.2 s move but shorter than the timer's 1 s interval, so the move is over
    // and the timer still waits in its first loop.
    Run(0.3f);
    EXPECT_FALSE(Tweens::IsTweening(t)) << "finished";
    EXPECT_TRUE(Tweens::IsTweening(holder)) << "an endless timer never finishes";
    Tweens::Kill(holder);
    EXPECT_FALSE(Tweens::IsTweening(holder));
}

TEST_F(TweenSystemTest, ATweenWhoseTargetIsDestroyedIsDropped) {
    GameObject* go = world.CreateObject("g");
    Transform* gt = go->transform;
    Tweens::MoveX(gt, 10, 1);
    Run(0.1f);
    engine::Destroy(go);
    // The frames after the destroy give the tween pass a chance to notice that the target is gone;
    // the count then shows that the entry itself was removed.
    Run(0.1f);
    EXPECT_EQ(world.GetSystem<TweenSystem>().ActiveCount(), 0);
}

// A control call reaching a tween whose target was destroyed and freed since the last tween pass: the tween
// is dropped as that pass would drop it, without calling into the target or firing its completion.
struct LateControl {
    const char* name;
    std::function<void(Tween&)> call;
};
void PrintTo(const LateControl& c, std::ostream* os) {
    *os << c.name;
}

class ControlAfterTargetDestroyed : public TweenSystemTest,
                                    public ::testing::WithParamInterface<LateControl> {};

TEST_P(ControlAfterTargetDestroyed, DropsTheTween) {
    GameObject* go = world.CreateObject("g");
    int completions = 0;
    Tween tw = Tweens::MoveX(go->transform, 10, 1).OnComplete([&] { ++completions; });
    Run(0.1f);
    engine::Destroy(go);
    world.Step(DT);  // the tween pass still sees the target; the end of the frame frees it
    // Proves that the tween survived the last pass. Had the pass dropped it already, the control
    // call would have nothing to act on and the case would pass for the wrong reason.
    ASSERT_TRUE(tw.IsActive());
    GetParam().call(tw);
    EXPECT_FALSE(tw.IsActive());
    // Holds even for the calls that ask for completion: a tween with a freed target goes without
    // its callback.
    EXPECT_EQ(completions, 0);
    Run(0.1f);
    EXPECT_EQ(world.GetSystem<TweenSystem>().ActiveCount(), 0);
}

// The last two cases ignore the handle and pass a null target, which still has to reach this tween
// and drop it.
INSTANTIATE_TEST_SUITE_P(
    Cases, ControlAfterTargetDestroyed,
    ::testing::Values(LateControl{"Complete", [](Tween& t) { t.Complete(); }},
                      LateControl{"KillCompleting", [](Tween& t) { t.Kill(true); }},
                      LateControl{"Restart", [](Tween& t) { t.Restart(); }},
                      LateControl{"From", [](Tween& t) { t.From(); }},
                      LateControl{"CompleteByNullTarget", [](Tween&) { Tweens::Complete(nullptr); }},
                      LateControl{"RestartByNullTarget", [](Tween&) { Tweens::Restart(nullptr); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenSystemTest, PathAtSpeedTwoOverTenUnitsTakesFiveSecondsAndFacesItsTravel) {
    std::vector<Vector3> route{{0, 0, 4}, {6, 0, 4}};  // 4 + 6 = 10 units from the origin
    // With SetSpeedBased the last argument of PathMove is units per second and not seconds, so the
    // duration comes from the path length: 10 / 2 = 5 s. The path begins at the transform's own
    // position, which adds the first leg of 4 units.
    Tween tw = Tweens::PathMove(t, route, 2).SetSpeedBased().SetEase(Ease::Linear).SetLookAt(0.001f);
    // One second covers 2 units, still on the first leg along z. The duration is read only after
    // these frames.
    Run(1.0f);
    EXPECT_NEAR(tw.Duration(), 5, 1e-3);
    EXPECT_NEAR(t->GetPosition().z, 2, 1e-3);
    EXPECT_NEAR(Vector3::Dot(t->Forward(), Vector3::Forward()), 1, 1e-3) << "faces along the first leg";
    // 3.5 s in total cover 7 units: 4 on the first leg and 3 on the second, so x is 3 and the
    // transform has turned to face right.
    Run(2.5f);
    EXPECT_NEAR(t->GetPosition().x, 3, 1e-2);
    EXPECT_NEAR(Vector3::Dot(t->Forward(), Vector3::Right()), 1, 1e-3);
    Run(1.5f);
    EXPECT_FALSE(tw.IsActive());
    EXPECT_NEAR(t->GetPosition().x, 6, 1e-4);

    // Twice the speed, half the time; one way-point is a straight move.
    t->SetPosition({0, 0, 0});
    std::vector<Vector3> one{{0, 0, 10}};
    // 10 units at 4 per second last 2.5 s, and 1.2 s of that cover 4.8 units.
    Tween fast = Tweens::PathMove(t, one, 4).SetSpeedBased().SetEase(Ease::Linear);
    Run(1.2f);
    EXPECT_NEAR(fast.Duration(), 2.5f, 1e-3);
    EXPECT_NEAR(t->GetPosition().z, 4.8f, 1e-3);
    EXPECT_NEAR(t->GetPosition().x, 0, 1e-5);
}

TEST_F(TweenSystemTest, SplineMoveOverNPointsInNSeventhsEndsOnTheLastPointAtItsHeight) {
    std::vector<Vector3> points;
    for (int i = 0; i < 14; ++i)
        points.push_back({static_cast<float>(i), 0.5f, (i % 3) * 0.7f});
    // 14 points give 2 s, so the check after 1 s falls in the middle of the move.
    float duration = static_cast<float>(points.size()) / 7.0f;
    bool done = false;
    Tweens::SplineMove(t, points, duration, true).SetEase(Ease::Linear).OnComplete([&] { done = true; });
    Run(1.0f);
    EXPECT_NEAR(t->GetPosition().y, 0.5f, 1e-4);
    EXPECT_FALSE(done);
    // One frame more than the remaining second, so that rounding in the summed frame times cannot
    // leave the tween just short of its end.
    Run(1.02f);
    EXPECT_TRUE(done);
    // The move ends on the second to last entry, index 12 of 14, and does not go on to the final
    // one. The comparison is exact, so the end must be set to the point itself and not to a nearby
    // curve sample.
    EXPECT_EQ(t->GetPosition(), points[points.size() - 2]) << "the last movement point, exactly";
}

TEST_F(TweenSystemTest, RotationInterpolatesEulerAnglesTheShortWay) {
    t->SetEulerAngles({0, 350, 0});
    // The short way is 20 degrees upward through 360, so half the time lands on 360, read back as
    // 0. Plain interpolation of the numbers would give 180.
    Tweens::Rotate(t, {0, 10, 0}, 1).SetEase(Ease::Linear);
    Run(0.5f);
    EXPECT_NEAR(t->GetEulerAngles().y, 0, 1e-2) << "350 -> 10 goes through 0, not 180";
}

TEST_F(TweenSystemTest, FromAppliesTheGivenValueAtOnceAndReturns) {
    t->SetPosition({1, 0, 0});
    // From swaps the ends: 5 becomes the start and is applied without waiting for a frame, and the
    // current x of 1 becomes the end. Halfway is therefore (5 + 1) / 2 = 3.
    Tweens::Move(t, {5, 0, 0}, 1).SetEase(Ease::Linear).From();
    EXPECT_FLOAT_EQ(t->GetPosition().x, 5);
    Run(0.5f);
    EXPECT_NEAR(t->GetPosition().x, 3, 1e-3);
    Run(0.6f);
    EXPECT_FLOAT_EQ(t->GetPosition().x, 1);
}

}  // namespace

namespace {

// Scene data as a template: fields are set before the object is created, as a loaded scene has them.
GameObject* Spawn(World& world, const std::function<void(TweenAnimation&)>& setUp) {
    auto tpl = TemplateLibrary::NewObject("animated");
    // Must come before Instantiate: the component builds its tween from these fields when the
    // object is created, so later changes would come too late for it.
    setUp(*tpl->AddComponent<TweenAnimation>());
    std::vector<std::unique_ptr<GameObject>> tree;
    tree.push_back(std::move(tpl));
    return world.Instantiate(*world.Templates().Add("animated", std::move(tree)));
}

TEST(TweenAnimationTest, BuiltAtCreationPlayedAndRestartedById) {
    engine::RegisterTweenTypes();
    World world;
    // Two animations on one object, told apart by id, like a gate's lowering and raising.
    GameObject* pole = Spawn(world, [](TweenAnimation& a) {
        a.animationType = TweenAnimationType::LocalRotate;
        a.endValue = {0, 0, 90};
        a.duration = 0.5f;
        a.easeType = Ease::Linear;
        // Without auto-play only Restart sets the tween going, and without auto-kill a finished
        // tween stays available for another Restart.
        a.autoPlay = false;
        a.autoKill = false;
        a.id = "1";
    });
    auto* lower = pole->GetComponent<TweenAnimation>();
    world.Step(DT);
    EXPECT_NEAR(pole->transform->GetLocalEulerAngles().z, 0, 1e-3) << "not auto-played";

    lower->Restart("2");
    // Ten frames are 0.2 s. Had the wrong id started the 0.5 s turn, the angle would be about 36
    // degrees by now.
    for (int i = 0; i < 10; ++i)
        world.Step(DT);
    EXPECT_NEAR(pole->transform->GetLocalEulerAngles().z, 0, 1e-3) << "another id: untouched";
    lower->Restart("1");
    for (int i = 0; i < 30; ++i)
        world.Step(DT);
    EXPECT_NEAR(pole->transform->GetLocalEulerAngles().z, 90, 1e-2);
    lower->Restart("1");
    world.Step(DT);
    // One frame covers at most 0.02 / 0.5 of the turn, 3.6 degrees, so anything under 10 shows
    // that it began again from the start and did not stay at 90.
    EXPECT_LT(pole->transform->GetLocalEulerAngles().z, 10) << "kept alive without auto-kill: restarts";
}

// In scene files "id" names the component for references, so the tween's own id is "animationId".
TEST(TweenAnimationTest, SceneDataNamesTheTweenIdAsAnimationId) {
    engine::RegisterCoreTypes();
    engine::RegisterTweenTypes();
    World world;
    const char* text = R"({"name": "Pole", "components": [
        {"type": "TweenAnimation", "id": "lower", "animationType": "LocalRotate", "endValue": [0, 0, 90],
         "duration": 0.2, "easeType": "Linear", "animationId": "1", "autoPlay": false, "autoKill": false}]})";
    SceneData data = ReadTemplate(text, "pole.json", world.Templates());
    // Stops the test here with the reader's own error, because the objects moved into the library
    // below are of use only after a successful read.
    ASSERT_TRUE(data.ok) << data.error;
    GameObject* pole = world.Instantiate(*world.Templates().Add("pole", std::move(data.objects)));
    auto* animation = pole->GetComponent<TweenAnimation>();
    EXPECT_EQ(animation->id, "1");
    animation->Restart("1");
    // 15 frames are 0.3 s, enough to finish the 0.2 s turn.
    for (int i = 0; i < 15; ++i)
        world.Step(DT);
    EXPECT_NEAR(pole->transform->GetLocalEulerAngles().z, 90, 1e-2);
}

TEST(TweenAnimationTest, ShakeEndsAtRestAndAFinishedAutoKillTweenCannotRestart) {
    engine::RegisterTweenTypes();
    World world;
    GameObject* cam = Spawn(world, [](TweenAnimation& a) {
        // autoPlay and autoKill are left at their defaults, and the test relies on both: the shake
        // starts without a call and its tween is gone once it finishes.
        a.animationType = TweenAnimationType::ShakePosition;
        a.duration = 0.4f;
    });
    Vector3 rest = cam->transform->GetLocalPosition();
    world.Step(DT);
    world.Step(DT);
    EXPECT_GT(Vector3::Distance(cam->transform->GetLocalPosition(), rest), 0.0f);
    for (int i = 0; i < 30; ++i)
        world.Step(DT);
    // Exact equality: a shake must put the object back on its rest position without leaving a
    // small offset behind.
    EXPECT_EQ(cam->transform->GetLocalPosition(), rest);
    EXPECT_FALSE(cam->GetComponent<TweenAnimation>()->GetTween().IsActive());
    // The finished tween was killed, so this call has nothing to restart and the next frame must
    // leave the position alone.
    cam->GetComponent<TweenAnimation>()->Restart();
    world.Step(DT);
    EXPECT_EQ(cam->transform->GetLocalPosition(), rest);
}

}  // namespace
