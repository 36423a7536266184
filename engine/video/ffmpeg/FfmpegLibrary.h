// The FFmpeg functions the decoder calls, taken from the libraries when the first video opens: linked,
// libavcodec alone loads some eighty codec libraries before the program's first line. Internal to
// engine_video_ffmpeg.
#pragma once

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/error.h>
#include <libavutil/log.h>
#include <libavutil/pixdesc.h>
#include <libswscale/swscale.h>
}

#include <memory>
#include <string>

namespace engine::video_internal {

struct FfmpegApi {
    // libavutil
    decltype(&av_log_set_level) logSetLevel = nullptr;
    decltype(&av_strerror) errorString = nullptr;
    decltype(&av_dict_set) dictSet = nullptr;
    decltype(&av_dict_free) dictFree = nullptr;
    decltype(&av_frame_alloc) frameAlloc = nullptr;
    decltype(&av_frame_free) frameFree = nullptr;
    decltype(&av_frame_unref) frameUnref = nullptr;
    decltype(&av_frame_move_ref) frameMoveRef = nullptr;
    decltype(&av_frame_get_buffer) frameGetBuffer = nullptr;
    decltype(&av_pix_fmt_desc_get) pixFmtDescGet = nullptr;
    // libavcodec
    decltype(&av_packet_alloc) packetAlloc = nullptr;
    decltype(&av_packet_free) packetFree = nullptr;
    decltype(&av_packet_unref) packetUnref = nullptr;
    decltype(&avcodec_alloc_context3) codecAllocContext = nullptr;
    decltype(&avcodec_free_context) codecFreeContext = nullptr;
    decltype(&avcodec_parameters_to_context) codecParametersToContext = nullptr;
    decltype(&avcodec_open2) codecOpen = nullptr;
    decltype(&avcodec_send_packet) codecSendPacket = nullptr;
    decltype(&avcodec_receive_frame) codecReceiveFrame = nullptr;
    decltype(&avcodec_flush_buffers) codecFlushBuffers = nullptr;
    // libavformat
    decltype(&avformat_open_input) formatOpenInput = nullptr;
    decltype(&avformat_close_input) formatCloseInput = nullptr;
    decltype(&avformat_find_stream_info) formatFindStreamInfo = nullptr;
    decltype(&av_find_best_stream) findBestStream = nullptr;
    decltype(&av_guess_frame_rate) guessFrameRate = nullptr;
    decltype(&av_read_frame) readFrame = nullptr;
    decltype(&av_seek_frame) seekFrame = nullptr;
    // libswscale
    decltype(&sws_getCachedContext) swsGetCachedContext = nullptr;
    decltype(&sws_freeContext) swsFreeContext = nullptr;
    decltype(&sws_isSupportedInput) swsIsSupportedInput = nullptr;
    decltype(&sws_scale) swsScale = nullptr;
};

// The sonames of the FFmpeg the program was compiled against ("libavcodec.so.59", ...).
struct FfmpegLibraries {
    std::string avutil, avcodec, avformat, swscale;
};
FfmpegLibraries CompiledFfmpegLibraries();

// Opens the libraries and fills a table; null with *error naming the library or the missing function.
// Each call loads afresh: Ffmpeg() is the one the decoder uses.
std::unique_ptr<FfmpegApi> LoadFfmpeg(const FfmpegLibraries& libraries, std::string* error);

// The compiled-against libraries, loaded on the first call (thread-safe) and kept until exit; later calls
// give the same table or the same failure.
const FfmpegApi* Ffmpeg(std::string* error);

}  // namespace engine::video_internal
