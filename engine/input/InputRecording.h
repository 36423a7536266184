// Recording and replaying input frame by frame: a replay feeds the same frames with the same deltas,
// so a bug report or a test is a file. Text format, one frame a line after the header:
//   trailtown-input 1
//   <deltaTime> <x> <y> <flags: h=held p=pressed r=released, or -> [keys,comma,separated]
// Pointer positions are pixels of a 720×1280 picture from its bottom-left, whatever the picture's size
// when recorded, so a recording made in one window replays in any other, and headless.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/Input.h"

namespace engine {

class InputRecording {
public:
    static constexpr const char* HEADER = "trailtown-input 1";
    // The largest recording read: about 25 bytes a frame, so some three hours at 60 frames a second.
    static constexpr std::size_t MAX_FILE_BYTES = 16 * 1024 * 1024;

    static constexpr float PICTURE_WIDTH = 720, PICTURE_HEIGHT = 1280;

    std::vector<InputFrame> frames;

    // A frame as the game saw it in a picture of width × height, in the recording's picture; and back.
    // Exact (untouched) when the picture is the recording's own size.
    static InputFrame ToRecorded(InputFrame frame, int width, int height);
    static InputFrame FromRecorded(InputFrame frame, int width, int height);

    std::string Serialize() const;
    // Parses a whole recording; on failure returns nullopt with "line N: reason" in error.
    static std::optional<InputRecording> Parse(const std::string& text, std::string* error);

    bool Save(const std::string& path, std::string* error) const;
    static std::optional<InputRecording> Load(const std::string& path, std::string* error);
};

}  // namespace engine
