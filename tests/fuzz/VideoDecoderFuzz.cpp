// Video files as the cross-promotion button's player reads them: open, every picture, each one
// converted. The bytes go through a file, as the decoder only reads files.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/render/Image.h"
#include "engine/video/VideoDecoder.h"
#include "engine/video/ffmpeg/FfmpegVideoSource.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

// Writes the input to a scratch file, opens it as a video and steps through its pictures, checking
// that times rise and that copied pictures have the promised size. The process id in the name
// keeps parallel runs from overwriting each other's file, and each input truncates the file left
// by the one before.
std::string Scratch() {
    static const std::string path = (std::filesystem::temp_directory_path() /
                                     ("trailtown-video-fuzz-" + std::to_string(::getpid()) + ".mp4"))
                                        .string();
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = Scratch();
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the decoder opens the path.
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    std::string error;
    auto decoder = engine::FfmpegVideoSource().Open(path, &error);
    if (!decoder) {
        FUZZ_CHECK(error.rfind(path + ": ", 0) == 0);
        return 0;
    }
    engine::Image picture;
    // Starting at -1 lets a first picture at time 0 pass the strict comparison below.
    double t = 0, last = -1;
    // The cap bounds the time that one long video can take.
    for (int i = 0; i < 300; ++i) {
        engine::VideoDecoder::Status status = decoder->DecodeNext(&t, &error);
        if (status != engine::VideoDecoder::Status::Frame) break;
        FUZZ_CHECK(t > last);
        last = t;
        if (decoder->CopyFrame(picture)) {
            FUZZ_CHECK(picture.width > 0 && picture.width <= engine::VideoDecoder::MAX_DIMENSION);
            // Four elements per pixel: a 16 by 8 picture needs 512. The cast makes the product a
            // size_t, so it cannot overflow int.
            FUZZ_CHECK(picture.pixels.size() == static_cast<std::size_t>(picture.width) * picture.height * 4);
        }
    }
    return 0;
}
