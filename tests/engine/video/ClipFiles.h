// Video files of known content for tests, written with trailergen's MP4 writer: picture k is one
// flat colour, COLOURS[(first + k) % 8], so a test can tell which picture is on screen. Also the
// damaged files that must be refused.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <string>

#include "engine/render/Image.h"
#include "engine/video/VideoSource.h"
#include "engine/video/ffmpeg/FfmpegVideoSource.h"
#include "tools/trailergen/VideoWriter.h"

namespace video_test {

inline const engine::Color COLOURS[] = {engine::Color::FromHex(0xE02828), engine::Color::FromHex(0x28C83C),
                                        engine::Color::FromHex(0x2850E6), engine::Color::FromHex(0xF0DC28),
                                        engine::Color::FromHex(0xDC3CC8), engine::Color::FromHex(0x28D2DC),
                                        engine::Color::FromHex(0xF0F0F0), engine::Color::FromHex(0x282828)};
inline constexpr int COLOUR_COUNT = 8;

struct ClipContent {
    int width = 32;
    int height = 32;
    int framesPerSecond = 12;
    int frames = 12;
    int first = 0;  // colour of picture 0
};

// Which of COLOURS the pixel is closest to; -1 when none is near (a mixed or damaged picture).
inline int ColourIndex(const engine::Image& image, int x, int y) {
    engine::Color c = image.GetPixel(x, y);
    for (int i = 0; i < COLOUR_COUNT; ++i) {
        engine::Color e = COLOURS[i];
        if (std::abs(c.r - e.r) < 0.12f && std::abs(c.g - e.g) < 0.12f && std::abs(c.b - e.b) < 0.12f)
            return i;
    }
    return -1;
}
inline int CentreColour(const engine::Image& image) {
    return ColourIndex(image, image.width / 2, image.height / 2);
}

// The desktop's video source, installed for one test as the program installs it.
class FfmpegInstalled {
public:
    FfmpegInstalled() : previous_(engine::InstalledVideoSource()) {
        engine::InstallVideoSource(std::make_shared<engine::FfmpegVideoSource>());
    }
    ~FfmpegInstalled() { engine::InstallVideoSource(previous_); }
    FfmpegInstalled(const FfmpegInstalled&) = delete;
    FfmpegInstalled& operator=(const FfmpegInstalled&) = delete;

private:
    std::shared_ptr<engine::VideoSource> previous_;
};

// A folder under the system's temp folder for one test, removed at its end.
class TempFolder {
public:
    TempFolder() {
        path_ = std::filesystem::temp_directory_path() / ("trailtown-video-" + std::to_string(::getpid()) +
                                                          "-" + std::to_string(std::random_device()()));
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    std::string File(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

inline void WriteClip(const std::string& path, const ClipContent& content = {}) {
    trailergen::VideoSettings settings;
    settings.width = content.width;
    settings.height = content.height;
    settings.framesPerSecond = content.framesPerSecond;
    settings.quality = 4;
    std::string error;
    auto writer = trailergen::VideoWriter::Create(path, settings, &error);
    ASSERT_TRUE(writer) << error;
    for (int k = 0; k < content.frames; ++k) {
        engine::Image picture(content.width, content.height, 4, 255);
        for (int y = 0; y < content.height; ++y)
            for (int x = 0; x < content.width; ++x)
                picture.SetPixel(x, y, COLOURS[(content.first + k) % COLOUR_COUNT]);
        ASSERT_TRUE(writer->Write(picture, &error)) << error;
    }
    ASSERT_TRUE(writer->Finish(&error)) << error;
}

inline std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}
inline void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace video_test
