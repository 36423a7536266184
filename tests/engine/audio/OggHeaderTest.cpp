/*
 * Builds tiny Ogg files byte by byte and checks the length read from their page headers: the last
 * usable position in the stream divided by the sample rate. Le, Page and Identification stack up
 * from integers to pages, so a case can bend one field or cut the string short. The last test
 * writes such bytes to disk and checks which file the clip cache picks for a name.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioClipCache.h"
#include "engine/audio/OggHeader.h"
#include "tests/engine/audio/TestFiles.h"

namespace {

using engine::audio_internal::OggVorbisSeconds;

// Lowest byte first: Le(44100, 4) gives 44 AC 00 00.
std::string Le(std::uint64_t v, int bytes) {
    std::string out;
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>(v >> (8 * i) & 0xFF));
    return out;
}

// One Ogg page holding `body` as a single segment (bodies here stay under 255 bytes). The checksum is
// left zero: the length is read without it.
std::string Page(std::uint64_t position, std::uint32_t serial, const std::string& body, char type = 0) {
    // The header is 28 bytes, with the position at byte 6 and the serial at 14. The sequence
    // number stays zero like the checksum. Type 2 marks a stream's first page and 4 its last.
    return "OggS" + std::string(1, '\0') + std::string(1, type) + Le(position, 8) + Le(serial, 4) + Le(0, 4) +
           Le(0, 4) + std::string(1, '\1') + std::string(1, static_cast<char>(body.size())) + body;
}

// The codec name has to be six letters long, or the channel count and the rate move from their
// places at bytes 11 and 12.
std::string Identification(std::uint8_t channels, std::uint32_t rate, const char* codec = "vorbis") {
    return std::string(1, '\1') + codec + Le(0, 4) + std::string(1, static_cast<char>(channels)) +
           Le(rate, 4) + std::string(13, '\0');
}

const std::uint64_t NO_POSITION = ~std::uint64_t{0};
const std::string AUDIO(40, 'a');

struct OggCase {
    const char* name;
    std::string file;
    std::optional<double> seconds;
};

class OggLength : public testing::TestWithParam<OggCase> {};

TEST_P(OggLength, ComesFromTheLastPageOfTheStream) {
    const OggCase& c = GetParam();
    const std::optional<double> got = OggVorbisSeconds(c.file);
    ASSERT_EQ(got.has_value(), c.seconds.has_value());
    if (c.seconds) {
        EXPECT_DOUBLE_EQ(*got, *c.seconds);
    }
}

const std::string HEAD = Page(0, 7, Identification(1, 44100), 2);

// Lengths are position over rate: 11025 / 22050 is 0.5. CutInsideTheLastPageHeader keeps 20 of 28
// header bytes, enough to show position and serial, yet no length is expected. IdentificationCut
// keeps the page header and 7 body bytes, which end right after "vorbis".
INSTANTIATE_TEST_SUITE_P(
    Cases, OggLength,
    testing::Values(
        OggCase{"Mono", HEAD + Page(0, 7, AUDIO) + Page(3087, 7, AUDIO, 4), 3087.0 / 44100},
        OggCase{"Stereo22k", Page(0, 7, Identification(2, 22050), 2) + Page(11025, 7, AUDIO, 4), 0.5},
        // A last page that ends no packet has no position: the one before it counts.
        OggCase{"LastPageWithoutPosition", HEAD + Page(44100, 7, AUDIO) + Page(NO_POSITION, 7, AUDIO), 1.0},
        // Another stream's page after ours is not our length.
        OggCase{"OtherStreamAtTheEnd", HEAD + Page(22050, 7, AUDIO, 4) + Page(999999, 8, AUDIO, 4), 0.5},
        OggCase{"CutAfterTheHeaders", HEAD + Page(0, 7, AUDIO), std::nullopt},
        OggCase{"CutInsideTheLastPageHeader", HEAD + Page(44100, 7, AUDIO).substr(0, 20), std::nullopt},
        OggCase{"NotVorbis", Page(0, 7, Identification(1, 48000, "opusxx"), 2) + Page(480, 7, AUDIO, 4),
                std::nullopt},
        OggCase{"NoRate", Page(0, 7, Identification(1, 0), 2) + Page(480, 7, AUDIO, 4), std::nullopt},
        OggCase{"NoChannels", Page(0, 7, Identification(0, 44100), 2) + Page(480, 7, AUDIO, 4), std::nullopt},
        OggCase{"AWav", "RIFF\x24\0\0\0WAVEfmt ", std::nullopt}, OggCase{"Empty", "", std::nullopt},
        OggCase{"IdentificationCut", Page(0, 7, Identification(1, 44100)).substr(0, 35), std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// The content names its clips ".wav"; the browser's package ships them as ".ogg" beside that name.
TEST(AudioClipCacheFiles, AMissingWavIsLoadedFromTheOggBesideIt) {
    audio_test::TempDir dir;
    // The bodies are plain letters, not Vorbis packets, so the length has to come from the page
    // headers. Its 0.5 s against the WAV's 1.0 s also shows which file was loaded.
    const std::string ogg = HEAD + Page(22050, 7, AUDIO, 4);
    const std::vector<std::uint8_t> oggBytes(ogg.begin(), ogg.end());
    dir.Write("only.ogg", oggBytes);
    dir.Write("both.ogg", oggBytes);
    dir.WriteTone("both.wav", 1.0, 0.3);

    engine::AudioClipCache cache;
    const auto onlyOgg = cache.Get(dir.File("only.wav"));
    ASSERT_NE(onlyOgg, nullptr);
    EXPECT_EQ(onlyOgg->Path(), dir.File("only.ogg"));
    EXPECT_DOUBLE_EQ(onlyOgg->Length(), 0.5);

    const auto wav = cache.Get(dir.File("both.wav"));
    ASSERT_NE(wav, nullptr);
    EXPECT_EQ(wav->Path(), dir.File("both.wav")) << "the named file comes first";
    EXPECT_NEAR(wav->Length(), 1.0, 1e-6);

    EXPECT_EQ(cache.Get(dir.File("neither.wav")), nullptr);
}

}  // namespace
