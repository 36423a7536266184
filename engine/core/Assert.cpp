#include "engine/core/Assert.h"

#include <cstdio>
#include <cstdlib>

namespace engine {

void AssertFailed(const char* file, int line, const char* condition, const char* what) {
    // Straight to stderr: the log may be what is broken, and nothing else should run first.
    std::fprintf(stderr, "%s:%d: assertion failed: %s: %s\n", file, line, condition, what);
    std::fflush(stderr);
    std::abort();
}

}  // namespace engine
