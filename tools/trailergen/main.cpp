// trailergen OUTPUT_DIR [STILLS_DIR]: writes the cross-promotion trailers (content/video/*.mp4), and
// a PNG of each trailer's middle picture into STILLS_DIR when given, to look at.
#include <filesystem>
#include <iostream>

#include "engine/render/TextRenderer.h"
#include "tools/paint/Painter.h"
#include "tools/trailergen/Trailers.h"
#include "tools/trailergen/VideoWriter.h"

int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) {
        std::cerr << "usage: trailergen OUTPUT_DIR [STILLS_DIR]\n";
        return 2;
    }
    std::filesystem::path out = argv[1];
    // An empty path means that no stills are wanted.
    std::filesystem::path stills = argc == 3 ? argv[2] : "";
    std::error_code ec;
    std::filesystem::create_directories(out, ec);
    if (!stills.empty()) std::filesystem::create_directories(stills, ec);
    trailergen::VideoSettings settings;
    engine::TextRenderer text;
    engine::TextStyle style;
    style.size = 30;
    style.outline = 3;
    style.outlineColor = engine::Color::FromHex(0x1E2633);
    for (const trailergen::Trailer& trailer : trailergen::AllTrailers()) {
        std::string path = (out / trailer.file).string(), error;
        auto writer = trailergen::VideoWriter::Create(path, settings, &error);
        if (!writer) {
            std::cerr << "trailergen: " << error << "\n";
            return 1;
        }
        // Rendered once per trailer, since the title does not change from frame to frame.
        auto title = text.Render(trailer.title, style);
        // Adding 0.5 rounds to the nearest frame: 3.0 s at 24 per second gives 72.
        int frames = static_cast<int>(trailer.seconds * settings.framesPerSecond + 0.5);
        for (int i = 0; i < frames; ++i) {
            engine::Image picture(settings.width, settings.height, 4, 255);
            // Time comes from the index, so no rounding error builds up. The last of 72 frames is
            // at 71/24, about 2.96 s, and the one at 3 s, where a loop starts again, is left out.
            trailer.draw(picture, static_cast<double>(i) / settings.framesPerSecond);
            if (title) {
                const engine::Image& t = title->GetImage();
                // Pasted after the scene so that it lies on top, centred across the width and 6
                // pixels from the upper edge.
                paint::Paste(picture, t, (settings.width - t.width) / 2, 6);
            }
            // Frame 36 of 72, at 1.5 s, with the title already on it.
            if (!stills.empty() && i == frames / 2) {
                std::filesystem::path still =
                    stills / std::filesystem::path(trailer.file).replace_extension(".png");
                // A still is only an extra: failing to write one is reported, but the video goes
                // on.
                if (!engine::WritePng(still.string(), picture, &error))
                    std::cerr << "trailergen: " << error << "\n";
            }
            if (!writer->Write(picture, &error)) {
                std::cerr << "trailergen: " << error << "\n";
                return 1;
            }
        }
        // Must come before the size is read below, because it writes the end of the file and
        // closes it.
        if (!writer->Finish(&error)) {
            std::cerr << "trailergen: " << error << "\n";
            return 1;
        }
        std::cout << path << ": " << frames << " frames, " << std::filesystem::file_size(path) << " bytes\n";
    }
    return 0;
}
