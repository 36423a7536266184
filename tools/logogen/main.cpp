// logogen OUTPUT_DIR: draws the splash screen's pictures (content/resources/textures/): the
// publisher's logo, the cross between the two logos and the developer's company logo.
#include <cmath>
#include <filesystem>
#include <iostream>
#include <string>

#include "engine/render/Image.h"
#include "engine/render/TextRenderer.h"
#include "tools/paint/Painter.h"

namespace {

using engine::Color;
using engine::Image;

engine::TextRenderer& Text() {
    static engine::TextRenderer text;
    return text;
}

// A line of text as an RGBA picture (empty when no font is installed).
Image Label(const std::string& s, float size, Color color, float outline = 0) {
    engine::TextStyle style;
    style.size = size;
    style.color = color;
    style.outline = outline;
    auto texture = Text().Render(s, style);
    return texture ? texture->GetImage() : Image();
}

void PasteCentred(Image& img, const Image& label, float cx, float cy) {
    paint::Paste(img, label, static_cast<int>(cx - label.width * 0.5f),
                 static_cast<int>(cy - label.height * 0.5f));
}

// The publisher: a teal badge with a spark, and the name beside it.
Image PublisherLogo() {
    Image img(512, 176, 4, 0);
    const Color teal = Color::FromHex(0x14A3A0), navy = Color::FromHex(0x1E2633),
                coral = Color::FromHex(0xFF7A59);
    paint::RoundedBox(img, 16, 8, 160, 160, 40, Color::FromHex(0x0E7C7A));
    paint::RoundedBox(img, 16, 8, 160, 150, 40, teal);
    PasteCentred(img, Label("b", 132, Color::White()), 92, 80);
    paint::Disc(img, {146, 38}, 14, coral);
    for (int i = 0; i < 4; ++i) {
        float a = 0.785398f + i * 1.570796f;
        paint::Line(img, {146 + std::cos(a) * 20, 38 + std::sin(a) * 20},
                    {146 + std::cos(a) * 28, 38 + std::sin(a) * 28}, 5, coral);
    }
    Image name = Label("BRISKO", 64, navy);
    paint::Paste(img, name, 194, 88 - name.height / 2 - 16);
    Image games = Label("G A M E S", 28, teal);
    paint::Paste(img, games, 198, 88 + 26);
    return img;
}

// The "x" between the two logos.
Image Cross() {
    Image img(128, 128, 4, 0);
    const Color grey = Color::FromHex(0x9AA5B1);
    paint::Line(img, {30, 30}, {98, 98}, 14, grey);
    paint::Line(img, {98, 30}, {30, 98}, 14, grey);
    return img;
}

// The developer, a made-up studio: a lantern in a dark frame, and the studio's name under it.
Image CompanyLogo() {
    Image img(512, 256, 4, 0);
    const Color night = Color::FromHex(0x243B53), glow = Color::FromHex(0xFFC94D);
    paint::RoundedBox(img, 196, 8, 120, 150, 30, night);
    paint::RoundedBox(img, 226, 56, 60, 76, 18, glow);
    paint::RoundedBox(img, 236, 40, 40, 14, 5, Color::FromHex(0xD9E2EC));
    paint::Ring(img, {256, 36}, 12, 4, Color::FromHex(0xD9E2EC));
    paint::RoundedBox(img, 226, 118, 60, 14, 7, Color::FromHex(0xE0A82E));
    paint::Line(img, {243, 70}, {243, 104}, 5, Color(1, 1, 1, 0.55f));
    PasteCentred(img, Label("LITTLE LANTERN", 46, night), 256, 194);
    PasteCentred(img, Label("GAMES", 28, Color::FromHex(0xE0A82E)), 256, 234);
    return img;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: logogen OUTPUT_DIR\n";
        return 2;
    }
    std::filesystem::path out = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(out, ec);
    if (!Text().HasFont()) std::cerr << "logogen: no font found; the logos will have no lettering\n";
    struct Picture {
        const char* file;
        Image image;
    } pictures[] = {
        {"brisko_logo.png", PublisherLogo()}, {"cross.png", Cross()}, {"company_logo.png", CompanyLogo()}};
    for (const Picture& p : pictures) {
        std::string path = (out / p.file).string(), error;
        if (!engine::WritePng(path, p.image, &error)) {
            std::cerr << "logogen: " << error << "\n";
            return 1;
        }
        std::cout << path << "\n";
    }
    return 0;
}
