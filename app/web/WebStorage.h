// The page's persistent storage: an IndexedDB-backed folder (IDBFS) that the store lives in. Read into
// memory once before the program starts; written back after each save.
#pragma once

namespace trailtown::web {

inline constexpr const char* PERSISTENT_MOUNT = "/persistent";
inline constexpr const char* STORE_FOLDER = "/persistent/trailtown";

// Mounts the folder and starts reading it in; StorageReady() says when that is over.
void StartLoadingStorage();
// True once the read has ended, well or not (a refusal is logged and the store starts empty).
bool StorageReady();
// Writes the folder back. One write at a time: a flush asked for during one runs after it.
void FlushStorage();

}  // namespace trailtown::web
