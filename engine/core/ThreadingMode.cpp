/*
 * Holds one process-wide mode that starts threaded where the build has threads and polled
 * otherwise; setting and parsing it report failure instead of picking a fallback.
 */
#include "engine/core/ThreadingMode.h"

#include <atomic>

namespace engine {
namespace {

std::atomic<ThreadingMode>& Mode() {
    static std::atomic<ThreadingMode> mode{THREADS_AVAILABLE ? ThreadingMode::Threaded
                                                             : ThreadingMode::Polled};
    return mode;
}

}  // namespace

ThreadingMode ProgramThreadingMode() {
    return Mode().load(std::memory_order_relaxed);
}

bool SetProgramThreadingMode(ThreadingMode mode) {
    if (mode == ThreadingMode::Threaded && !THREADS_AVAILABLE) return false;
    // Relaxed order is enough for the mode alone, but it publishes no other data written before
    // the store.
    Mode().store(mode, std::memory_order_relaxed);
    return true;
}

std::string_view ThreadingModeName(ThreadingMode mode) {
    return mode == ThreadingMode::Threaded ? "threaded" : "polled";
}

std::optional<ThreadingMode> ParseThreadingMode(std::string_view name) {
    if (name == "threaded") return ThreadingMode::Threaded;
    if (name == "polled") return ThreadingMode::Polled;
    return std::nullopt;
}

}  // namespace engine
