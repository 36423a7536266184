#include "app/web/WebStorage.h"

#include <emscripten.h>

namespace trailtown::web {
namespace {

// Private windows and full or refused storage fail here: the game plays on, saving in memory only, and
// the page tells the player (Module.onStorageProblem, index.html). A store that could not be read is
// never written back: that would replace the progress saved there with a fresh one.
EM_JS(void, trailtown_storage_load, (const char* mount), {
    const path = UTF8ToString(mount);
    // clang-format on
    Module.trailtownStorage = {ready : false, busy : false, again : false, usable : true};
    const state = Module.trailtownStorage;
    const problem = function(text) {
        console.error(text);
        if (Module.onStorageProblem) Module.onStorageProblem(text);
    };
    // IDBFS aborts the whole program when there is no IndexedDB at all: asked first.
    // clang-format off
    let database = null;
    try {
        database = typeof indexedDB !== 'undefined' ? indexedDB : null;
    } catch (e) {
        database = null;
    }
    // clang-format on
    if (!database) {
        problem("Saved progress is kept in memory only: this browser gives the page no IndexedDB");
        state.usable = false;
        state.ready = true;
        return;
    }
    try {
        FS.mkdir(path);
        FS.mount(IDBFS, {}, path);
    } catch (e) {
        problem("Saved progress is kept in memory only: the browser's storage cannot be used (" + e + ")");
        state.usable = false;
        state.ready = true;
        return;
    }
    FS.syncfs(
        true, function(err) {
            if (err) {
                const text = "Saved progress is kept in memory only: it could not be read (" + err + ")";
                problem(text);
                state.usable = false;
            }
            state.ready = true;
        });
});

EM_JS(int, trailtown_storage_ready, (),
      { return Module.trailtownStorage && Module.trailtownStorage.ready ? 1 : 0; });

EM_JS(void, trailtown_storage_flush, (), {
    const state = Module.trailtownStorage;
    if (!state || !state.usable) return;
    if (state.busy) {
        state.again = true;
        return;
    }
    state.busy = true;
    FS.syncfs(
        false, function(err) {
            state.busy = false;
            if (err) {
                const text = "Saved progress could not be written to the browser's storage (" + err + ")";
                console.error(text);
                if (Module.onStorageProblem) Module.onStorageProblem(text);
            }
            // clang-format on
            if (state.again) {
                state.again = false;
                _trailtown_storage_flush_again();
            }
        });
});

}  // namespace

void StartLoadingStorage() {
    trailtown_storage_load(PERSISTENT_MOUNT);
}

bool StorageReady() {
    return trailtown_storage_ready() != 0;
}

void FlushStorage() {
    trailtown_storage_flush();
}

}  // namespace trailtown::web

// The flush's own callback, for a flush asked for while one was running.
extern "C" EMSCRIPTEN_KEEPALIVE void trailtown_storage_flush_again() {
    trailtown::web::FlushStorage();
}
