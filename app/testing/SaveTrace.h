// Hidden test hook: with TRAILTOWN_SAVE_TRACE=FILE the program appends one JSON line per save of the
// store to FILE: what it holds when the save begins (exactly what the file holds if the save succeeds),
// then the outcome. A crash test compares the store it finds after a SIGKILL with these lines.
#pragma once

#include <string>
#include <string_view>

namespace trailtown {

inline constexpr const char* SAVE_TRACE_ENV = "TRAILTOWN_SAVE_TRACE";

// Opens the file named by TRAILTOWN_SAVE_TRACE, writes what the store loaded and watches every save.
// Nothing happens when the variable is unset; false with `error` when the file cannot be opened.
bool InstallSaveTraceFromEnvironment(std::string* error);

// One more line {"event": EVENT, "name": NAME} in the trace, when one is open.
void TraceEvent(std::string_view event, std::string_view name);

}  // namespace trailtown
