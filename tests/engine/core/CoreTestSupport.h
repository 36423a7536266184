// Shared fixtures for the engine core tests: a world with a hand-driven clock and a hook recorder.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Component.h"
#include "engine/core/Content.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "tests/TestName.h"

namespace coretest {

// Every hook call of every Recorder, as "name.Hook".
inline std::vector<std::string>& Calls() {
    // A local static in an inline function is one object for the whole program, so all files that
    // include this header share the list. It survives from test to test until SetUp clears it.
    static std::vector<std::string> calls;
    return calls;
}

// The label is read when a hook runs. Hooks that fire inside AddComponent on a live object are
// therefore recorded as "r", before the test can assign another label.
class Recorder : public engine::Component {
public:
    std::string label = "r";
    void Awake() override { Calls().push_back(label + ".Awake"); }
    void OnEnable() override { Calls().push_back(label + ".OnEnable"); }
    void Start() override { Calls().push_back(label + ".Start"); }
    void Update() override { Calls().push_back(label + ".Update"); }
    void OnDisable() override { Calls().push_back(label + ".OnDisable"); }
    void OnDestroy() override { Calls().push_back(label + ".OnDestroy"); }
    static void Reflect(engine::Reflector<Recorder>& r) { r.Field("label", &Recorder::label); }
};

inline void RegisterTestTypes() {
    engine::Registry::RegisterComponent<Recorder>("Recorder");
}

// A world with its content root in a temporary folder; step() advances one frame by hand.
class WorldTest : public ::testing::Test {
protected:
    // A derived fixture that overrides this must call it first. Calls, launch state, load hooks
    // and the content root are shared by the process, so they are reset before the world is made.
    void SetUp() override {
        RegisterTestTypes();
        Calls().clear();
        engine::Application::ResetLaunch();
        engine::Application::ClearAfterFirstSceneLoadHooks();
        root_ = std::filesystem::temp_directory_path() /
                ("trailtown-core-" + std::to_string(::getpid()) + "-" + testsupport::TestFileName());
        std::filesystem::create_directories(root_ / "scenes");
        std::filesystem::create_directories(root_ / "templates");
        savedRoot_ = engine::Content::Root();
        engine::Content::SetRoot(root_.string());
        world_ = std::make_unique<engine::World>();
    }
    void TearDown() override {
        // The world goes first, while its content root is still set and its folder still exists.
        world_.reset();
        engine::Content::SetRoot(savedRoot_);
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    // The parent folder must already exist, because ofstream creates no directories. SetUp makes
    // scenes and templates; deeper folders are up to the test.
    void WriteContent(const std::string& relative, const std::string& text) {
        std::ofstream(root_ / relative) << text;
    }
    // dt is the length of one frame in seconds, so Step(0.1f, 20) plays two seconds in twenty
    // frames.
    void Step(float dt = 0.02f, int frames = 1) {
        for (int i = 0; i < frames; ++i)
            world_->Step(dt);
    }
    engine::World& W() { return *world_; }

    std::filesystem::path root_;
    std::string savedRoot_;
    std::unique_ptr<engine::World> world_;
};

}  // namespace coretest
