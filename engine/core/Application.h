// Process-wide application settings and notifications (bundle id, frame cap, sleep, quit request).
#pragma once

#include <functional>
#include <string>

namespace engine {

enum class RuntimePlatform { Android, IPhonePlayer, LinuxPlayer };

class Application {
public:
    static const std::string& BundleIdentifier();
    static void SetBundleIdentifier(std::string id);
    static RuntimePlatform Platform();
    static void SetPlatform(RuntimePlatform p);

    // Frames per second the loop aims for; -1 means as fast as possible.
    static int TargetFrameRate();
    static void SetTargetFrameRate(int fps);

    // Where the store and every written file go.
    static const std::string& PersistentDataPath();
    static void SetPersistentDataPath(std::string path);

    static void Quit();
    static bool QuitRequested();
    static void ResetQuit();

    // Start-up hooks run once per launch after the first scene has loaded (all of its creation and
    // enable hooks have run) and before any Start. Register them before the first scene loads.
    static void AddAfterFirstSceneLoadHook(std::function<void()> hook);
    static void RunAfterFirstSceneLoadHooks();
    static void ResetLaunch();  // a new launch: hooks may run again (tests)
    static void ClearAfterFirstSceneLoadHooks();
};

enum class SleepTimeout { NeverSleep = -1, SystemSetting = -2 };

class Screen {
public:
    static int Width();
    static int Height();
    static void SetSize(int width, int height);
    static int SleepTimeoutValue();
    static void SetSleepTimeout(int value);
};

}  // namespace engine
