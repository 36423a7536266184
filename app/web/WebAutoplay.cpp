#include "app/web/WebAutoplay.h"

#include <emscripten.h>

#include "app/App.h"

namespace trailtown::web {
namespace {

// Undrawn frames take a fraction of a millisecond: step them for most of a display refresh, and leave
// the rest to the browser.
constexpr double STEP_BUDGET_MS = 12.0;
// A picture costs far more than a step on software WebGL: one a second shows the run is alive.
constexpr double DRAW_INTERVAL_MS = 1000.0;

bool g_realtime = false;
double g_lastDraw = 0;

EM_JS(int, trailtown_realtime_asked, (),
      { return new URLSearchParams(location.search).has("realtime") ? 1 : 0; });

}  // namespace

void StartAutoplayStepping(App& app) {
    app.UseFixedFrameTime();
    g_realtime = trailtown_realtime_asked() != 0;
    g_lastDraw = emscripten_get_now() - DRAW_INTERVAL_MS;
}

bool StepAutoplayFrame(App& app) {
    if (g_realtime) {
        app.SetDrawing(true);
        return app.Step();
    }
    const double start = emscripten_get_now();
    for (;;) {
        const double now = emscripten_get_now();
        const bool last = now - start >= STEP_BUDGET_MS;
        const bool draw = last && now - g_lastDraw >= DRAW_INTERVAL_MS;
        app.SetDrawing(draw);
        if (!app.Step()) return false;
        if (draw) g_lastDraw = now;
        if (last) return true;
    }
}

}  // namespace trailtown::web
