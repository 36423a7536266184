// 16-bit PCM WAV encoding, written byte by byte so the output does not depend on the host's endianness.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/soundgen/Synth.h"

namespace soundgen {

// `samples` are interleaved, nominally in [-1, 1]; anything beyond is clamped.
std::vector<std::uint8_t> EncodeWav(const std::vector<double>& samples, int channels = 1,
                                    int sampleRate = SAMPLE_RATE);

bool WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes, std::string* error);

}  // namespace soundgen
