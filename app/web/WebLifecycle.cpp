#include "app/web/WebLifecycle.h"

#include <emscripten.h>

namespace trailtown::web {
namespace {

PageHiddenHandler g_handler = nullptr;

// SDL2 keeps its AudioContext in Module.SDL2. Its own unlock listens once for touchstart, which is not
// a gesture that may start audio, so a phone stays silent: here every touch end, click or key tries
// until the context runs.
EM_JS(void, trailtown_lifecycle_install, (), {
    // clang-format off
    const audio = function() { return Module['SDL2'] && Module['SDL2'].audioContext; };
    let hidden = false;
    let audioWasRunning = false;
    const change = function(nowHidden) {
        if (nowHidden === hidden) return;
        hidden = nowHidden;
        const ctx = audio();
        if (hidden) {
            audioWasRunning = !!ctx && ctx.state === 'running';
            if (audioWasRunning) ctx.suspend();
            _trailtown_page_hidden(1);
        } else {
            _trailtown_page_hidden(0);
            if (audioWasRunning && ctx) ctx.resume();
        }
    };
    const visible = function() { return document.visibilityState !== 'hidden'; };
    document.addEventListener('visibilitychange', function() { change(!visible()); });
    window.addEventListener('pagehide', function() { change(true); });
    window.addEventListener('pageshow', function() { change(!visible()); });
    document.addEventListener('freeze', function() { change(true); });
    document.addEventListener('resume', function() { change(!visible()); });

    const gestures = [ 'pointerup', 'touchend', 'click', 'keydown' ];
    const unlock = function() {
        const ctx = audio();
        if (hidden || !ctx) return;
        if (ctx.state === 'running') {
            gestures.forEach(function(g) { document.removeEventListener(g, unlock, true); });
            return;
        }
        ctx.resume();
    };
    gestures.forEach(function(g) { document.addEventListener(g, unlock, true); });
    if (!visible()) change(true);
    // clang-format on
});

}  // namespace

void WatchPageLifecycle(PageHiddenHandler handler) {
    g_handler = handler;
    trailtown_lifecycle_install();
}

}  // namespace trailtown::web

extern "C" EMSCRIPTEN_KEEPALIVE void trailtown_page_hidden(int hidden) {
    if (trailtown::web::g_handler) trailtown::web::g_handler(hidden != 0);
}
