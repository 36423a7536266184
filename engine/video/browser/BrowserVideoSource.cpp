/*
 * Plays a file through an HTML video element and copies its pictures into the program's memory.
 * Open checks the file and has the page build an entry, known here only by an integer id that the
 * decoder then owns. Event listeners change the entry's state as the browser loads, plays, ends or
 * fails, and each DecodeNext polls that state once. A new picture stays on the page as pixels
 * until CopyFrame fetches it, and closing the decoder removes the entry.
 */
#include "engine/video/browser/BrowserVideoSource.h"

#include <emscripten.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "engine/video/VideoDecoder.h"

namespace engine {
namespace {

// The page's side: Module.trailtownVideos[id] = the element, its canvas and what it last gave.
// clang-format off
EM_JS(int, trailtown_video_open, (const char* file), {
    const path = UTF8ToString(file);
    if (!Module.trailtownVideos) Module.trailtownVideos = {next : 1};
    const videos = Module.trailtownVideos;
    let url;
    try {
        // The blob holds its own copy of the bytes, so the element no longer depends on the file
        // once this line is through.
        url = URL.createObjectURL(new Blob([FS.readFile(path)]));
    } catch (e) {
        // Ids start at 1, which leaves 0 free to mean that the file could not be read.
        return 0;
    }
    const id = videos.next++;
    const v = document.createElement("video");
    const entry = {video : v, url : url, canvas : document.createElement("canvas"), state : "loading",
                   error : "", shown : -1, pictures : 0, pixels : null, width : 0, height : 0};
    v.muted = true;
    v.playsInline = true;
    v.preload = "auto";
    v.addEventListener("loadeddata", function() {
        // Only a loading entry moves on; one that has already failed keeps its error.
        if (entry.state === "loading") entry.state = "playing";
        // play() answers through a promise, so a refusal arrives later and is seen by the next
        // poll, not by the open call.
        v.play().catch(function(e) { entry.state = "error"; entry.error = String(e); });
    });
    v.addEventListener("ended", function() { if (entry.state === "playing") entry.state = "ended"; });
    v.addEventListener("error", function() {
        entry.state = "error";
        entry.error = v.error ? (v.error.message || ("media error " + v.error.code)) : "media error";
    });
    v.src = url;
    videos[id] = entry;
    return id;
});

// 0 frame, 1 end, 2 error, 3 pending. A frame's time goes to *seconds; its pixels stay on the page
// until trailtown_video_copy.
EM_JS(int, trailtown_video_next, (int id, double* seconds), {
    const entry = Module.trailtownVideos[id];
    if (entry.state === "error") return 2;
    if (entry.state === "loading") return 3;
    const v = entry.video;
    if (v.currentTime <= entry.shown) return entry.state === "ended" ? 1 : 3;
    const w = v.videoWidth;
    const h = v.videoHeight;
    if (w <= 0 || h <= 0 || w > 4096 || h > 4096) {
        // Storing the state makes the failure last: later polls return 2 before they look at the
        // element again.
        entry.state = "error";
        entry.error = "no usable picture size (" + w + "x" + h + ")";
        return 2;
    }
    if (entry.canvas.width !== w || entry.canvas.height !== h) {
        entry.canvas.width = w;
        entry.canvas.height = h;
        entry.context = entry.canvas.getContext("2d", {willReadFrequently : true});
    }
    entry.context.drawImage(v, 0, 0, w, h);
    entry.pixels = entry.context.getImageData(0, 0, w, h).data;
    entry.width = w;
    entry.height = h;
    entry.shown = v.currentTime;
    entry.pictures++;
    HEAPF64[seconds >> 3] = v.currentTime;
    return 0;
});

// The size of the last picture read back, not of the element; 0 before the first one.
EM_JS(int, trailtown_video_width, (int id), { return Module.trailtownVideos[id].width; });
EM_JS(int, trailtown_video_height, (int id), { return Module.trailtownVideos[id].height; });

// Writes width * height * 4 bytes at `out` without knowing how much room is there. The pixels are
// null until a picture has been read back, so CopyFrame asks hasFrame_ first.
EM_JS(void, trailtown_video_copy, (int id, std::uint8_t* out), {
    HEAPU8.set(Module.trailtownVideos[id].pixels, out);
});

// The text is allocated on the program's heap and the caller must free it. lengthBytesUTF8 leaves
// out the terminator, hence the extra byte.
EM_JS(char*, trailtown_video_error, (int id), {
    const text = Module.trailtownVideos[id].error || "the browser could not play it";
    const size = lengthBytesUTF8(text) + 1;
    const out = _malloc(size);
    stringToUTF8(text, out, size);
    return out;
});

// `shown` goes back to -1 because a picture counts as new only when its time is greater; with 0
// the picture at time 0 would be passed over. A failed entry is left as it is.
EM_JS(void, trailtown_video_rewind, (int id), {
    const entry = Module.trailtownVideos[id];
    if (entry.state === "error") return;
    entry.shown = -1;
    entry.state = "playing";
    entry.video.currentTime = 0;
    entry.video.play().catch(function(e) { entry.state = "error"; entry.error = String(e); });
});

// Pausing alone would keep the media loaded; dropping src and calling load() makes the element let
// go of it. The blob's bytes stay reachable until the URL is revoked. The id is invalid
// afterwards.
EM_JS(void, trailtown_video_close, (int id), {
    const entry = Module.trailtownVideos[id];
    entry.video.pause();
    entry.video.removeAttribute("src");
    entry.video.load();
    URL.revokeObjectURL(entry.url);
    delete Module.trailtownVideos[id];
});
// clang-format on

// The element gives no frame rate; the trailers and most clips are 24-30 fps.
constexpr double FRAME_DURATION = 1.0 / 30.0;

// Stands for one entry on the page and closes it when destroyed, so two decoders must not share an
// id. Width and height are 0 until the first Frame.
class BrowserVideoDecoder final : public VideoDecoder {
public:
    BrowserVideoDecoder(int id, std::string path) : id_(id), path_(std::move(path)) {}
    ~BrowserVideoDecoder() override { trailtown_video_close(id_); }

    int Width() const override { return width_; }
    int Height() const override { return height_; }
    double FrameDuration() const override { return FRAME_DURATION; }

    // Polls once and does not wait: on Pending the caller has to return to the browser and ask
    // again later, since the element's events cannot run while this code does.
    Status DecodeNext(double* seconds, std::string* error) override {
        // The page writes this through HEAPF64, indexed by address / 8, so it must be an aligned
        // double: address 1024 is element 128.
        double t = 0;
        switch (trailtown_video_next(id_, &t)) {
            case 0:
                width_ = trailtown_video_width(id_);
                height_ = trailtown_video_height(id_);
                // Never decreasing, as the player expects, even if the element steps back a little.
                last_ = t > last_ ? t : last_;
                if (seconds) *seconds = last_;
                ++frames_;
                hasFrame_ = true;
                return Status::Frame;
            case 1:
                return Status::End;
            case 3:
                return Status::Pending;
            default: {
                // Freed below even when the caller passed no `error`.
                char* text = trailtown_video_error(id_);
                if (error) *error = path_ + ": " + text;
                std::free(text);
                return Status::Error;
            }
        }
    }

    bool CopyFrame(Image& out) const override {
        if (!hasFrame_) return false;
        // The buffer must have its full size before the page writes into it: 640x360 takes 921,600
        // bytes.
        out = Image(width_, height_, 4);
        trailtown_video_copy(id_, out.pixels.data());
        return true;
    }

    // Reports success at once; if playback cannot restart, a later DecodeNext says so. CopyFrame
    // still gives the old picture until a new one arrives.
    bool Rewind(std::string*) override {
        trailtown_video_rewind(id_);
        // Without this the clamp in DecodeNext would hold new times at the old maximum: after 8.0
        // s, a picture at 0.03 would be reported as 8.0.
        last_ = 0;
        return true;
    }

    std::int64_t FramesDecoded() const override { return frames_; }

private:
    int id_;
    std::string path_;
    int width_ = 0, height_ = 0;
    double last_ = 0;
    bool hasFrame_ = false;
    std::int64_t frames_ = 0;
};

}  // namespace

std::unique_ptr<VideoDecoder> BrowserVideoSource::Open(const std::string& path, std::string* error) {
    const std::string& file = path;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        if (error) *error = path + ": no such file";
        return nullptr;
    }
    const auto size = std::filesystem::file_size(file, ec);
    // A failed file_size sets `ec` and returns the largest value, so `ec` is tested before the
    // size is used.
    if (ec || size == 0) {
        if (error) *error = path + ": the file is empty";
        return nullptr;
    }
    // The limit is inclusive: 67,108,864 bytes pass, one more is refused before anything is read
    // into memory.
    if (size > static_cast<std::uintmax_t>(MAX_FILE_BYTES)) {
        if (error) *error = path + ": too large (" + std::to_string(size) + " bytes)";
        return nullptr;
    }
    const int id = trailtown_video_open(file.c_str());
    if (id == 0) {
        if (error) *error = path + ": not readable";
        return nullptr;
    }
    return std::make_unique<BrowserVideoDecoder>(id, path);
}

}  // namespace engine
