/*
 * Keeps the application's settings, quit flag and screen size in one static state. The setters
 * only store, so a frame rate, sleep timeout or quit request has an effect only where other code
 * reads it. The first-scene hooks are the exception: they are collected here and run once per
 * launch. Nothing is locked.
 */
#include "engine/core/Application.h"

#include <vector>

namespace engine {
namespace {

struct AppState {
    AppIdentity identity;
    RuntimePlatform platform = RuntimePlatform::Android;
    int targetFrameRate = -1;
    std::string dataPath;
    bool quit = false;
    std::vector<std::function<void()>> afterFirstScene;
    bool launched = false;
    int width = 720, height = 1280;
    int sleepTimeout = static_cast<int>(SleepTimeout::SystemSetting);
};

// Built on first use, so static initializers in other source files can already call in here.
AppState& S() {
    static AppState s;
    return s;
}

}  // namespace

// Refers to the live state, so a later SetIdentity changes what the caller sees.
const AppIdentity& Application::Identity() {
    return S().identity;
}
void Application::SetIdentity(AppIdentity identity) {
    S().identity = std::move(identity);
}
const std::string& Application::BundleIdentifier() {
    return S().identity.bundleId;
}
void Application::SetBundleIdentifier(std::string id) {
    S().identity.bundleId = std::move(id);
}
RuntimePlatform Application::Platform() {
    return S().platform;
}
void Application::SetPlatform(RuntimePlatform p) {
    S().platform = p;
}
int Application::TargetFrameRate() {
    return S().targetFrameRate;
}
void Application::SetTargetFrameRate(int fps) {
    S().targetFrameRate = fps;
}
const std::string& Application::PersistentDataPath() {
    return S().dataPath;
}
void Application::SetPersistentDataPath(std::string path) {
    S().dataPath = std::move(path);
}
void Application::Quit() {
    S().quit = true;
}
bool Application::QuitRequested() {
    return S().quit;
}
void Application::ResetQuit() {
    S().quit = false;
}

// A hook added after the launch run waits until ResetLaunch allows another.
void Application::AddAfterFirstSceneLoadHook(std::function<void()> hook) {
    S().afterFirstScene.push_back(std::move(hook));
}

void Application::RunAfterFirstSceneLoadHooks() {
    if (S().launched) return;
    // Set before the hooks run, so one that calls back in here does not start them again.
    S().launched = true;
    // A copy, because a hook may add or clear hooks and so invalidate the loop's iterators.
    auto hooks = S().afterFirstScene;
    for (auto& h : hooks)
        h();
}

// Keeps the hooks, so the same ones run again at the next launch.
void Application::ResetLaunch() {
    S().launched = false;
}
void Application::ClearAfterFirstSceneLoadHooks() {
    S().afterFirstScene.clear();
}

int Screen::Width() {
    return S().width;
}
int Screen::Height() {
    return S().height;
}
void Screen::SetSize(int width, int height) {
    S().width = width;
    S().height = height;
}
int Screen::SleepTimeoutValue() {
    return S().sleepTimeout;
}
void Screen::SetSleepTimeout(int value) {
    S().sleepTimeout = value;
}

}  // namespace engine
