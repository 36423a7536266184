// Helpers of the obstacle tests: a sound manager of plain audio sources for bare scenes, and a probe
// that counts how often a source is started.
#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "tests/game/support/GameTestSupport.h"

namespace gametest {

// The sources the obstacles use, with the game's clips; the manager claims Sound_Manager::instance.
inline trailtown::Sound_Manager* MakeSoundManager(engine::World& world) {
    engine::GameObject* root = world.CreateObject("Sound");
    auto* sound = root->AddComponent<trailtown::Sound_Manager>();
    auto source = [&](const char* name, const char* clip) {
        engine::GameObject* go = world.CreateObject(name);
        go->transform->SetParent(root->transform);
        auto* s = go->AddComponent<engine::AudioSource>();
        s->SetClip(clip);
        return engine::Ref<engine::AudioSource>(s);
    };
    sound->Horn = source("Horn", "horn.wav");
    sound->Car_Move = source("Car_Move", "engine.wav");
    sound->BridgeCreate = source("BridgeCreate", "bridge.wav");
    sound->BombBlast = source("BombBlast", "blast.wav");
    return sound;
}

// Call once a frame: a playing source is counted and stopped, so the next start shows again. Starts
// within one frame count once.
struct SoundProbe {
    explicit SoundProbe(engine::AudioSource* watched = nullptr) : source(watched) {}
    engine::AudioSource* source = nullptr;
    std::vector<int> frames;  // the frames in which it was started
    void Look(int frame) {
        if (source && source->IsPlaying()) {
            frames.push_back(frame);
            source->Stop();
        }
    }
    int Count() const { return static_cast<int>(frames.size()); }
};

}  // namespace gametest
