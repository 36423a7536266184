// The trail replay: an input recording that draws every trail of one level the way a player would,
// pressing on the crowd, dragging through its paint point to its parking and letting go. The level
// and the camera come from the scene file, and the pointer is aimed through the engine's own camera
// on the recording's 720 x 1280 picture, so the replay hits what the game shows.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/input/InputRecording.h"

namespace trailtown::trailreplay {

struct ReplayOptions {
    int level = 0;          // slot of the level in the play order, from 0
    std::string out;        // the recording to write
    std::string sceneFile;  // empty: content/scenes/GamePlay.json
    bool release = true;    // false: the last trail stays held at its parking
    int idle = 0;           // frames without input at the end; game time moves only while frames last
};

// Parses the command line; the error is one line, for exit code 2.
struct ParsedArgs {
    std::optional<ReplayOptions> options;
    bool help = false;
    std::string error;
};
ParsedArgs ParseArgs(const std::vector<std::string>& args);
std::string Usage();

// A crowd's way on the board plane: where it stands, its paint point, its parking (world x, z).
struct CrowdPath {
    float atX, atZ, paintX, paintZ, parkingX, parkingZ;
    bool operator==(const CrowdPath&) const = default;
};

struct LevelPaths {
    std::string error;  // names the file at fault
    std::vector<CrowdPath> crowds;
    engine::InputRecording recording;
};

// Reads the scene (and the level's board template beside it) and builds the recording.
LevelPaths BuildReplay(const ReplayOptions& options);

}  // namespace trailtown::trailreplay
