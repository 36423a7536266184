// Runs the real program headless with --screenshot on the demo scene (offscreen GL, no display needed)
// and checks the picture: lit 3D primitives, a text label and a button.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/render/Image.h"

namespace {

struct Rgb {
    int r, g, b;
};

Rgb At(const engine::Image& img, int x, int y) {
    const uint8_t* p = img.At(x, y);
    return {p[0], p[1], p[2]};
}

TEST(ScreenshotTest, DemoShowsLitPrimitivesALabelAndAButton) {
    auto dir = std::filesystem::temp_directory_path() / ("trailtown-shot-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::string png = (dir / "shot.png").string();
    std::string cmd = std::string("env -u DISPLAY -u WAYLAND_DISPLAY ") + TRAILTOWN_PROGRAM +
                      " --headless --scene Demo --frames 30 --seed 1 --data-dir " + (dir / "data").string() +
                      " --screenshot " + png + " 2>/dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    engine::Image img;
    std::string error;
    ASSERT_TRUE(engine::LoadPng(png, img, &error)) << error;
    ASSERT_EQ(img.width, 720);
    ASSERT_EQ(img.height, 1280);

    // The button: green around its label, in the lower middle (rows count from the top in the file).
    Rgb button = At(img, 200, 1080);
    EXPECT_GT(button.g, button.r + 40);
    EXPECT_GT(button.g, button.b + 40);

    // The title: white glyph pixels and dark outline pixels in its box.
    int white = 0, dark = 0;
    for (int y = 60; y < 170; ++y)
        for (int x = 100; x < 620; ++x) {
            Rgb p = At(img, x, y);
            white += p.r > 240 && p.g > 240 && p.b > 240;
            dark += p.r < 60 && p.g < 60 && p.b < 60;
        }
    EXPECT_GT(white, 2000);
    EXPECT_GT(dark, 1000);

    // The blue box is lit: its faces show clearly different shades of blue.
    int blue = 0, darkest = 255, brightest = 0;
    for (int y = 0; y < img.height; y += 2)
        for (int x = 0; x < img.width; x += 2) {
            Rgb p = At(img, x, y);
            if (p.b > p.r + 80 && p.b > p.g + 40) {
                ++blue;
                darkest = std::min(darkest, p.b);
                brightest = std::max(brightest, p.b);
            }
        }
    EXPECT_GT(blue, 1000);
    EXPECT_GT(brightest - darkest, 25) << "flat colour: the lighting is missing";
    std::filesystem::remove_all(dir);
}

}  // namespace
