// Shared fixture of the game tests: a hand-stepped world with the game's types registered, a fresh
// store in a temporary folder, captured log lines, counted vibrations and a scripted pointer that
// aims at world points through the game camera.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/TemplateLibrary.h"
#include "engine/core/Time.h"
#include "engine/core/WallClock.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/RegisterGameTypes.h"
#include "game/board/LevelManager.h"
#include "game/crowd/Crowd.h"
#include "game/flow/Analytics_Init.h"
#include "game/flow/FlowLinks.h"
#include "game/flow/GameController.h"
#include "game/flow/LivesManager.h"
#include "game/input/MouseController.h"
#include "game/pickups/Coin.h"
#include "game/sound/Sound_Manager.h"
#include "game/views/PopupRefillLives.h"
#include "platform/haptics/HapticsDevice.h"
#include "tests/TestName.h"
#include "tests/game/support/AbsentAdGlue.h"

namespace gametest {

inline constexpr float FRAME = 0.02f;

// The haptics device of the tests: counts the "success" requests.
class CountingHaptics final : public platform::haptics::HapticsDevice {
public:
    explicit CountingHaptics(int& count) : count_(count) {}
    bool Success() override {
        ++count_;
        return true;
    }

private:
    int& count_;
};

class GameTest : public ::testing::Test {
protected:
    void SetUp() override {
        trailtown::RegisterGameTypes();
        RegisterAbsentAdGlue();
        engine::Screen::SetSize(720, 1280);
        engine::Input::Reset();
        engine::Random::InitState(1234);
        ResetStatics();
        dir_ = std::filesystem::temp_directory_path() /
               ("trailtown-game-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                testsupport::TestFileName());
        std::filesystem::remove_all(dir_);
        engine::PlayerPrefs::SetDataDir(dir_.string());
        engine::PlayerPrefs::DeleteAll();
        engine::PlayerPrefs::SetFloat("VIBRATION", 1);
        platform::haptics::InstallDevice(std::make_shared<CountingHaptics>(vibrations));
        clock = std::make_shared<engine::ManualWallClock>();
        engine::WallClock::Install(clock);
        world = std::make_unique<engine::World>();
        engine::Time::SetTimeScale(1);
    }
    void TearDown() override {
        world.reset();
        engine::WallClock::Install(nullptr);
        platform::haptics::InstallDevice(nullptr);
        engine::Input::Reset();
        engine::Time::SetTimeScale(1);
        ResetStatics();
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }

    static void ResetStatics() {
        using namespace trailtown;
        LevelManager::Instance.Reset();
        LevelManager::OnCrowdSpawned.Clear();
        LevelManager::OnObstacleGet.Clear();
        LevelManager::OnCarSpawned.Clear();
        Crowd::EndOfTrailEvent.Clear();
        Coin::PickedUpEvent.Clear();
        LivesManager::OnLivesChanged.Clear();
        LivesManager::OnRecoveryTimeChanged.Clear();
        PopupRefillLives::instance.Reset();
        GameController::instance.Reset();
        MouseController::instance.Reset();
        LivesManager::instance.Reset();
        Sound_Manager::instance.Reset();
        Analytics_Init::Instance.Reset();
        Analytics_Init::sdk = {};
        AdGlue::current = nullptr;
        AdGlue::onVideoSuccessReward = nullptr;
        RefillPopup::current = nullptr;
    }

    void LoadGamePlay() {
        std::string error;
        ASSERT_TRUE(world->LoadSceneNow("GamePlay", &error)) << error;
    }

    // Starts GamePlay on the given level index; the first frame runs the level start and spawns.
    void StartLevel(int levelIndex) {
        engine::PlayerPrefs::SetInt("LevelIndex", levelIndex);
        engine::PlayerPrefs::SetInt("CurrentLevel", levelIndex + 1);
        LoadGamePlay();
        Idle(2);
    }

    void Idle(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            engine::InputFrame f;
            f.deltaTime = FRAME;
            f.pointerX = pointer_.x;
            f.pointerY = pointer_.y;
            f.pointerHeld = held_;
            engine::Input::SetFrame(f);
            world->Step(FRAME);
        }
    }

    engine::Vector3 Screen(engine::Vector3 worldPoint) const {
        engine::Camera* cam = engine::Camera::Main();
        EXPECT_NE(cam, nullptr);
        return cam ? cam->WorldToScreenPoint(worldPoint) : engine::Vector3{};
    }

    void PointerFrame(engine::Vector3 worldPoint, bool pressed, bool held, bool released) {
        pointer_ = Screen(worldPoint);
        held_ = held;
        engine::InputFrame f;
        f.deltaTime = FRAME;
        f.pointerX = pointer_.x;
        f.pointerY = pointer_.y;
        f.pointerPressed = pressed;
        f.pointerHeld = held;
        f.pointerReleased = released;
        engine::Input::SetFrame(f);
        world->Step(FRAME);
    }
    // A tap on a screen pixel (y up), as on a button of the interface.
    void TapPixel(engine::Vector2 pixel) {
        for (int phase = 0; phase < 2; ++phase) {
            engine::InputFrame f;
            f.deltaTime = FRAME;
            f.pointerX = pixel.x;
            f.pointerY = pixel.y;
            f.pointerPressed = phase == 0;
            f.pointerHeld = phase == 0;
            f.pointerReleased = phase == 1;
            engine::Input::SetFrame(f);
            world->Step(FRAME);
        }
        pointer_ = {pixel.x, pixel.y, 0};
        held_ = false;
    }
    void Press(engine::Vector3 p) { PointerFrame(p, true, true, false); }
    void Hold(engine::Vector3 p) { PointerFrame(p, false, true, false); }
    void Release(engine::Vector3 p) { PointerFrame(p, false, false, true); }

    // Drags through the corners, one frame every `step` world units along the way.
    void DragThrough(std::vector<engine::Vector3> corners, float step = 0.35f) {
        for (std::size_t i = 0; i + 1 < corners.size(); ++i) {
            engine::Vector3 a = corners[i], b = corners[i + 1];
            float len = engine::Vector3::Distance(a, b);
            int n = std::max(1, static_cast<int>(len / step));
            for (int k = 1; k <= n; ++k)
                Hold(engine::Vector3::Lerp(a, b, static_cast<float>(k) / n));
        }
    }
    // Press on the crowd, drag through the corners, release on the last one.
    void DrawTrail(engine::Vector3 crowd, std::vector<engine::Vector3> corners) {
        Press(crowd + engine::Vector3{0, 0.3f, 0});
        corners.insert(corners.begin(), crowd);
        DragThrough(corners);
        Release(corners.back());
    }

    std::vector<trailtown::Crowd*> Crowds() const {
        std::vector<trailtown::Crowd*> out;
        if (!trailtown::LevelManager::Instance) return out;
        for (auto& go : trailtown::LevelManager::Instance->spawnCrowd)
            out.push_back(go ? go->GetComponent<trailtown::Crowd>() : nullptr);
        return out;
    }

    // Stored lives count against this clock; it moves only when a test moves it.
    std::shared_ptr<engine::ManualWallClock> clock;
    std::unique_ptr<engine::World> world;
    engine::Log::Capture log;
    int vibrations = 0;

private:
    std::filesystem::path dir_;
    engine::Vector3 pointer_;
    bool held_ = false;
};

// World point on the ground of the board at (x, z).
inline engine::Vector3 At(float x, float z) {
    return {x, 0.01f, z};
}

}  // namespace gametest
