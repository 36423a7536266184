// The browser's entry: the page's URL parameters as the command line, the store read in from the
// browser's storage, then one App::Step per animation frame.
#include <emscripten.h>

#include <cstdlib>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/CommandLine.h"
#include "app/GameIdentity.h"
#include "app/web/WebAutoplay.h"
#include "app/web/WebLifecycle.h"
#include "app/web/WebStorage.h"
#include "engine/core/Content.h"
#include "engine/core/Log.h"

namespace {

// What a page may ask for: ?autoplay&levels=1-40&seed=N&settings-url=...&scene=Name&consent-prompt=skip,
// as the flags of the same names. One argument a line.
EM_JS(char*, trailtown_url_arguments, (), {
    const allowed = [ "autoplay", "levels", "seed", "settings-url", "scene", "consent-prompt" ];
    const args = [];
    new URLSearchParams(location.search).forEach(function(value, key) {
        if (allowed.indexOf(key) < 0) return;
        args.push("--" + key);
        // clang-format on
        if (value.length > 0) args.push(value);
    });
    const text = args.join("\n");
    const size = lengthBytesUTF8(text) + 1;
    const out = _malloc(size);
    stringToUTF8(text, out, size);
    return out;
});

std::vector<std::string> UrlArguments() {
    char* text = trailtown_url_arguments();
    std::vector<std::string> args;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
        args.push_back(line);
    std::free(text);
    return args;
}

std::unique_ptr<trailtown::App> g_app;
bool g_started = false;
bool g_autoplay = false;

void Frame() {
    if (!g_started) {
        // The first frames wait for the saved progress, which the App reads as it configures.
        if (!trailtown::web::StorageReady()) return;
        g_started = true;
        if (!g_app->Configure() || !g_app->Wire()) {
            std::cerr << "trailtown: the game could not start (exit code " << g_app->ExitCode() << ")\n";
            emscripten_cancel_main_loop();
            return;
        }
        if (g_autoplay) trailtown::web::StartAutoplayStepping(*g_app);
    }
    if (!(g_autoplay ? trailtown::web::StepAutoplayFrame(*g_app) : g_app->Step())) {
        emscripten_cancel_main_loop();
        const int code = g_app->Shutdown();
        std::cout << "trailtown: run over (exit code " << code << ")" << std::endl;
        g_app.reset();
    }
}

// A hidden page runs no frames: the main loop stops with the game's pause and starts after its resume.
void PageHidden(bool hidden) {
    if (!g_app) return;
    if (hidden) {
        emscripten_pause_main_loop();
        g_app->Pause(true);
        engine::Log::Info("Paused: the page is hidden");
    } else {
        g_app->Pause(false);
        emscripten_resume_main_loop();
        engine::Log::Info("Resumed: the page is visible");
    }
}

}  // namespace

int main() {
    // Before the arguments: ?scene= is checked against the content's scenes.
    engine::Content::SetRoot("/content");
    trailtown::ParseResult parsed = trailtown::ParseCommandLine(UrlArguments());
    if (!parsed.options) {
        std::cerr << "trailtown: " << parsed.error << "\n";
        return 2;
    }
    engine::Application::SetIdentity(trailtown::GameIdentity());
    trailtown::web::StartLoadingStorage();
    g_autoplay = parsed.options->autoplay;
    g_app = std::make_unique<trailtown::App>(*parsed.options);
    emscripten_set_main_loop(Frame, 0, 0);
    trailtown::web::WatchPageLifecycle(PageHidden);
    return 0;
}
