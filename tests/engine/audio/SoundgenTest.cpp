/*
 * Renders each sound recipe to WAV bytes in memory, parses them back and measures the samples.
 * Parse checks the header first, so the level, edge and loop checks work on samples whose format
 * is known. One suite covers all recipes and another only those that loop; the bytes must also
 * equal the WAV files kept with the content.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "tools/soundgen/Recipes.h"
#include "tools/soundgen/Wav.h"

namespace soundgen {

// It sits in Recipe's own namespace because gtest finds PrintTo by argument-dependent lookup;
// elsewhere the overload would be missed.
void PrintTo(const Recipe& recipe, std::ostream* out) {
    *out << recipe.name;
}

}  // namespace soundgen

namespace {

struct Wav {
    int channels = 0;
    int rate = 0;
    std::vector<std::int16_t> samples;
};

// Little-endian, so 44 AC 00 00 reads as 44100. There is no bounds check: Parse tests the length
// before its first call.
std::uint32_t Read(const std::vector<std::uint8_t>& b, size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = 0; i < bytes; ++i)
        v |= static_cast<std::uint32_t>(b[at + static_cast<size_t>(i)]) << (8 * i);
    return v;
}

bool Tag(const std::vector<std::uint8_t>& b, size_t at, const char* tag) {
    return std::equal(tag, tag + 4, b.begin() + static_cast<std::ptrdiff_t>(at));
}

// Parses the plain 44-byte PCM layout soundgen writes, checking every header field against the others.
testing::AssertionResult Parse(const std::vector<std::uint8_t>& b, Wav& wav) {
    if (b.size() < 44) return testing::AssertionFailure() << "shorter than a header";
    if (!Tag(b, 0, "RIFF") || !Tag(b, 8, "WAVE") || !Tag(b, 12, "fmt ") || !Tag(b, 36, "data")) {
        return testing::AssertionFailure() << "chunk tags";
    }
    // The RIFF size counts what follows its own tag and size field. With two samples the file has
    // 48 bytes, so this field is 40 and the data size 4.
    if (Read(b, 4, 4) != b.size() - 8) return testing::AssertionFailure() << "RIFF size";
    if (Read(b, 16, 4) != 16 || Read(b, 20, 2) != 1) return testing::AssertionFailure() << "not plain PCM";
    wav.channels = static_cast<int>(Read(b, 22, 2));
    wav.rate = static_cast<int>(Read(b, 24, 4));
    const std::uint32_t bits = Read(b, 34, 2);
    const std::uint32_t align = Read(b, 32, 2);
    if (bits != 16 || align != 2u * wav.channels || Read(b, 28, 4) != wav.rate * align) {
        return testing::AssertionFailure() << "format fields disagree";
    }
    if (Read(b, 40, 4) != b.size() - 44) return testing::AssertionFailure() << "data size";
    for (size_t i = 44; i + 1 < b.size(); i += 2)
        wav.samples.push_back(static_cast<std::int16_t>(Read(b, i, 2)));
    return testing::AssertionSuccess();
}

// Root mean square with 32768 as 1.0, so a steady 16384 gives 0.5. The range must not be empty,
// since its length is the divisor.
double Rms(const std::vector<std::int16_t>& s, size_t from, size_t to) {
    double sum = 0;
    for (size_t i = from; i < to; ++i)
        sum += static_cast<double>(s[i]) * s[i];
    return std::sqrt(sum / static_cast<double>(to - from)) / 32768.0;
}

// The floor keeps silence finite, at -180 dB, so two silent stretches compare as equal.
double Decibels(double level) {
    return 20.0 * std::log10(std::max(level, 1e-9));
}

std::vector<std::uint8_t> Generate(const soundgen::Recipe& recipe) {
    return soundgen::EncodeWav(recipe.render());
}

TEST(Soundgen, MakesEveryClipTheGameNeeds) {
    const std::set<std::string> expected = {"click", "win",    "fail",  "horn", "engine", "footsteps",
                                            "paint", "bridge", "blast", "coin", "pop",    "music"};
    std::set<std::string> names;
    for (const soundgen::Recipe& r : soundgen::Recipes())
        names.insert(r.name);
    EXPECT_EQ(names, expected);
    // The set hides duplicates, so the count is what catches two recipes with one name.
    EXPECT_EQ(soundgen::Recipes().size(), expected.size());
}

class SoundgenClip : public testing::TestWithParam<soundgen::Recipe> {};

TEST_P(SoundgenClip, IsAValidSoftUnclippedWav) {
    const soundgen::Recipe& recipe = GetParam();
    Wav wav;
    ASSERT_TRUE(Parse(Generate(recipe), wav));
    EXPECT_EQ(wav.rate, 44100);
    EXPECT_EQ(wav.channels, 1);
    const double seconds = static_cast<double>(wav.samples.size()) / wav.rate;
    EXPECT_GT(seconds, 0.05);
    EXPECT_LT(seconds, 30.0);

    int peak = 0;
    for (std::int16_t s : wav.samples)
        peak = std::max(peak, std::abs(int{s}));
    // In sample units these bounds allow a peak from 3277 to 29490 and ask for an RMS above about
    // 184.
    EXPECT_LT(peak, 32767 * 0.9) << "too close to clipping";
    EXPECT_GT(Decibels(peak / 32768.0), -20.0) << "barely audible";
    EXPECT_GT(Decibels(Rms(wav.samples, 0, wav.samples.size())), -45.0) << "mostly silence";

    if (!recipe.loops) {
        // One-shots start and end at rest: no click when they begin or are cut at their end.
        EXPECT_LE(std::abs(int{wav.samples.front()}), 64);
        EXPECT_LE(std::abs(int{wav.samples.back()}), 64);
    }
}

class SoundgenLoop : public testing::TestWithParam<soundgen::Recipe> {};

TEST_P(SoundgenLoop, JoinsWithoutAJumpInLevelOrSample) {
    const soundgen::Recipe& recipe = GetParam();
    ASSERT_TRUE(recipe.loops);
    Wav wav;
    ASSERT_TRUE(Parse(Generate(recipe), wav));
    const std::vector<std::int16_t>& s = wav.samples;
    // The step from the last sample to the first is held to the clip's own steepest step: if
    // neighbours differ by up to 500, a wrap from 300 to -100 passes.
    int largestStep = 0;
    for (size_t i = 1; i < s.size(); ++i)
        largestStep = std::max(largestStep, std::abs(s[i] - s[i - 1]));
    EXPECT_LE(std::abs(s.front() - s.back()), largestStep)
        << "the wrap is a bigger jump than any inside the clip";

    // 50 ms, or 2205 samples, which the clip must at least have. When both ends are nearly silent
    // the level check is skipped: RMS values of 0.00001 and 0.00002 are 6 dB apart, yet far too
    // quiet to matter.
    const size_t window = 44100 / 20;
    const double start = Decibels(Rms(s, 0, window));
    const double end = Decibels(Rms(s, s.size() - window, s.size()));
    if (std::max(start, end) > -50.0) {
        EXPECT_NEAR(start, end, 3.0) << "level jumps across the loop point";
    }
    // A first play from silence starts clean.
    EXPECT_LE(std::abs(int{s.front()}), 600);
}

TEST_P(SoundgenClip, IsDeterministicAndMatchesTheCommittedFile) {
    const soundgen::Recipe& recipe = GetParam();
    const std::vector<std::uint8_t> first = Generate(recipe);
    EXPECT_EQ(Generate(recipe), first);

    const std::string path = std::string(TRAILTOWN_AUDIO_CONTENT) + "/" + recipe.name + ".wav";
    std::ifstream file(path, std::ios::binary);
    ASSERT_TRUE(file) << path;
    const std::vector<std::uint8_t> committed((std::istreambuf_iterator<char>(file)),
                                              std::istreambuf_iterator<char>());
    // The match is exact, so even one sample rounded differently fails; a changed recipe or
    // encoder needs its files regenerated along with it.
    EXPECT_TRUE(committed == first) << path << " is stale: run soundgen to regenerate it";
}

// gtest builds test names from this, so recipe names must be unique and use only letters, digits
// and underscores.
std::string ClipName(const testing::TestParamInfo<soundgen::Recipe>& info) {
    return info.param.name;
}

std::vector<soundgen::Recipe> Loops() {
    std::vector<soundgen::Recipe> loops;
    for (const soundgen::Recipe& r : soundgen::Recipes()) {
        if (r.loops) loops.push_back(r);
    }
    return loops;
}

// Recipes() is called twice here, so both calls must refer to the same container for the range to
// be valid.
INSTANTIATE_TEST_SUITE_P(Clips, SoundgenClip,
                         testing::ValuesIn(soundgen::Recipes().begin(), soundgen::Recipes().end()), ClipName);
INSTANTIATE_TEST_SUITE_P(Clips, SoundgenLoop, testing::ValuesIn(Loops()), ClipName);

TEST(Soundgen, AllClipsTogetherStaySmall) {
    size_t bytes = 0;
    for (const soundgen::Recipe& r : soundgen::Recipes())
        bytes += Generate(r).size();
    // At 88200 bytes a second, 4 MiB holds about 47 seconds of sound over all clips.
    EXPECT_LT(bytes, 4u * 1024 * 1024);
}

}  // namespace
