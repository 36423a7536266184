// Whole outside files read with a ceiling, so /dev/zero, a pipe or a huge file cannot exhaust memory.
#pragma once

#include <cstddef>
#include <string>

namespace engine {

enum class ReadOutcome { Ok, CannotOpen, ReadError, TooLarge };

// The whole file at path into out, if it holds at most maxBytes. Reads in chunks and stops after
// maxBytes + 1, so a device, pipe or growing file is refused like a large one; the size on disk is
// only a hint. On failure out is empty and error (if given) is one line naming the file, e.g.
// "<path>: larger than 65536 bytes". After CannotOpen and ReadError, errno holds the system's reason.
ReadOutcome ReadFileBounded(const std::string& path, std::size_t maxBytes, std::string& out,
                            std::string* error = nullptr);

// The line a refused file gets.
std::string TooLargeMessage(const std::string& path, std::size_t maxBytes);

}  // namespace engine
