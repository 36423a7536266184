// One open video, read picture after picture as RGBA images. A VideoSource opens it (FFmpeg on a
// desktop, the browser's own video element there); the VideoPlayer reads it. Bad data is an error with
// a reason, never a crash: damage past the opening gives Error from DecodeNext. Main thread (one
// decoder, one thread).
#pragma once

#include <cstdint>
#include <string>

#include "engine/render/Image.h"

namespace engine {

class VideoDecoder {
public:
    // No source gives larger pictures (a damaged header must not make us allocate gigabytes).
    static constexpr int MAX_DIMENSION = 4096;

    virtual ~VideoDecoder() = default;

    virtual int Width() const = 0;
    virtual int Height() const = 0;
    // How long one picture is meant to stay on screen, from the stream's frame rate.
    virtual double FrameDuration() const = 0;

    // Pending: no picture is ready yet and the caller asks again next frame (a source that decodes
    // elsewhere, as a browser does); a source that decodes when asked never gives it.
    enum class Status { Frame, End, Error, Pending };
    // The next picture and its time in seconds from the first picture (never decreasing). End after
    // the last one; Error ("<path>: <reason>" in *error) when the data is damaged or cannot be read.
    virtual Status DecodeNext(double* seconds, std::string* error) = 0;
    // The picture DecodeNext gave last, as RGBA (rows top first). False before the first one.
    virtual bool CopyFrame(Image& out) const = 0;
    // Back before the first picture; the next DecodeNext gives it again at time 0.
    virtual bool Rewind(std::string* error) = 0;

    virtual std::int64_t FramesDecoded() const = 0;
};

}  // namespace engine
