// Board coins and their counter: the spin before and after a pick-up, what a crowd's contact does
// (bob, shrink, burst, count), the reset, and a real level where the crowds walk through the coins.
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Text.h"
#include "game/pickups/Coin.h"
#include "game/pickups/CoinContainer.h"
#include "tests/game/support/GameTestSupport.h"

using namespace gametest;
using engine::Vector3;
using trailtown::Coin;
using trailtown::CoinContainer;

namespace {

// Exercises coins in a started level, either by calling OnTriggerEnter and Back directly or by
// letting the crowds walk their trails. The outcome is read from the coin's transform and active
// flag, the counter's number and text, and the burst particle systems in the scene. SetUp must
// start the level before it looks up the shared coins and counter, because they are found in the
// running scene. Run turns seconds into a number of frames, so the timed checks depend on the sum
// of all Run calls since the contact.
constexpr int COINS_LEVEL = 8;

class CoinTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        StartLevel(COINS_LEVEL);
        coins = engine::FindObjectsOfType<Coin>();
        counter = engine::FindObjectOfType<CoinContainer>();
    }
    // A collider with the given tag, as a crowd's or the road's.
    engine::Collider& Toucher(const char* tag) {
        // Each call makes another object, even for a tag used before, so repeated "Car" contacts
        // come from different colliders.
        engine::GameObject* go = world->CreateObject(std::string("Toucher") + tag);
        go->tag = tag;
        return *go->AddComponent<engine::BoxCollider>();
    }
    // Counts by a part of the name, so other particle systems in the level are left out; each
    // match adds true as 1.
    int Bursts() const {
        int n = 0;
        for (auto* p : engine::FindObjectsOfType<engine::ParticleSystem>())
            n += p->gameObject->name.find("CoinBurst") != std::string::npos;
        return n;
    }
    // Degrees turned about the vertical axis since `from`, in (-180, 180].
    static float Turned(const engine::Transform& t, float from) {
        // Adding 540 (360 + 180) keeps the argument of fmod positive, since fmod takes the sign of
        // its first operand. From 1 to 359 degrees: 358 + 540 = 898, the remainder is 178, and
        // minus 180 that gives -2.
        float d = std::fmod(t.GetEulerAngles().y - from + 540.0f, 360.0f) - 180.0f;
        return d == -180.0f ? 180.0f : d;
    }
    // Rounds instead of truncating, so a quotient just below a whole number does not lose a frame.
    void Run(float seconds) { Idle(static_cast<int>(std::lround(seconds / FRAME))); }

    // Filled once in SetUp, so a coin that a pick-up has hidden can still be reached here without
    // a new search.
    std::vector<Coin*> coins;
    CoinContainer* counter = nullptr;
};

TEST_F(CoinTest, TheLevelHasItsCoinsAndACounterAtZero) {
    ASSERT_EQ(coins.size(), 5u);
    ASSERT_NE(counter, nullptr);
    ASSERT_TRUE(counter->cointCountText);
    EXPECT_EQ(counter->coinCount, 0);
}

struct SpinCase {
    const char* name;
    bool pickedUp;
    // Signed, and valid for the rotateSpeed of 2 set in the test: a picked-up coin turns the other
    // way, eight times as fast.
    float degreesPerSecond;  // about the world up axis
};

class SpinTest : public CoinTest, public ::testing::WithParamInterface<SpinCase> {};

TEST_P(SpinTest, TurnsAboutItsOwnVerticalAxis) {
    Coin& coin = *coins.front();
    // Overrides the level's own speed, so the expected degrees rest on this number alone.
    coin.rotateSpeed = 2;
    // Sets only the flag. Going through OnTriggerEnter would also start the bob and break the
    // check that the coin turns in place.
    coin.pickedUp = GetParam().pickedUp;
    const Vector3 at = coin.transform->GetPosition();
    const float yaw = coin.transform->GetEulerAngles().y;
    // One second turns the coin by 16 degrees at most, far from the half turn where Turned would
    // wrap.
    Run(1);
    EXPECT_NEAR(Turned(*coin.transform, yaw), GetParam().degreesPerSecond, 0.05f);
    EXPECT_NEAR(Vector3::Distance(coin.transform->GetPosition(), at), 0, 1e-4f) << "turns in place";
}

INSTANTIATE_TEST_SUITE_P(Coins, SpinTest,
                         ::testing::Values(SpinCase{"OnTheBoard", false, -2}, SpinCase{"PickedUp", true, 16}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CoinTest, ACrowdsContactBobsShrinksBurstsCountsAndHidesTheCoinHalfASecondLater) {
    Coin& coin = *coins.front();
    const Vector3 start = coin.transform->GetPosition();
    const Vector3 scale = coin.transform->GetLocalScale();
    coin.OnTriggerEnter(Toucher("Car"));
    EXPECT_TRUE(coin.pickedUp);
    EXPECT_EQ(Bursts(), 1);
    EXPECT_EQ(counter->cointCountText->text, "1");

    // Stops just short of the 0.25 s mark, where the bob is near its top and the shrink has not
    // begun.
    Run(0.24f);
    EXPECT_NEAR(coin.transform->GetPosition().y, start.y + 1.5f, 0.1f) << "at the top of the bob";
    EXPECT_EQ(coin.transform->GetLocalScale(), scale) << "the shrink waits a quarter second";
    // Now 0.44 s after the contact: inside the shrink, which runs from 0.25 s to 0.5 s, so the
    // coin is smaller but still active.
    Run(0.2f);
    EXPECT_TRUE(coin.gameObject->ActiveSelf());
    EXPECT_LT(coin.transform->GetLocalScale().x, scale.x);
    Run(0.1f);
    EXPECT_FALSE(coin.gameObject->ActiveSelf()) << "0.25 s delay + 0.25 s shrink";
    EXPECT_EQ(coin.transform->GetLocalScale(), Vector3::Zero());
}

TEST_F(CoinTest, OnlyCrowdsPickCoinsUpButEveryCrowdContactCounts) {
    Coin& coin = *coins.front();
    for (const char* tag : {"Plane", "Paint", "Bulldozer", "Vehicle"})
        coin.OnTriggerEnter(Toucher(tag));
    EXPECT_FALSE(coin.pickedUp);
    EXPECT_EQ(counter->coinCount, 0);
    EXPECT_EQ(Bursts(), 0);

    coin.OnTriggerEnter(Toucher("Car"));
    // The coin is still in its quarter-second delay, so the next two contacts meet one that is
    // picked up but active.
    Run(0.1f);
    coin.OnTriggerEnter(Toucher("Car"));
    coin.OnTriggerEnter(Toucher("Car"));
    EXPECT_EQ(counter->cointCountText->text, "3") << "a coin on its way out still counts";
    EXPECT_EQ(Bursts(), 3);

    counter->BackCount();
    EXPECT_EQ(counter->coinCount, 0);
    EXPECT_EQ(counter->cointCountText->text, "0");
}

TEST_F(CoinTest, BackPutsAHiddenCoinOnTheBoardAsItWasAndStopsItsTweens) {
    Coin& coin = *coins.front();
    const Vector3 start = coin.transform->GetPosition();
    const Vector3 scale = coin.transform->GetLocalScale();
    coin.OnTriggerEnter(Toucher("Car"));
    // Longer than the half second from contact to hiding.
    Run(0.6f);
    ASSERT_FALSE(coin.gameObject->ActiveSelf());
    coin.Back();
    EXPECT_TRUE(coin.gameObject->ActiveSelf());
    EXPECT_FALSE(coin.pickedUp);
    EXPECT_EQ(coin.transform->GetLocalScale(), scale);
    EXPECT_NEAR(Vector3::Distance(coin.transform->GetPosition(), start), 0, 1e-5f);
    // Gives a tween that survived Back time to show itself as a change in height or scale.
    Run(0.5f);
    EXPECT_NEAR(coin.transform->GetPosition().y, start.y, 1e-5f) << "the endless bob is gone";
    EXPECT_EQ(coin.transform->GetLocalScale(), scale);

    // An untouched coin is not moved by a reset.
    Coin& other = *coins.back();
    const Vector3 otherAt = other.transform->GetPosition();
    other.Back();
    EXPECT_NEAR(Vector3::Distance(other.transform->GetPosition(), otherAt), 0, 1e-5f);
    EXPECT_TRUE(other.gameObject->ActiveSelf());
}

TEST_F(CoinTest, CrowdsWalkingTheirTrailsCollectTheCoinsOnTheirWay) {
    auto crowds = Crowds();
    ASSERT_EQ(crowds.size(), 2u);
    // Both trails run straight along x = -3.5 and x = 3.5, so a coin at x = 0 stays out of reach.
    DrawTrail(At(-3.5f, -7.5f), {At(-3.5f, 7.8f)});
    DrawTrail(At(3.5f, -7.5f), {At(3.5f, 7.8f)});
    // The frame limit ends the test with a failed check below if the fourth coin is never
    // collected.
    for (int i = 0; i < 800 && counter->coinCount < 4; ++i)
        Idle();
    // Lets the last coin finish its half-second exit, so that it no longer counts as on the board.
    Run(1);
    EXPECT_EQ(counter->cointCountText->text, "4");
    int onBoard = 0;
    for (Coin* coin : coins)
        if (coin->gameObject->ActiveSelf()) {
            ++onBoard;
            EXPECT_FALSE(coin->pickedUp);
            EXPECT_NEAR(coin->transform->GetPosition().x, 0, 1e-4f) << "only the detour's coin is left";
        }
    EXPECT_EQ(onBoard, 1);
    EXPECT_FALSE(trailtown::GameController::instance->IsGameOver) << "coins never fail a level";
}

}  // namespace
