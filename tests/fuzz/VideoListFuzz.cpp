// The cross-promotion list (content/resources/VideoList.json).
#include <string>

#include "engine/core/Log.h"
#include "sdk/crosspromo/CPVideoList.h"
#include "tests/fuzz/FuzzSupport.h"

// Parses the bytes as a cross-promotion list with console logging off. An accepted list must hold
// no negative weight, and bundleID() must cope with each entry; a refusal must give an error that
// starts with the label.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetConsole(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    auto list = Brisko::CPVideoList::Parse(fuzz::Text(data, size), "fuzz", &error);
    if (list) {
        for (const Brisko::VideoAndUrl& entry : list->list) {
            FUZZ_CHECK(entry.weight >= 0);
            (void)entry.bundleID();
        }
    } else {
        FUZZ_CHECK(error.rfind("fuzz", 0) == 0);
    }
    return 0;
}
