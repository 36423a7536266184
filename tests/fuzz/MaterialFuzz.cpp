// Material assets (content/materials/*.json).
#include <string>

#include "engine/core/Log.h"
#include "engine/graphics/MaterialLibrary.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetConsole(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(fuzz::Text(data, size));
    engine::Material material;
    std::string error;
    const bool ok = engine::MaterialLibrary::Parse(text, "fuzz.json", material, &error);
    if (ok)
        FUZZ_CHECK(error.empty());
    else
        FUZZ_CHECK(error.rfind("fuzz.json: /", 0) == 0);
    // The texture cache is keyed by names from the input; unbounded over millions of runs.
    engine::MaterialLibrary::Clear();
    return 0;
}
