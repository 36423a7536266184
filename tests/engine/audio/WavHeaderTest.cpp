/*
 * Assembles small RIFF files from chunks and checks the length read from the header, or that none
 * is given when the header is damaged, unsupported or cut off. Fmt and Riff write what they are
 * told, so a case can hold fields that contradict each other. The reader gets the file's first
 * bytes and its full size separately, which lets a case show it less than the file holds.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/WavHeader.h"

namespace {

// An id must be four characters, since Riff writes it as it is.
struct Chunk {
    std::string id;
    std::string body;
};

std::string Le(std::uint32_t v, int bytes) {
    std::string out;
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>(v >> (8 * i) & 0xFF));
    return out;
}

// Gives 16 bytes. The byte rate follows from rate and blockAlign, 8000 * 4 = 32000 for 16-bit
// stereo, while blockAlign is passed in rather than worked out, so that it can disagree with
// channels and bits.
std::string Fmt(std::uint32_t format, std::uint32_t channels, std::uint32_t rate, std::uint32_t bits,
                std::uint32_t blockAlign) {
    return Le(format, 2) + Le(channels, 2) + Le(rate, 4) + Le(rate * blockAlign, 4) + Le(blockAlign, 2) +
           Le(bits, 2);
}

std::string Riff(const std::vector<Chunk>& chunks) {
    std::string body = "WAVE";
    for (const Chunk& c : chunks) {
        // The size field leaves out the padding byte: a 7-byte body is written with size 7 and
        // takes up 8. The RIFF size does count it.
        body += c.id + Le(static_cast<std::uint32_t>(c.body.size()), 4) + c.body;
        if (c.body.size() % 2) body.push_back('\0');
    }
    return "RIFF" + Le(static_cast<std::uint32_t>(body.size()), 4) + body;
}

struct HeaderCase {
    const char* name;
    std::string file;
    std::optional<double> seconds;
    std::size_t truncateTo = 0;  // 0: the whole file is there
};

void PrintTo(const HeaderCase& c, std::ostream* os) {
    *os << c.name;
}

class PlainWavSecondsTest : public ::testing::TestWithParam<HeaderCase> {};

TEST_P(PlainWavSecondsTest, LengthOrNothing) {
    const HeaderCase& c = GetParam();
    // The size passed on is that of the uncut file even when only its start is shown.
    const std::string start = c.truncateTo ? c.file.substr(0, c.truncateTo) : c.file;
    const auto seconds = engine::audio_internal::PlainWavSeconds(start, c.file.size());
    ASSERT_EQ(seconds.has_value(), c.seconds.has_value());
    if (seconds) {
        EXPECT_DOUBLE_EQ(*seconds, *c.seconds);
    }
}

const std::string SAMPLES(8000, '\x01');  // 4000 16-bit mono frames, 2000 stereo ones

// Length is data bytes / blockAlign / rate: 8000 / 4 / 8000 is 0.25 for Stereo16. With fmt and
// data alone the samples begin at byte 44, so 64 bytes include the data header, while 40 end
// between its id and its size. DataPastTheEndOfTheFile cuts the file itself, leaving 1000 bytes
// where the header claims 8000 of data. ShortFormat stops after 12 bytes, before blockAlign and
// the bit depth.
INSTANTIATE_TEST_SUITE_P(
    All, PlainWavSecondsTest,
    ::testing::Values(
        HeaderCase{"Mono16", Riff({{"fmt ", Fmt(1, 1, 8000, 16, 2)}, {"data", SAMPLES}}), 0.5},
        HeaderCase{"Stereo16", Riff({{"fmt ", Fmt(1, 2, 8000, 16, 4)}, {"data", SAMPLES}}), 0.25},
        HeaderCase{"Float32", Riff({{"fmt ", Fmt(3, 1, 4000, 32, 4)}, {"data", SAMPLES}}), 0.5},
        HeaderCase{"Pcm8", Riff({{"fmt ", Fmt(1, 1, 8000, 8, 1)}, {"data", SAMPLES}}), 1.0},
        // Chunks before the data, one of odd length (padded), are stepped over.
        HeaderCase{"ListChunkFirst",
                   Riff({{"fmt ", Fmt(1, 1, 8000, 16, 2)}, {"LIST", std::string(7, 'x')}, {"data", SAMPLES}}),
                   0.5},
        // Only the first bytes are needed when the data header is among them.
        HeaderCase{"HeadOnly", Riff({{"fmt ", Fmt(1, 1, 8000, 16, 2)}, {"data", SAMPLES}}), 0.5, 64},
        HeaderCase{"DataHeaderNotInTheStart", Riff({{"fmt ", Fmt(1, 1, 8000, 16, 2)}, {"data", SAMPLES}}),
                   std::nullopt, 40},
        HeaderCase{"DataPastTheEndOfTheFile",
                   Riff({{"fmt ", Fmt(1, 1, 8000, 16, 2)}, {"data", SAMPLES}}).substr(0, 1000), std::nullopt},
        HeaderCase{"Compressed", Riff({{"fmt ", Fmt(2, 1, 8000, 4, 256)}, {"data", SAMPLES}}), std::nullopt},
        HeaderCase{"ZeroChannels", Riff({{"fmt ", Fmt(1, 0, 8000, 16, 2)}, {"data", SAMPLES}}), std::nullopt},
        HeaderCase{"ZeroRate", Riff({{"fmt ", Fmt(1, 1, 0, 16, 2)}, {"data", SAMPLES}}), std::nullopt},
        HeaderCase{"BlockAlignDisagrees", Riff({{"fmt ", Fmt(1, 2, 8000, 16, 2)}, {"data", SAMPLES}}),
                   std::nullopt},
        HeaderCase{"OddBitDepth", Riff({{"fmt ", Fmt(1, 1, 8000, 12, 2)}, {"data", SAMPLES}}), std::nullopt},
        HeaderCase{"NoSamples", Riff({{"fmt ", Fmt(1, 1, 8000, 16, 2)}, {"data", ""}}), std::nullopt},
        HeaderCase{"DataBeforeFormat", Riff({{"data", SAMPLES}, {"fmt ", Fmt(1, 1, 8000, 16, 2)}}),
                   std::nullopt},
        HeaderCase{"ShortFormat", Riff({{"fmt ", Fmt(1, 1, 8000, 16, 2).substr(0, 12)}, {"data", SAMPLES}}),
                   std::nullopt},
        HeaderCase{"NotRiff", "RIFX" + Riff({{"fmt ", Fmt(1, 1, 8000, 16, 2)}, {"data", SAMPLES}}).substr(4),
                   std::nullopt},
        HeaderCase{"Empty", "", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
