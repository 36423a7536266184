// TRAILTOWN_ASSERT(cond, "what broke"): stops the program with a message when an invariant the code
// relies on is broken (a programmer error; bad outside data gets an error and carries on instead).
// On in debug and sanitizer builds (the build defines TRAILTOWN_ASSERTS=1). When off, the condition is
// compiled but never evaluated, so it may be as costly as a check needs to be.
#pragma once

namespace engine {

#if defined(TRAILTOWN_ASSERTS) && TRAILTOWN_ASSERTS
inline constexpr bool ASSERTS_ON = true;
#else
inline constexpr bool ASSERTS_ON = false;
#endif

// Prints "file:line: assertion failed: <condition>: <what broke>" to standard error and aborts.
[[noreturn]] void AssertFailed(const char* file, int line, const char* condition, const char* what);

}  // namespace engine

#if defined(TRAILTOWN_ASSERTS) && TRAILTOWN_ASSERTS
#define TRAILTOWN_ASSERT(cond, what) \
    ((cond) ? static_cast<void>(0) : ::engine::AssertFailed(__FILE__, __LINE__, #cond, what))
#else
#define TRAILTOWN_ASSERT(cond, what) \
    (static_cast<void>(sizeof(static_cast<bool>(cond))), static_cast<void>(sizeof(what)))
#endif
