// Process-wide application settings and notifications (identity, frame cap, sleep, quit request).
#pragma once

#include <functional>
#include <string>

namespace engine {

enum class RuntimePlatform { Android, IPhonePlayer, LinuxPlayer };

// Who the program is. The engine knows no program of its own: every field is empty until the program
// sets it at start, before it opens a window or the store.
struct AppIdentity {
    std::string windowTitle;
    std::string bundleId;  // what stores and services know the program by, e.g. "com.example.game"
    // The folder under the user's data directory that holds the store (PrefsStore::DefaultPath); empty:
    // no default store file at all.
    std::string dataFolderName;
};

class Application {
public:
    static const AppIdentity& Identity();
    static void SetIdentity(AppIdentity identity);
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
