// Whether the services that would start a thread (the HTTP client's worker, the ad stand-in's start-up
// notification, the audio device's background opening) start one, or do the same work step by step when
// the frame loop polls them. Either way their results reach main-thread code at a poll, in the same
// frames. A build without threads (TRAILTOWN_THREADS=OFF, as the browser's) is always polled; the desktop
// program is threaded unless its command line says otherwise.
#pragma once

#include <optional>
#include <string_view>

namespace engine {

enum class ThreadingMode { Threaded, Polled };

#ifdef TRAILTOWN_NO_THREADS
inline constexpr bool THREADS_AVAILABLE = false;
#else
inline constexpr bool THREADS_AVAILABLE = true;
#endif

// The mode services made from now on take unless told otherwise.
ThreadingMode ProgramThreadingMode();
// Main thread, before the services are made. False, and the mode left polled, when threads were asked
// for in a build without them.
bool SetProgramThreadingMode(ThreadingMode mode);

// "threaded" or "polled", as the command line writes them.
std::string_view ThreadingModeName(ThreadingMode mode);
std::optional<ThreadingMode> ParseThreadingMode(std::string_view name);

}  // namespace engine
