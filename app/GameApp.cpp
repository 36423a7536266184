/*
 * Either setup phase can end the run early: then Run and Shutdown are skipped and the App's own
 * exit code is returned.
 */
#include "app/GameApp.h"

#include "app/App.h"

namespace trailtown {

int RunGame(const Options& options) {
    App app(options);
    if (!app.Configure() || !app.Wire()) return app.ExitCode();
    app.Run();
    return app.Shutdown();
}

}  // namespace trailtown
