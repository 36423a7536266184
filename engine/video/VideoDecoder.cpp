/*
 * Reads pictures from one local video file with FFmpeg, on the caller's thread. Open sets up the
 * demuxer and the decoder and decodes a first picture as proof; DecodeNext then gets one picture
 * per call through Impl::Next, which feeds packets until a frame comes out and has StampOf turn
 * its stamp into seconds. The latest picture stays in `current`, and CopyFrame converts it to RGBA
 * only when asked, so skipped pictures cost no conversion. Rewind seeks back and clears the
 * decoding state, so times start at 0 again.
 */
#include "engine/video/VideoDecoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/error.h>
#include <libavutil/log.h>
#include <libavutil/pixdesc.h>
#include <libswscale/swscale.h>
}

#include <cmath>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <utility>

namespace engine {
namespace {

// Damaged packets in a row that we skip before calling the data undecodable.
constexpr int MAX_BAD_PACKETS = 32;
// A time stamp this far past the previous picture is damage, not a pause in the video.
constexpr double MAX_TIME_GAP = 10.0;
// Stands in when the stream's own rate is unknown or outside 1 to 240, giving 0.04 s per picture.
constexpr double DEFAULT_FRAME_RATE = 25.0;

// FFmpeg's free function wants the address of the pointer so it can null it; here it nulls only
// the deleter's own copy.
struct FormatCloser {
    void operator()(AVFormatContext* f) const { avformat_close_input(&f); }
};
struct CodecFreer {
    void operator()(AVCodecContext* c) const { avcodec_free_context(&c); }
};
struct FrameFreer {
    void operator()(AVFrame* f) const { av_frame_free(&f); }
};
struct PacketFreer {
    void operator()(AVPacket* p) const { av_packet_free(&p); }
};
struct ScalerFreer {
    void operator()(SwsContext* s) const { sws_freeContext(s); }
};

std::string ErrorText(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    // A negative result means the library has no text for this code, so the number is reported
    // instead.
    if (av_strerror(code, text, sizeof text) < 0) return "error " + std::to_string(code);
    return text;
}

// Both limits are inclusive. Open checks the size in the header and Next checks each decoded
// picture, because the size can change in mid-stream.
bool SizeAllowed(int width, int height) {
    return width > 0 && height > 0 && width <= VideoDecoder::MAX_DIMENSION &&
           height <= VideoDecoder::MAX_DIMENSION;
}

std::string SizeText(int width, int height) {
    return std::to_string(width) + "x" + std::to_string(height);
}

// The library's own console chatter would repeat, less clearly, what our errors say.
void QuietLibraryLog() {
    // The log level is process-wide; setting it only once leaves alone a level that other code
    // picks later.
    static std::once_flag once;
    std::call_once(once, [] { av_log_set_level(AV_LOG_QUIET); });
}

}  // namespace

struct VideoDecoder::Impl {
    std::string path;
    std::unique_ptr<AVFormatContext, FormatCloser> format;
    std::unique_ptr<AVCodecContext, CodecFreer> codec;
    std::unique_ptr<AVPacket, PacketFreer> packet{av_packet_alloc()};
    std::unique_ptr<AVFrame, FrameFreer> decoded{av_frame_alloc()};
    // Kept apart from `decoded`, so a failed decode leaves the last good picture available to
    // CopyFrame.
    std::unique_ptr<AVFrame, FrameFreer> current{av_frame_alloc()};
    // Scratch space that the const CopyFrame reuses between calls, hence mutable.
    mutable std::unique_ptr<AVFrame, FrameFreer> rgba{av_frame_alloc()};
    mutable std::unique_ptr<SwsContext, ScalerFreer> scaler;
    int stream = -1;
    double timeBase = 0;
    double frameDuration = 1.0 / DEFAULT_FRAME_RATE;
    // The stamp that counts as time 0, since a stream's stamps need not begin at 0. Unset until a
    // picture brings one.
    std::int64_t firstStamp = AV_NOPTS_VALUE;
    double lastSeconds = 0;
    bool anyFrame = false;      // since the last rewind
    bool haveCurrent = false;   // `current` holds a picture
    bool draining = false;      // the demuxer is done; the decoder hands out what it still holds
    bool firstPending = false;  // Open's probe picture has not been handed out yet
    std::int64_t framesDecoded = 0;

    // Gives a picture's time in seconds from the first picture, always later than the one before.
    // With pictures of 0.04 s and the last at 1.00, a stamp worth 1.08 is taken as it is, while
    // 0.96 or 11.50 gives 1.04 instead. The first picture is 0 in every case.
    double StampOf(const AVFrame& frame) {
        std::int64_t stamp = frame.best_effort_timestamp;
        double seconds = anyFrame ? lastSeconds + frameDuration : 0.0;
        if (stamp != AV_NOPTS_VALUE) {
            if (firstStamp == AV_NOPTS_VALUE) firstStamp = stamp;
            double t = (static_cast<double>(stamp) - static_cast<double>(firstStamp)) * timeBase;
            // Damaged stamps (backwards, or far ahead) fall back to the frame rate.
            bool plausible =
                std::isfinite(t) &&
                (anyFrame ? t > lastSeconds && t <= lastSeconds + MAX_TIME_GAP : t >= 0 && t <= MAX_TIME_GAP);
            if (plausible) seconds = anyFrame ? t : 0.0;
        }
        return seconds;
    }

    // The reason of an Error goes to *why, without the path.
    Status Next(double* seconds, std::string* why) {
        auto fail = [&](std::string reason) {
            if (why) *why = std::move(reason);
            return Status::Error;
        };
        // Open has already decoded this picture into `current`; only its time still has to be
        // handed out.
        if (firstPending) {
            firstPending = false;
            if (seconds) *seconds = lastSeconds;
            return Status::Frame;
        }
        int badPackets = 0;
        for (;;) {
            // The decoder is asked before the file is read: one packet can yield several pictures,
            // and they have to be taken out before more data goes in.
            int r = avcodec_receive_frame(codec.get(), decoded.get());
            if (r == 0) {
                if (!SizeAllowed(decoded->width, decoded->height))
                    return fail("picture of " + SizeText(decoded->width, decoded->height) +
                                " is out of range");
                // Must run before anyFrame and lastSeconds change below, as it measures against
                // the previous picture.
                double t = StampOf(*decoded);
                // av_frame_move_ref overwrites its target without freeing it, so the old picture
                // is released first.
                av_frame_unref(current.get());
                av_frame_move_ref(current.get(), decoded.get());
                haveCurrent = true;
                anyFrame = true;
                lastSeconds = t;
                ++framesDecoded;
                if (seconds) *seconds = t;
                return Status::Frame;
            }
            if (r == AVERROR_EOF) return Status::End;
            if (r != AVERROR(EAGAIN)) return fail("cannot decode the video (" + ErrorText(r) + ")");
            // From here on the result was EAGAIN, the decoder asking for more data; with the file
            // used up there is none to give.
            if (draining) return Status::End;
            r = av_read_frame(format.get(), packet.get());
            if (r == AVERROR_EOF) {
                draining = true;
                // A null packet tells the decoder that the input is over, so it releases the
                // pictures it was holding back for reordering.
                avcodec_send_packet(codec.get(), nullptr);
                continue;
            }
            if (r < 0) return fail("cannot read the file (" + ErrorText(r) + ")");
            if (packet->stream_index != stream) {
                av_packet_unref(packet.get());
                continue;
            }
            r = avcodec_send_packet(codec.get(), packet.get());
            // The decoder keeps its own reference to the data, so ours is dropped whether or not
            // the packet was accepted.
            av_packet_unref(packet.get());
            // A refused packet is skipped and reading goes on; the 33rd within one call gives up.
            // The count starts anew with each call.
            if (r < 0 && ++badPackets > MAX_BAD_PACKETS)
                return fail("the video data is damaged (" + ErrorText(r) + ")");
        }
    }
};

VideoDecoder::VideoDecoder(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
VideoDecoder::~VideoDecoder() = default;

std::unique_ptr<VideoDecoder> VideoDecoder::Open(const std::string& path, std::string* error) {
    QuietLibraryLog();
    auto fail = [&](const std::string& why) -> std::unique_ptr<VideoDecoder> {
        if (error) *error = path + ": " + why;
        return nullptr;
    };
    if (path.empty()) return fail("no file given");
    std::error_code ec;
    // The error_code overload reports a failure as false instead of throwing; a folder ends up
    // here too.
    if (!std::filesystem::is_regular_file(path, ec)) return fail("no such file");

    auto impl = std::make_unique<Impl>();
    impl->path = path;
    // The frames and the packet were allocated by Impl's member initializers, which can't report
    // failure themselves.
    if (!impl->packet || !impl->decoded || !impl->current || !impl->rgba) return fail("out of memory");

    // Plain files in the containers our clips come in; nothing that could reach out to other files
    // or the network on the file's say-so.
    AVDictionary* options = nullptr;
    av_dict_set(&options, "protocol_whitelist", "file", 0);
    av_dict_set(&options, "format_whitelist", "mov,mp4,matroska,webm", 0);
    AVFormatContext* rawFormat = nullptr;
    // The "file:" prefix keeps a path with a colon in it from being read as another protocol. On
    // failure FFmpeg frees the context itself, so there is nothing to close.
    int r = avformat_open_input(&rawFormat, ("file:" + path).c_str(), nullptr, &options);
    // The dictionary still holds the options nobody consumed and is ours to free on success and
    // failure alike.
    av_dict_free(&options);
    if (r < 0) return fail("not a video file that can be read (" + ErrorText(r) + ")");
    impl->format.reset(rawFormat);
    if ((r = avformat_find_stream_info(rawFormat, nullptr)) < 0)
        return fail("cannot read the stream information (" + ErrorText(r) + ")");

    const AVCodec* decoder = nullptr;
    int stream = av_find_best_stream(rawFormat, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
    if (stream < 0) return fail("has no video stream that can be decoded");
    AVStream* st = rawFormat->streams[stream];
    if (!SizeAllowed(st->codecpar->width, st->codecpar->height))
        return fail("picture of " + SizeText(st->codecpar->width, st->codecpar->height) +
                    " is out of range (1 to " + std::to_string(MAX_DIMENSION) + " each way)");
    if (st->time_base.num <= 0 || st->time_base.den <= 0) return fail("the video stream has no time base");
    // Lets the demuxer drop sound and other streams early; Next still checks the stream index of
    // each packet it gets.
    for (unsigned i = 0; i < rawFormat->nb_streams; ++i)
        if (static_cast<int>(i) != stream) rawFormat->streams[i]->discard = AVDISCARD_ALL;
    impl->stream = stream;
    impl->timeBase = av_q2d(st->time_base);
    // An unknown rate comes back as 0 and fails the range check below; 30000/1001 passes and gives
    // about 0.0334 s.
    double fps = av_q2d(av_guess_frame_rate(rawFormat, st, nullptr));
    impl->frameDuration = 1.0 / (std::isfinite(fps) && fps >= 1 && fps <= 240 ? fps : DEFAULT_FRAME_RATE);

    impl->codec.reset(avcodec_alloc_context3(decoder));
    if (!impl->codec) return fail("out of memory");
    if ((r = avcodec_parameters_to_context(impl->codec.get(), st->codecpar)) < 0)
        return fail("bad codec parameters (" + ErrorText(r) + ")");
    impl->codec->thread_count = 1;  // one picture at a time, on the caller's thread
    if ((r = avcodec_open2(impl->codec.get(), decoder, nullptr)) < 0)
        return fail("cannot start the " + std::string(decoder->name) + " decoder (" + ErrorText(r) + ")");

    // A file is only accepted once a picture has come out of it.
    std::string why;
    Status first = impl->Next(nullptr, &why);
    if (first != Status::Frame)
        return fail("no picture could be decoded" + (why.empty() ? std::string() : " (" + why + ")"));
    // Set only after the probe: set earlier, Next would have returned at once without decoding
    // anything.
    impl->firstPending = true;
    return std::unique_ptr<VideoDecoder>(new VideoDecoder(std::move(impl)));
}

// The decoded picture's size goes before the codec's, so it matches what CopyFrame delivers.
int VideoDecoder::Width() const {
    return impl_->haveCurrent ? impl_->current->width : impl_->codec->width;
}

int VideoDecoder::Height() const {
    return impl_->haveCurrent ? impl_->current->height : impl_->codec->height;
}

double VideoDecoder::FrameDuration() const {
    return impl_->frameDuration;
}

std::int64_t VideoDecoder::FramesDecoded() const {
    return impl_->framesDecoded;
}

VideoDecoder::Status VideoDecoder::DecodeNext(double* seconds, std::string* error) {
    std::string why;
    Status status = impl_->Next(seconds, &why);
    if (status == Status::Error && error) *error = impl_->path + ": " + why;
    return status;
}

// Leaves `out` untouched when it returns false, as `out` is written only after the conversion has
// succeeded.
bool VideoDecoder::CopyFrame(Image& out) const {
    Impl& d = *impl_;
    if (!d.haveCurrent) return false;
    const AVFrame& frame = *d.current;
    auto format = static_cast<AVPixelFormat>(frame.format);
    if (!av_pix_fmt_desc_get(format) || !sws_isSupportedInput(format)) return false;
    int w = frame.width, h = frame.height;
    // sws_getCachedContext either returns the old context or frees it and makes a new one, so
    // ownership is released to it first; otherwise the old context could be freed twice.
    d.scaler.reset(sws_getCachedContext(d.scaler.release(), w, h, format, w, h, AV_PIX_FMT_RGBA, SWS_BILINEAR,
                                        nullptr, nullptr, nullptr));
    if (!d.scaler) return false;
    // The converter may write past the end of a tight row; it gets a padded frame of its own.
    if (d.rgba->width != w || d.rgba->height != h) {
        // Allocating buffers on a frame that still has some would leak them.
        av_frame_unref(d.rgba.get());
        d.rgba->format = AV_PIX_FMT_RGBA;
        d.rgba->width = w;
        d.rgba->height = h;
        if (av_frame_get_buffer(d.rgba.get(), 0) < 0) {
            // Also clears the width and height set above, so the next call allocates again rather
            // than taking an empty frame for a match.
            av_frame_unref(d.rgba.get());
            return false;
        }
    }
    if (sws_scale(d.scaler.get(), frame.data, frame.linesize, 0, h, d.rgba->data, d.rgba->linesize) != h)
        return false;
    out.width = w;
    out.height = h;
    out.channels = 4;
    const std::size_t row = static_cast<std::size_t>(w) * 4;
    out.pixels.resize(row * static_cast<std::size_t>(h));
    // Copied row by row because linesize may include padding: a picture 1278 wide has 5112 bytes
    // of pixels per row, and the frame's rows may be longer.
    for (int y = 0; y < h; ++y)
        std::memcpy(&out.pixels[row * static_cast<std::size_t>(y)], d.rgba->data[0] + y * d.rgba->linesize[0],
                    row);
    return true;
}

bool VideoDecoder::Rewind(std::string* error) {
    Impl& d = *impl_;
    AVStream* st = d.format->streams[d.stream];
    std::int64_t start = st->start_time == AV_NOPTS_VALUE ? 0 : st->start_time;
    // The backward flag lands on a keyframe at or before the start, where decoding can begin.
    int r = av_seek_frame(d.format.get(), d.stream, start, AVSEEK_FLAG_BACKWARD);
    if (r < 0) {
        if (error) *error = d.path + ": cannot go back to the start (" + ErrorText(r) + ")";
        return false;
    }
    // Drops pictures left from the old position and lets a decoder that was drained to the end
    // take packets again.
    avcodec_flush_buffers(d.codec.get());
    d.draining = false;
    // Otherwise a rewind right after Open would hand out the probe picture and then decode the
    // first picture a second time.
    d.firstPending = false;
    d.anyFrame = false;
    // Together with anyFrame, makes the next picture time 0 again.
    d.firstStamp = AV_NOPTS_VALUE;
    d.lastSeconds = 0;
    return true;
}

}  // namespace engine
