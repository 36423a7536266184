// The trailers of the publisher's made-up games shown by the cross-promotion button: each a short
// loop drawn from code, frame by frame, with the game's title over it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/render/Image.h"

namespace trailergen {

struct Trailer {
    std::string file;   // e.g. "block_bay.mp4"
    std::string title;  // drawn at the top of every picture
    double seconds = 3.0;
    // Draws the picture at time t (seconds from the start) into an image of the video's size.
    std::function<void(engine::Image& picture, double t)> draw;
};

std::vector<Trailer> AllTrailers();

}  // namespace trailergen
