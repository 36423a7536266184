/*
 * Holds the one store shared by the whole process and opens it lazily. Accessors go through
 * Store(), which picks the file on first use unless SetPath() already did. Save() wraps the
 * store's own save with the observer and the storage's flush.
 */
#include "engine/prefs/PlayerPrefs.h"

#include <filesystem>
#include <utility>

namespace engine {
namespace {

struct Global {
    PrefsStore store;
    bool opened = false;
    PlayerPrefs::SaveObserver observer;
    PrefsStorage storage;
};

Global& G() {
    static Global* global = new Global();  // never destroyed: game code may still call during teardown
    return *global;
}

std::string FileIn(const std::string& folder) {
    return (std::filesystem::path(folder) / PrefsStore::FILE_NAME).string();
}

}  // namespace

PrefsStore& PlayerPrefs::Store() {
    Global& g = G();
    if (!g.opened) {
        // Set before opening, so a failed open is not retried on every access; the store then
        // works in memory.
        g.opened = true;
        g.store.Open(g.storage.folder.empty() ? PrefsStore::DefaultPath() : FileIn(g.storage.folder));
    }
    return g.store;
}

SaveResult PlayerPrefs::SetStorage(PrefsStorage storage) {
    Global& g = G();
    g.storage = std::move(storage);
    // Before first use the folder is just remembered for Store(); an empty folder leaves an open
    // store on its current file.
    if (!g.opened || g.storage.folder.empty()) return {};
    return g.store.Open(FileIn(g.storage.folder));
}

SaveResult PlayerPrefs::SetPath(const std::string& path) {
    Global& g = G();
    g.opened = true;
    return g.store.Open(path);
}

SaveResult PlayerPrefs::SetDataDir(const std::string& dir) {
    return SetPath(FileIn(dir));
}

void PlayerPrefs::SetSaveObserver(SaveObserver observer) {
    G().observer = std::move(observer);
}

SaveResult PlayerPrefs::Save() {
    Global& g = G();
    PrefsStore& store = Store();
    if (!store.HasPendingChanges()) return store.Save();  // nothing to write: no save, nothing to flush
    if (g.observer) g.observer(SaveStage::Begin, store, nullptr);
    SaveResult result = store.Save();
    // Runs before the End notice, and is skipped when the save failed.
    if (result && g.storage.flush) g.storage.flush(store.Path());
    if (g.observer) g.observer(SaveStage::End, store, &result);
    return result;
}

std::string PlayerPrefs::Path() {
    return Store().Path();
}

}  // namespace engine
