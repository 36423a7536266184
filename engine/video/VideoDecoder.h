// Reads the pictures of a local video file one after the other (FFmpeg behind the scenes), as RGBA
// images. Only plain files in common containers (MP4/MOV, Matroska/WebM) are opened: no network or
// other protocols, no playlists. Bad data is an error with a reason, never a crash: a file that is
// missing, empty, truncated, not a video, too large or without one decodable picture does not open,
// and damage further in gives an error from DecodeNext. Main thread (one decoder, one thread).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/render/Image.h"

namespace engine {

class VideoDecoder {
public:
    // Larger pictures are refused (a damaged header must not make us allocate gigabytes).
    static constexpr int MAX_DIMENSION = 4096;

    // Null, with "<path>: <reason>" in *error, when the file cannot be played.
    static std::unique_ptr<VideoDecoder> Open(const std::string& path, std::string* error);

    ~VideoDecoder();
    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;

    int Width() const;
    int Height() const;
    // How long one picture is meant to stay on screen, from the stream's frame rate.
    double FrameDuration() const;

    enum class Status { Frame, End, Error };
    // The next picture and its time in seconds from the first picture (never decreasing). End after
    // the last one; Error (reason in *error) when the data is damaged or cannot be read.
    Status DecodeNext(double* seconds, std::string* error);
    // The picture DecodeNext gave last, as RGBA (rows top first). False before the first one.
    bool CopyFrame(Image& out) const;
    // Back before the first picture; the next DecodeNext gives it again at time 0.
    bool Rewind(std::string* error);

    std::int64_t FramesDecoded() const;

private:
    struct Impl;
    explicit VideoDecoder(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
