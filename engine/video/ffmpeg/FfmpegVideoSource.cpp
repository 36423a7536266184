/*
 * Opens a local file with FFmpeg, decodes it picture by picture and converts the current picture
 * to RGBA on request. Open checks the file, builds the demuxer and decoder inside a Decoding and
 * decodes one picture as proof, which the first DecodeNext then hands out. Next does the reading
 * and decoding, and CopyFrame converts whatever picture is current. The demuxer, the decoder and
 * the time state must agree, so Rewind resets them together. The libraries must be loaded before a
 * Decoding is built, because Av() dereferences the table unchecked.
 */
#include "engine/video/ffmpeg/FfmpegVideoSource.h"

#include <cmath>
#include <cstring>
#include <filesystem>
#include <utility>

#include "engine/video/VideoDecoder.h"
#include "engine/video/ffmpeg/FfmpegLibrary.h"

namespace engine {
namespace {

// Only reached once a decoder exists, which needs the libraries loaded.
const video_internal::FfmpegApi& Av() {
    return *video_internal::Ffmpeg(nullptr);
}

// Damaged packets in a row that we skip before calling the data undecodable.
constexpr int MAX_BAD_PACKETS = 32;
// A time stamp this far past the previous picture is damage, not a pause in the video.
constexpr double MAX_TIME_GAP = 10.0;
constexpr double DEFAULT_FRAME_RATE = 25.0;

// FFmpeg's close and free functions take the address of the pointer and null it; here that is the
// deleter's own copy.
struct FormatCloser {
    void operator()(AVFormatContext* f) const { Av().formatCloseInput(&f); }
};
struct CodecFreer {
    void operator()(AVCodecContext* c) const { Av().codecFreeContext(&c); }
};
struct FrameFreer {
    void operator()(AVFrame* f) const { Av().frameFree(&f); }
};
struct PacketFreer {
    void operator()(AVPacket* p) const { Av().packetFree(&p); }
};
// Unlike the others, this function takes the pointer itself.
struct ScalerFreer {
    void operator()(SwsContext* s) const { Av().swsFreeContext(s); }
};

std::string ErrorText(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    if (Av().errorString(code, text, sizeof text) < 0) return "error " + std::to_string(code);
    return text;
}

using Status = VideoDecoder::Status;

// Asked for the size in the file's header and again for each decoded picture, because a stream can
// change size midway. Both limits are inclusive.
bool SizeAllowed(int width, int height) {
    return width > 0 && height > 0 && width <= VideoDecoder::MAX_DIMENSION &&
           height <= VideoDecoder::MAX_DIMENSION;
}

std::string SizeText(int width, int height) {
    return std::to_string(width) + "x" + std::to_string(height);
}

// One open file: its FFmpeg state and the reading of its pictures.
struct Decoding {
    std::string path;
    std::unique_ptr<AVFormatContext, FormatCloser> format;
    std::unique_ptr<AVCodecContext, CodecFreer> codec;
    // These allocations run as the Decoding is built and may give null, which Open checks before
    // going on.
    std::unique_ptr<AVPacket, PacketFreer> packet{Av().packetAlloc()};
    // Receives the decoder's output. It is separate from `current` because avcodec_receive_frame
    // clears its target first, even when it then has no picture to give.
    std::unique_ptr<AVFrame, FrameFreer> decoded{Av().frameAlloc()};
    std::unique_ptr<AVFrame, FrameFreer> current{Av().frameAlloc()};
    // Conversion target, kept between copies so that its buffer is allocated again only when the
    // size changes.
    mutable std::unique_ptr<AVFrame, FrameFreer> rgba{Av().frameAlloc()};
    mutable std::unique_ptr<SwsContext, ScalerFreer> scaler;
    int stream = -1;
    // Seconds per unit of the stream's time stamps.
    double timeBase = 0;
    double frameDuration = 1.0 / DEFAULT_FRAME_RATE;
    // The first stamp seen since opening or rewinding; subtracted from later ones so that times
    // start at 0.
    std::int64_t firstStamp = AV_NOPTS_VALUE;
    double lastSeconds = 0;
    bool anyFrame = false;      // since the last rewind
    bool haveCurrent = false;   // `current` holds a picture
    bool draining = false;      // the demuxer is done; the decoder hands out what it still holds
    bool firstPending = false;  // Open's probe picture has not been handed out yet
    std::int64_t framesDecoded = 0;

    // Gives a picture's time, in seconds from the first picture. With a time base of 1/1000 and a
    // first stamp of 80, stamp 120 gives 0.04. If 50000 follows, its 49.92 s is too far ahead, so
    // the result is 0.04 plus one frame duration: 0.08 at 25 fps. It compares with anyFrame and
    // lastSeconds, so Next must call it before updating them.
    double StampOf(const AVFrame& frame) {
        std::int64_t stamp = frame.best_effort_timestamp;
        double seconds = anyFrame ? lastSeconds + frameDuration : 0.0;
        if (stamp != AV_NOPTS_VALUE) {
            if (firstStamp == AV_NOPTS_VALUE) firstStamp = stamp;
            // Converted before subtracting, since the difference of two extreme 64-bit stamps
            // could overflow.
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
        // Already decoded and counted by Open, so only its time is handed over.
        if (firstPending) {
            firstPending = false;
            if (seconds) *seconds = lastSeconds;
            return Status::Frame;
        }
        // Starts again at 0 with each call.
        int badPackets = 0;
        for (;;) {
            // Output is asked for before more input is read: the decoder may still hold pictures
            // from earlier packets, and it accepts a new packet once it has answered EAGAIN.
            int r = Av().codecReceiveFrame(codec.get(), decoded.get());
            if (r == 0) {
                if (!SizeAllowed(decoded->width, decoded->height))
                    return fail("picture of " + SizeText(decoded->width, decoded->height) +
                                " is out of range");
                double t = StampOf(*decoded);
                // A move needs an empty target, or the old picture's buffers would leak. Moving
                // passes the buffers on without copying pixels and resets `decoded`, so its stamp
                // had to be read first.
                Av().frameUnref(current.get());
                Av().frameMoveRef(current.get(), decoded.get());
                haveCurrent = true;
                anyFrame = true;
                lastSeconds = t;
                ++framesDecoded;
                if (seconds) *seconds = t;
                return Status::Frame;
            }
            if (r == AVERROR_EOF) return Status::End;
            if (r != AVERROR(EAGAIN)) return fail("cannot decode the video (" + ErrorText(r) + ")");
            if (draining) return Status::End;
            r = Av().readFrame(format.get(), packet.get());
            if (r == AVERROR_EOF) {
                draining = true;
                // A null packet tells the decoder that no more input comes; it then releases the
                // pictures it was holding back for reordering, and finally answers EOF.
                Av().codecSendPacket(codec.get(), nullptr);
                continue;
            }
            if (r < 0) return fail("cannot read the file (" + ErrorText(r) + ")");
            if (packet->stream_index != stream) {
                // The one packet is reused for each read, so what it refers to must be released on
                // this path too.
                Av().packetUnref(packet.get());
                continue;
            }
            r = Av().codecSendPacket(codec.get(), packet.get());
            // The decoder keeps its own reference to what it accepted, so ours goes whether or not
            // the send worked. A bad packet is then skipped: 32 are tolerated in a call, the 33rd
            // fails.
            Av().packetUnref(packet.get());
            if (r < 0 && ++badPackets > MAX_BAD_PACKETS)
                return fail("the video data is damaged (" + ErrorText(r) + ")");
        }
    }
};

// What Open hands out: the interface over one Decoding.
class FfmpegVideoDecoder final : public VideoDecoder {
public:
    explicit FfmpegVideoDecoder(std::unique_ptr<Decoding> impl) : impl_(std::move(impl)) {}

    int Width() const override;
    int Height() const override;
    double FrameDuration() const override { return impl_->frameDuration; }
    Status DecodeNext(double* seconds, std::string* error) override;
    bool CopyFrame(Image& out) const override;
    bool Rewind(std::string* error) override;
    std::int64_t FramesDecoded() const override { return impl_->framesDecoded; }

private:
    std::unique_ptr<Decoding> impl_;
};

// Before there is a picture, the size comes from the codec; afterwards from the picture itself, so
// that it matches what CopyFrame gives.
int FfmpegVideoDecoder::Width() const {
    return impl_->haveCurrent ? impl_->current->width : impl_->codec->width;
}

int FfmpegVideoDecoder::Height() const {
    return impl_->haveCurrent ? impl_->current->height : impl_->codec->height;
}

Status FfmpegVideoDecoder::DecodeNext(double* seconds, std::string* error) {
    std::string why;
    Status status = impl_->Next(seconds, &why);
    if (status == Status::Error && error) *error = impl_->path + ": " + why;
    return status;
}

bool FfmpegVideoDecoder::CopyFrame(Image& out) const {
    Decoding& d = *impl_;
    if (!d.haveCurrent) return false;
    const AVFrame& frame = *d.current;
    auto format = static_cast<AVPixelFormat>(frame.format);
    if (!Av().pixFmtDescGet(format) || !Av().swsIsSupportedInput(format)) return false;
    int w = frame.width, h = frame.height;
    // The call either returns the context it was given or frees it and makes another, so ownership
    // is released first; otherwise the old one could be freed twice.
    d.scaler.reset(Av().swsGetCachedContext(d.scaler.release(), w, h, format, w, h, AV_PIX_FMT_RGBA,
                                            SWS_BILINEAR, nullptr, nullptr, nullptr));
    if (!d.scaler) return false;
    // The converter may write past the end of a tight row; it gets a padded frame of its own.
    if (d.rgba->width != w || d.rgba->height != h) {
        // av_frame_get_buffer sizes the buffer from the format, width and height set here, and
        // expects a frame that holds none yet.
        Av().frameUnref(d.rgba.get());
        d.rgba->format = AV_PIX_FMT_RGBA;
        d.rgba->width = w;
        d.rgba->height = h;
        if (Av().frameGetBuffer(d.rgba.get(), 0) < 0) {
            // Also clears the stored size, so the next copy tries to allocate again instead of
            // taking the frame as ready.
            Av().frameUnref(d.rgba.get());
            return false;
        }
    }
    if (Av().swsScale(d.scaler.get(), frame.data, frame.linesize, 0, h, d.rgba->data, d.rgba->linesize) != h)
        return false;
    out.width = w;
    out.height = h;
    out.channels = 4;
    // Widened before multiplying. Rows are copied one by one because the source rows can be
    // padded: 500 pixels need 2000 bytes, while linesize may be 2048.
    const std::size_t row = static_cast<std::size_t>(w) * 4;
    out.pixels.resize(row * static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y)
        std::memcpy(&out.pixels[row * static_cast<std::size_t>(y)], d.rgba->data[0] + y * d.rgba->linesize[0],
                    row);
    return true;
}

// The decoded count and the current picture survive, so CopyFrame still works before the next
// DecodeNext.
bool FfmpegVideoDecoder::Rewind(std::string* error) {
    Decoding& d = *impl_;
    AVStream* st = d.format->streams[d.stream];
    std::int64_t start = st->start_time == AV_NOPTS_VALUE ? 0 : st->start_time;
    // The backward flag lands on a key frame at or before the start, from which decoding can
    // begin. On failure nothing here has been reset yet.
    int r = Av().seekFrame(d.format.get(), d.stream, start, AVSEEK_FLAG_BACKWARD);
    if (r < 0) {
        if (error) *error = d.path + ": cannot go back to the start (" + ErrorText(r) + ")";
        return false;
    }
    // Drops pictures from before the seek and takes the decoder out of its drained state; without
    // it, a rewind after the end would only give End again.
    Av().codecFlushBuffers(d.codec.get());
    d.draining = false;
    // The seek will bring the first picture again, so the one probed by Open must not be handed
    // out as well.
    d.firstPending = false;
    d.anyFrame = false;
    d.firstStamp = AV_NOPTS_VALUE;
    d.lastSeconds = 0;
    return true;
}

}  // namespace

std::unique_ptr<VideoDecoder> FfmpegVideoSource::Open(const std::string& path, std::string* error) {
    auto fail = [&](const std::string& why) -> std::unique_ptr<VideoDecoder> {
        if (error) *error = path + ": " + why;
        return nullptr;
    };
    if (path.empty()) return fail("no file given");
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return fail("no such file");
    if (std::string missing; !video_internal::Ffmpeg(&missing))
        return fail("video cannot be decoded here: " + missing);

    auto impl = std::make_unique<Decoding>();
    impl->path = path;
    if (!impl->packet || !impl->decoded || !impl->current || !impl->rgba) return fail("out of memory");

    // Plain files in the containers our clips come in; nothing that could reach out to other files
    // or the network on the file's say-so.
    AVDictionary* options = nullptr;
    Av().dictSet(&options, "protocol_whitelist", "file", 0);
    Av().dictSet(&options, "format_whitelist", "mov,mp4,matroska,webm", 0);
    AVFormatContext* rawFormat = nullptr;
    // The explicit "file:" keeps a colon in the path from being read as the name of another
    // protocol.
    int r = Av().formatOpenInput(&rawFormat, ("file:" + path).c_str(), nullptr, &options);
    Av().dictFree(&options);
    if (r < 0) return fail("not a video file that can be read (" + ErrorText(r) + ")");
    // Taken over only now, because a failed open frees the context itself. From here each early
    // return closes it.
    impl->format.reset(rawFormat);
    if ((r = Av().formatFindStreamInfo(rawFormat, nullptr)) < 0)
        return fail("cannot read the stream information (" + ErrorText(r) + ")");

    const AVCodec* decoder = nullptr;
    int stream = Av().findBestStream(rawFormat, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
    if (stream < 0) return fail("has no video stream that can be decoded");
    AVStream* st = rawFormat->streams[stream];
    if (!SizeAllowed(st->codecpar->width, st->codecpar->height))
        return fail("picture of " + SizeText(st->codecpar->width, st->codecpar->height) +
                    " is out of range (1 to " + std::to_string(VideoDecoder::MAX_DIMENSION) + " each way)");
    // The time base turns stamps into seconds; a zero denominator would make the times infinite or
    // NaN.
    if (st->time_base.num <= 0 || st->time_base.den <= 0) return fail("the video stream has no time base");
    // Lets the demuxer skip packets that Next would throw away anyway.
    for (unsigned i = 0; i < rawFormat->nb_streams; ++i)
        if (static_cast<int>(i) != stream) rawFormat->streams[i]->discard = AVDISCARD_ALL;
    impl->stream = stream;
    impl->timeBase = av_q2d(st->time_base);
    double fps = av_q2d(Av().guessFrameRate(rawFormat, st, nullptr));
    // An unknown rate comes back as 0/1 and falls back to 25 fps, 0.04 s a picture; 30000/1001 is
    // accepted and gives about 0.0334 s.
    impl->frameDuration = 1.0 / (std::isfinite(fps) && fps >= 1 && fps <= 240 ? fps : DEFAULT_FRAME_RATE);

    impl->codec.reset(Av().codecAllocContext(decoder));
    if (!impl->codec) return fail("out of memory");
    if ((r = Av().codecParametersToContext(impl->codec.get(), st->codecpar)) < 0)
        return fail("bad codec parameters (" + ErrorText(r) + ")");
    impl->codec->thread_count = 1;  // one picture at a time, on the caller's thread
    if ((r = Av().codecOpen(impl->codec.get(), decoder, nullptr)) < 0)
        return fail("cannot start the " + std::string(decoder->name) + " decoder (" + ErrorText(r) + ")");

    // A file is only accepted once a picture has come out of it.
    std::string why;
    // No time is asked for here: it stays in lastSeconds, where the first DecodeNext finds it.
    Status first = impl->Next(nullptr, &why);
    if (first != Status::Frame)
        return fail("no picture could be decoded" + (why.empty() ? std::string() : " (" + why + ")"));
    // Set only after the probe, since Next would otherwise report a picture that does not exist
    // yet.
    impl->firstPending = true;
    return std::make_unique<FfmpegVideoDecoder>(std::move(impl));
}

}  // namespace engine
