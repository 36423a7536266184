/*
 * Binds the FFmpeg functions by name at run time and hands out one shared table of pointers to
 * them. The library names follow from the headers' major versions, LoadFfmpeg fills a table from
 * those names, and Ffmpeg does both once and remembers the outcome. A table is given out complete
 * or not at all, so its users need no null check on single functions.
 */
#include "engine/video/ffmpeg/FfmpegLibrary.h"

#include "engine/core/SharedLibrary.h"

namespace engine::video_internal {

// The major version belongs in the name because the decoder reads fields of FFmpeg's structs
// directly, at the offsets of the compiled-in headers; a library of another major version may lay
// them out differently. Base "libswscale" with major 6 gives "libswscale.so.6".
FfmpegLibraries CompiledFfmpegLibraries() {
    auto soname = [](const char* base, int major) {
        return std::string(base) + ".so." + std::to_string(major);
    };
    return {soname("libavutil", LIBAVUTIL_VERSION_MAJOR), soname("libavcodec", LIBAVCODEC_VERSION_MAJOR),
            soname("libavformat", LIBAVFORMAT_VERSION_MAJOR), soname("libswscale", LIBSWSCALE_VERSION_MAJOR)};
}

std::unique_ptr<FfmpegApi> LoadFfmpeg(const FfmpegLibraries& libraries, std::string* error) {
    auto api = std::make_unique<FfmpegApi>();
    SymbolBinder bind;
    bind.Library(libraries.avutil)
        .Bind(api->logSetLevel, TRAILTOWN_LIBRARY_FUNCTION(av_log_set_level))
        .Bind(api->errorString, TRAILTOWN_LIBRARY_FUNCTION(av_strerror))
        .Bind(api->dictSet, TRAILTOWN_LIBRARY_FUNCTION(av_dict_set))
        .Bind(api->dictFree, TRAILTOWN_LIBRARY_FUNCTION(av_dict_free))
        .Bind(api->frameAlloc, TRAILTOWN_LIBRARY_FUNCTION(av_frame_alloc))
        .Bind(api->frameFree, TRAILTOWN_LIBRARY_FUNCTION(av_frame_free))
        .Bind(api->frameUnref, TRAILTOWN_LIBRARY_FUNCTION(av_frame_unref))
        .Bind(api->frameMoveRef, TRAILTOWN_LIBRARY_FUNCTION(av_frame_move_ref))
        .Bind(api->frameGetBuffer, TRAILTOWN_LIBRARY_FUNCTION(av_frame_get_buffer))
        .Bind(api->pixFmtDescGet, TRAILTOWN_LIBRARY_FUNCTION(av_pix_fmt_desc_get));
    bind.Library(libraries.avcodec)
        .Bind(api->packetAlloc, TRAILTOWN_LIBRARY_FUNCTION(av_packet_alloc))
        .Bind(api->packetFree, TRAILTOWN_LIBRARY_FUNCTION(av_packet_free))
        .Bind(api->packetUnref, TRAILTOWN_LIBRARY_FUNCTION(av_packet_unref))
        .Bind(api->codecAllocContext, TRAILTOWN_LIBRARY_FUNCTION(avcodec_alloc_context3))
        .Bind(api->codecFreeContext, TRAILTOWN_LIBRARY_FUNCTION(avcodec_free_context))
        .Bind(api->codecParametersToContext, TRAILTOWN_LIBRARY_FUNCTION(avcodec_parameters_to_context))
        .Bind(api->codecOpen, TRAILTOWN_LIBRARY_FUNCTION(avcodec_open2))
        .Bind(api->codecSendPacket, TRAILTOWN_LIBRARY_FUNCTION(avcodec_send_packet))
        .Bind(api->codecReceiveFrame, TRAILTOWN_LIBRARY_FUNCTION(avcodec_receive_frame))
        .Bind(api->codecFlushBuffers, TRAILTOWN_LIBRARY_FUNCTION(avcodec_flush_buffers));
    bind.Library(libraries.avformat)
        .Bind(api->formatOpenInput, TRAILTOWN_LIBRARY_FUNCTION(avformat_open_input))
        .Bind(api->formatCloseInput, TRAILTOWN_LIBRARY_FUNCTION(avformat_close_input))
        .Bind(api->formatFindStreamInfo, TRAILTOWN_LIBRARY_FUNCTION(avformat_find_stream_info))
        .Bind(api->findBestStream, TRAILTOWN_LIBRARY_FUNCTION(av_find_best_stream))
        .Bind(api->guessFrameRate, TRAILTOWN_LIBRARY_FUNCTION(av_guess_frame_rate))
        .Bind(api->readFrame, TRAILTOWN_LIBRARY_FUNCTION(av_read_frame))
        .Bind(api->seekFrame, TRAILTOWN_LIBRARY_FUNCTION(av_seek_frame));
    bind.Library(libraries.swscale)
        .Bind(api->swsGetCachedContext, TRAILTOWN_LIBRARY_FUNCTION(sws_getCachedContext))
        .Bind(api->swsFreeContext, TRAILTOWN_LIBRARY_FUNCTION(sws_freeContext))
        .Bind(api->swsIsSupportedInput, TRAILTOWN_LIBRARY_FUNCTION(sws_isSupportedInput))
        .Bind(api->swsScale, TRAILTOWN_LIBRARY_FUNCTION(sws_scale));
    // One check covers the four chains above: a single missing function rejects the table, and the
    // partly filled one is freed on return.
    if (!bind.Ok()) {
        if (error) *error = bind.Error();
        return nullptr;
    }
    return api;
}

const FfmpegApi* Ffmpeg(std::string* error) {
    // Keeps the failure text beside the table, so that later callers get the reason too, not just
    // the first.
    struct Loaded {
        std::unique_ptr<FfmpegApi> api;
        std::string error;
    };
    // Never destroyed: a decoder may still be closed during static teardown.
    static const Loaded* loaded = [] {
        // Runs on the first call only. A failure is kept as well: libraries that become available
        // later are not tried again until the program restarts.
        auto* result = new Loaded();
        result->api = LoadFfmpeg(CompiledFfmpegLibraries(), &result->error);
        // The library's own console chatter would repeat, less clearly, what our errors say.
        if (result->api) result->api->logSetLevel(AV_LOG_QUIET);
        return result;
    }();
    // `error` is written on failure only and may be null, as Av() in the decoder relies on.
    if (!loaded->api && error) *error = loaded->error;
    return loaded->api.get();
}

}  // namespace engine::video_internal
