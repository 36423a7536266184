// soundgen [output folder]: renders every game clip and writes it as <name>.wav (default content/audio).
// Prints a level table so clips can be compared without listening.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "tools/soundgen/Recipes.h"
#include "tools/soundgen/Track.h"
#include "tools/soundgen/Wav.h"

namespace {

// Full scale, 1.0, gives 0 dB and 0.5 gives about -6. Zero has no logarithm, so silence shows as
// -120.
double Decibels(double level) {
    return level > 0 ? 20.0 * std::log10(level) : -120.0;
}

// Zero crossings per second, halved: a rough "pitch or brightness" figure.
double Brightness(const std::vector<double>& samples) {
    int crossings = 0;
    // Zero counts as positive, so pure silence has no crossings and the run +, 0, - has one.
    for (size_t i = 1; i < samples.size(); ++i)
        crossings += (samples[i] >= 0) != (samples[i - 1] >= 0);
    // A full wave crosses zero twice, hence the half: 880 crossings in one second of samples give
    // 440. An empty clip would divide by zero.
    return samples.empty() ? 0
                           : crossings * 0.5 * soundgen::SAMPLE_RATE / static_cast<double>(samples.size());
}

}  // namespace

int main(int argc, char** argv) {
    std::string out = "content/audio";
    // Asking for help exits with 0, too many arguments with 2; both print the same usage line.
    if (argc > 2 || (argc == 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h"))) {
        std::fprintf(stderr, "usage: soundgen [output folder]   (default: content/audio)\n");
        return argc > 2 ? 2 : 0;
    }
    if (argc == 2) out = argv[1];
    std::error_code ec;
    // With an error code the call reports failure here instead of throwing. A folder that already
    // exists is no error.
    std::filesystem::create_directories(out, ec);
    if (ec) {
        std::fprintf(stderr, "soundgen: cannot create %s: %s\n", out.c_str(), ec.message().c_str());
        return 1;
    }

    std::printf("%-10s %7s %8s %9s %8s %9s %5s\n", "clip", "seconds", "KB", "peak dB", "RMS dB", "ZCR Hz",
                "loop");
    size_t total = 0;
    for (const soundgen::Recipe& recipe : soundgen::Recipes()) {
        const std::vector<double> samples = recipe.render();
        // The defaults apply, one channel at SAMPLE_RATE, which is also what the seconds and
        // crossings in the table assume.
        const std::vector<std::uint8_t> bytes = soundgen::EncodeWav(samples);
        const std::string path = (std::filesystem::path(out) / (std::string(recipe.name) + ".wav")).string();
        std::string error;
        // The first clip that cannot be written ends the run; those written before it stay in the
        // folder.
        if (!soundgen::WriteFile(path, bytes, &error)) {
            std::fprintf(stderr, "soundgen: %s\n", error.c_str());
            return 1;
        }
        const soundgen::Levels levels = soundgen::Measure(samples, 0, static_cast<int>(samples.size()));
        total += bytes.size();
        std::printf("%-10s %7.2f %8.1f %9.1f %8.1f %9.0f %5s\n", recipe.name,
                    static_cast<double>(samples.size()) / soundgen::SAMPLE_RATE, bytes.size() / 1024.0,
                    Decibels(levels.peak), Decibels(levels.rms), Brightness(samples),
                    recipe.loops ? "yes" : "");
    }
    std::printf("total %.1f KB in %s\n", total / 1024.0, out.c_str());
    return 0;
}
