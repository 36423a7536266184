/*
 * Keeps one process-wide source in a function-local static, built on first use; OpenVideo only
 * forwards to it, so installing has to come before opening, and a later install affects only the
 * opens after it.
 */
#include "engine/video/VideoSource.h"

#include <utility>

#include "engine/video/VideoDecoder.h"

namespace engine {
namespace {

std::shared_ptr<VideoSource>& Installed() {
    static std::shared_ptr<VideoSource> source;
    return source;
}

}  // namespace

void InstallVideoSource(std::shared_ptr<VideoSource> source) {
    Installed() = std::move(source);
}

std::shared_ptr<VideoSource> InstalledVideoSource() {
    return Installed();
}

std::unique_ptr<VideoDecoder> OpenVideo(const std::string& path, std::string* error) {
    if (!Installed()) {
        if (error) *error = path + ": no video source installed";
        return nullptr;
    }
    return Installed()->Open(path, error);
}

}  // namespace engine
