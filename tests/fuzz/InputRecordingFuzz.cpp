// Input replay files (--replay FILE). An accepted recording must write out and read back to the very
// same frames, or a replayed bug report would not be the run it recorded.
#include <bit>
#include <cstdint>
#include <string>

#include "engine/input/InputRecording.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

bool SameFloat(float a, float b) {
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    const auto recording = engine::InputRecording::Parse(std::string(fuzz::Text(data, size)), &error);
    if (!recording) {
        FUZZ_CHECK(error.rfind("line ", 0) == 0);
        return 0;
    }
    std::string rereadError;
    const auto reread = engine::InputRecording::Parse(recording->Serialize(), &rereadError);
    FUZZ_CHECK(reread.has_value());
    FUZZ_CHECK(reread->frames.size() == recording->frames.size());
    for (std::size_t i = 0; i < reread->frames.size(); ++i) {
        const engine::InputFrame& a = recording->frames[i];
        const engine::InputFrame& b = reread->frames[i];
        FUZZ_CHECK(SameFloat(a.deltaTime, b.deltaTime) && a.deltaTime >= 0);
        FUZZ_CHECK(SameFloat(a.pointerX, b.pointerX) && SameFloat(a.pointerY, b.pointerY));
        FUZZ_CHECK(a.pointerHeld == b.pointerHeld && a.pointerPressed == b.pointerPressed &&
                   a.pointerReleased == b.pointerReleased);
        FUZZ_CHECK(a.keysDown == b.keysDown);
    }
    return 0;
}
