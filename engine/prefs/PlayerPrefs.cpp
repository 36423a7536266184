#include "engine/prefs/PlayerPrefs.h"

#include <filesystem>
#include <utility>

namespace engine {
namespace {

struct Global {
    PrefsStore store;
    bool opened = false;
    PlayerPrefs::SaveObserver observer;
};

Global& G() {
    static Global* global = new Global();  // never destroyed: game code may still call during teardown
    return *global;
}

}  // namespace

PrefsStore& PlayerPrefs::Store() {
    Global& g = G();
    if (!g.opened) {
        g.opened = true;
        g.store.Open(PrefsStore::DefaultPath());
    }
    return g.store;
}

SaveResult PlayerPrefs::SetPath(const std::string& path) {
    Global& g = G();
    g.opened = true;
    return g.store.Open(path);
}

SaveResult PlayerPrefs::SetDataDir(const std::string& dir) {
    return SetPath((std::filesystem::path(dir) / PrefsStore::FILE_NAME).string());
}

void PlayerPrefs::SetSaveObserver(SaveObserver observer) {
    G().observer = std::move(observer);
}

SaveResult PlayerPrefs::Save() {
    Global& g = G();
    PrefsStore& store = Store();
    if (!g.observer || !store.HasPendingChanges()) return store.Save();  // nothing to write: no save
    g.observer(SaveStage::Begin, store, nullptr);
    SaveResult result = store.Save();
    g.observer(SaveStage::End, store, &result);
    return result;
}

std::string PlayerPrefs::Path() {
    return Store().Path();
}

}  // namespace engine
