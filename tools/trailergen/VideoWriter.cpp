/*
 * Turns RGBA pictures into an MP4 file by way of libswscale, the MPEG-4 encoder and the muxer.
 * Create sets up the whole chain and writes the header, Write converts and encodes one picture,
 * and Finish flushes the encoder and completes the file. Both of the latter use Drain to move
 * finished packets on. The FFmpeg objects belong to Impl, and one frame and one packet are reused
 * throughout.
 */
#include "tools/trailergen/VideoWriter.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/error.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include <utility>

namespace trailergen {
namespace {

std::string ErrorText(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    if (av_strerror(code, text, sizeof text) < 0) return "error " + std::to_string(code);
    return text;
}

}  // namespace

struct VideoWriter::Impl {
    std::string path;
    VideoSettings settings;
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    AVStream* stream = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    SwsContext* scaler = nullptr;
    std::int64_t next = 0;
    bool headerWritten = false;
    bool finished = false;

    // Also runs when Create gives up halfway, so some members may still be null; the FFmpeg free
    // calls used here accept that. The output must be closed before its format context goes, as
    // freeing the context does not close it. The stream belongs to the context and is freed with
    // it.
    ~Impl() {
        sws_freeContext(scaler);
        av_packet_free(&packet);
        av_frame_free(&frame);
        avcodec_free_context(&codec);
        if (format) {
            if (format->pb) avio_closep(&format->pb);
            avformat_free_context(format);
        }
    }

    // Hands every packet the encoder has ready to the file.
    bool Drain(std::string* error) {
        for (;;) {
            int r = avcodec_receive_packet(codec, packet);
            // Neither is a failure: EAGAIN means the encoder wants another picture first, EOF that
            // it has been flushed and is empty.
            if (r == AVERROR(EAGAIN) || r == AVERROR_EOF) return true;
            if (r < 0) {
                if (error) *error = path + ": encoding failed (" + ErrorText(r) + ")";
                return false;
            }
            // Without a duration the last picture falls outside the file's edit list and players drop it.
            if (packet->duration <= 0) packet->duration = 1;
            // The encoder counts in frames, but writing the header may have given the stream a
            // finer time base. With 1/12288, for example, frame 3 at 24 per second becomes 1536.
            // The duration above is set first because it is in frames too.
            av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
            packet->stream_index = stream->index;
            // Takes over the packet's data and leaves the packet blank, so the loop can reuse it
            // without an unref.
            r = av_interleaved_write_frame(format, packet);
            if (r < 0) {
                if (error) *error = path + ": cannot write (" + ErrorText(r) + ")";
                return false;
            }
        }
    }
};

VideoWriter::VideoWriter(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
VideoWriter::~VideoWriter() = default;

std::unique_ptr<VideoWriter> VideoWriter::Create(const std::string& path, const VideoSettings& settings,
                                                 std::string* error) {
    auto fail = [&](const std::string& why) -> std::unique_ptr<VideoWriter> {
        if (error) *error = path + ": " + why;
        return nullptr;
    };
    // YUV 4:2:0 stores colour at half the width and height, 160 x 90 for 320 x 180, so odd sizes
    // do not divide.
    if (settings.width <= 0 || settings.height <= 0 || settings.width % 2 || settings.height % 2)
        return fail("the picture size must be positive and even");
    if (settings.framesPerSecond <= 0 || settings.quality < 2 || settings.quality > 31)
        return fail("bad frame rate or quality");
    auto d = std::make_unique<Impl>();
    d->path = path;
    d->settings = settings;
    int r = avformat_alloc_output_context2(&d->format, nullptr, "mp4", path.c_str());
    if (r < 0 || !d->format) return fail("cannot make an MP4 file (" + ErrorText(r) + ")");
    // Keeps details such as the library's version out of the file, which would change its bytes.
    d->format->flags |= AVFMT_FLAG_BITEXACT;
    const AVCodec* encoder = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
    if (!encoder) return fail("this FFmpeg has no MPEG-4 encoder");
    d->stream = avformat_new_stream(d->format, nullptr);
    d->codec = avcodec_alloc_context3(encoder);
    d->frame = av_frame_alloc();
    d->packet = av_packet_alloc();
    if (!d->stream || !d->codec || !d->frame || !d->packet) return fail("out of memory");

    AVCodecContext* c = d->codec;
    c->width = settings.width;
    c->height = settings.height;
    c->time_base = AVRational{1, settings.framesPerSecond};
    c->framerate = AVRational{settings.framesPerSecond, 1};
    c->pix_fmt = AV_PIX_FMT_YUV420P;
    c->gop_size = settings.keyframeInterval;
    // Without B-frames, packets come out in the order the pictures went in.
    c->max_b_frames = 0;
    // A single thread keeps the result independent of the machine's number of cores.
    c->thread_count = 1;
    c->flags |= AV_CODEC_FLAG_QSCALE | AV_CODEC_FLAG_BITEXACT;
    // With QSCALE the encoder expects lambda units rather than the plain quantiser: 8 becomes 8 *
    // 118 = 944.
    c->global_quality = FF_QP2LAMBDA * settings.quality;
    // MP4 keeps the codec's headers once in the container, not in the stream. The encoder has to
    // know this before it is opened.
    if (d->format->oformat->flags & AVFMT_GLOBALHEADER) c->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if ((r = avcodec_open2(c, encoder, nullptr)) < 0)
        return fail("cannot start the encoder (" + ErrorText(r) + ")");
    // Must follow avcodec_open2, which produces the header data copied here.
    if ((r = avcodec_parameters_from_context(d->stream->codecpar, c)) < 0)
        return fail("bad stream parameters (" + ErrorText(r) + ")");
    // A wish only: avformat_write_header may pick another time base, which is why Drain rescales.
    d->stream->time_base = c->time_base;

    d->frame->format = c->pix_fmt;
    d->frame->width = c->width;
    d->frame->height = c->height;
    // Allocates from the format and size set just above, so those must come first.
    if ((r = av_frame_get_buffer(d->frame, 0)) < 0) return fail("out of memory (" + ErrorText(r) + ")");
    // Both sizes are the same, so this changes the pixel format and does not scale.
    d->scaler = sws_getContext(c->width, c->height, AV_PIX_FMT_RGBA, c->width, c->height, c->pix_fmt,
                               SWS_BICUBIC | SWS_ACCURATE_RND | SWS_BITEXACT, nullptr, nullptr, nullptr);
    if (!d->scaler) return fail("cannot convert RGBA pictures for the encoder");

    if ((r = avio_open(&d->format->pb, path.c_str(), AVIO_FLAG_WRITE)) < 0)
        return fail("cannot open for writing (" + ErrorText(r) + ")");
    if ((r = avformat_write_header(d->format, nullptr)) < 0)
        return fail("cannot write the header (" + ErrorText(r) + ")");
    d->headerWritten = true;
    // The constructor is private, so make_unique could not call it.
    return std::unique_ptr<VideoWriter>(new VideoWriter(std::move(d)));
}

bool VideoWriter::Write(const engine::Image& rgba, std::string* error) {
    Impl& d = *impl_;
    if (d.finished) {
        if (error) *error = d.path + ": already finished";
        return false;
    }
    if (rgba.width != d.settings.width || rgba.height != d.settings.height || rgba.channels != 4) {
        if (error) *error = d.path + ": pictures must be RGBA of the configured size";
        return false;
    }
    // The encoder may still hold a reference to the previous picture's buffers. This gives the
    // frame its own copy in that case, so that the new picture does not overwrite them.
    int r = av_frame_make_writable(d.frame);
    if (r < 0) {
        if (error) *error = d.path + ": out of memory (" + ErrorText(r) + ")";
        return false;
    }
    const std::uint8_t* src[1] = {rgba.pixels.data()};
    // Rows are taken to be packed without padding: 1280 bytes for a width of 320.
    const int stride[1] = {rgba.width * 4};
    sws_scale(d.scaler, src, stride, 0, rgba.height, d.frame->data, d.frame->linesize);
    // Time stamps count frames in units of the codec's time base, so at 24 per second number 24 is
    // shown at 1 s.
    d.frame->pts = d.next++;
    d.frame->quality = d.codec->global_quality;  // the encoder takes the quantiser from each picture
    if ((r = avcodec_send_frame(d.codec, d.frame)) < 0) {
        if (error) *error = d.path + ": encoding failed (" + ErrorText(r) + ")";
        return false;
    }
    return d.Drain(error);
}

bool VideoWriter::Finish(std::string* error) {
    Impl& d = *impl_;
    if (d.finished) return true;
    // Set before the flush, so that Write refuses pictures even if something below fails.
    d.finished = true;
    // A null frame tells the encoder that no more pictures come; Drain then runs until EOF.
    avcodec_send_frame(d.codec, nullptr);
    if (!d.Drain(error)) return false;
    // Writes the index that players need, so it has to come after the last packet.
    int r = av_write_trailer(d.format);
    if (r < 0) {
        if (error) *error = d.path + ": cannot finish the file (" + ErrorText(r) + ")";
        return false;
    }
    // Closing flushes buffered bytes, so it can still fail and is checked. It also clears the
    // pointer, which keeps the destructor from closing it again.
    if ((r = avio_closep(&d.format->pb)) < 0) {
        if (error) *error = d.path + ": cannot close (" + ErrorText(r) + ")";
        return false;
    }
    return true;
}

}  // namespace trailergen
