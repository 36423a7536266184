// Where the process-wide store lives and what makes a save durable there: the program fills it for its
// platform (a desktop: the user's data folder, SQLite's commit is durable; a browser: a folder under
// its persistent mount, synced after each save).
#pragma once

#include <functional>
#include <string>

namespace engine {

struct PrefsStorage {
    // The folder of the store's file; empty: PrefsStore::DefaultPath().
    std::string folder;
    // After each save that wrote to the file and succeeded, with the file's path, before the save is
    // reported done. Empty: nothing to do.
    std::function<void(const std::string& path)> flush;
};

}  // namespace engine
