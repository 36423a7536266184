// Shared fixture for tests that draw: one small hidden window per suite on SDL's offscreen driver.
#pragma once

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <ostream>

#include "engine/render/GraphicsDevice.h"
#include "engine/render/Renderer.h"

namespace engine::test {

struct Rgb {
    int r, g, b;
    bool operator==(const Rgb&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const Rgb& c) {
    return os << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

inline Rgb ToRgb(Color c) {
    auto b = [](float v) { return static_cast<int>(v * 255.0f + 0.5f); };
    return {b(c.r), b(c.g), b(c.b)};
}

// (x, y) with y = 0 the top row of the picture.
inline Rgb PixelAt(const Image& image, int x, int y) {
    const uint8_t* p = image.At(x, y);
    return {p[0], p[1], p[2]};
}

inline ::testing::AssertionResult Near(Rgb actual, Rgb expected, int tolerance = 3) {
    if (std::abs(actual.r - expected.r) <= tolerance && std::abs(actual.g - expected.g) <= tolerance &&
        std::abs(actual.b - expected.b) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actual << " is not within " << tolerance << " of " << expected;
}

inline int Brightness(Rgb c) {
    return c.r + c.g + c.b;
}

// Each device's teardown lets SDL unload EGL and Mesa's driver; in a C++ program the driver's
// global allocations then look leaked to LeakSanitizer. Keeping the driver loaded avoids the false
// report. Harmless where the file does not exist.
inline void PinGlDriver() {
    static void* handle = dlopen("/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", RTLD_NOW | RTLD_NODELETE);
    (void)handle;
}

// Drawing goes through SDL's offscreen (EGL) driver: no X needed.
inline void UseOffscreenVideo() {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    PinGlDriver();
}

// A small hidden window on the offscreen driver and its renderer, for a suite that draws.
inline void OpenOffscreen(const char* title, int width, int height, std::unique_ptr<GraphicsDevice>& device,
                          std::unique_ptr<Renderer>& renderer) {
    UseOffscreenVideo();
    DeviceOptions options;
    options.title = title;
    options.width = width;
    options.height = height;
    options.hidden = true;
    device = std::make_unique<GraphicsDevice>(options);
    renderer = std::make_unique<Renderer>(*device);
}

class GpuTest : public ::testing::Test {
protected:
    static constexpr int SIZE = 128;

    static void SetUpTestSuite() { OpenOffscreen("render test", SIZE, SIZE, device_, renderer_); }
    static void TearDownTestSuite() {
        renderer_.reset();
        device_.reset();
    }
    void SetUp() override { ASSERT_FALSE(device_->IsHeadless()) << "no GL context on the offscreen driver"; }

    static GraphicsDevice& Device() { return *device_; }
    static Renderer& Render() { return *renderer_; }
    static Image Frame() {
        Image image;
        EXPECT_TRUE(device_->ReadPixels(image));
        return image;
    }

private:
    static inline std::unique_ptr<GraphicsDevice> device_;
    static inline std::unique_ptr<Renderer> renderer_;
};

}  // namespace engine::test
