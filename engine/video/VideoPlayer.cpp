/*
 * Plays a clip by holding one decoded picture ahead of a clock. DecodeAhead fetches the next
 * picture and its due time, Update advances the clock and calls Show for each picture that has
 * come due, and Show uploads it to the texture and the target image. Stop, a clip's end and any
 * failure all go through Close, after which decoder_ is null, so playing_ must be checked before
 * decoding.
 */
#include "engine/video/VideoPlayer.h"

#include <algorithm>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/render/Texture.h"
#include "engine/ui/RawImage.h"
#include "engine/video/VideoClip.h"
#include "engine/video/VideoDecoder.h"
#include "engine/video/VideoSource.h"

namespace engine {
namespace {

// A long hitch (a scene load, a debugger stop) must not make the video race to catch up.
constexpr float MAX_CLOCK_STEP = 0.25f;

TextureSettings VideoTextureSettings() {
    TextureSettings s;
    s.filter = FilterMode::Bilinear;
    s.wrap = WrapMode::Clamp;
    s.mipmaps = false;
    return s;
}

}  // namespace

VideoPlayer::VideoPlayer() = default;
VideoPlayer::~VideoPlayer() = default;

void VideoPlayer::Awake() {
    if (!targetImage) targetImage = GetComponent<ui::RawImage>();
}

void VideoPlayer::Start() {
    // Play may already have been called by other code before Start.
    if (playOnAwake && !playing_) Play();
}

void VideoPlayer::Play() {
    if (!clip) {
        Fail("no clip to play on '" + gameObject->name + "'");
        return;
    }
    // Compares the clip object, not its path; after Stop, the same clip opens anew.
    if (playing_ && openClip_ == clip) return;
    Close();
    std::string error;
    decoder_ = OpenVideo(clip->Path(), &error);
    if (!decoder_) {
        Fail(error);
        return;
    }
    openClip_ = clip;
    playing_ = true;
    time_ = 0;
    loopStart_ = 0;
    lastFrameTime_ = 0;
    shownTime_ = -decoder_->FrameDuration();  // until the first picture comes, the clock stays at 0
    if (DecodeAhead()) Show();
}

void VideoPlayer::Stop() {
    playing_ = false;
    time_ = 0;
    Close();
}

void VideoPlayer::Update() {
    if (!playing_) return;
    // A 2 s hitch moves the clock by 0.25 s only.
    time_ += std::min(Time::UnscaledDeltaTime(), MAX_CLOCK_STEP);
    for (int n = 0; n < MAX_PICTURES_PER_UPDATE; ++n) {
        if (!hasPending_ && !DecodeAhead()) return;
        // The picture stays pending and is tried again in the next Update.
        if (pendingTime_ > time_) return;
        Show();
        // Show can fail and close the decoder, which the next round would need.
        if (!playing_) return;
    }
    // Still behind after the most we decode in one frame: the clock waits for the video.
    if (!hasPending_ && !DecodeAhead()) return;
    // If the clock stands at 5.0 and the next picture is due at 4.6, the clock goes back to 4.6.
    time_ = std::min(time_, pendingTime_);
}

void VideoPlayer::OnDestroy() {
    Close();
}

bool VideoPlayer::DecodeAhead() {
    std::string error;
    // The second attempt is for the picture after a rewind.
    for (int attempt = 0; attempt < 2; ++attempt) {
        double t = 0;
        VideoDecoder::Status status = decoder_->DecodeNext(&t, &error);
        if (status == VideoDecoder::Status::Frame) {
            pendingTime_ = loopStart_ + t;
            lastFrameTime_ = t;
            hasPending_ = true;
            return true;
        }
        if (status == VideoDecoder::Status::Error) return Fail(error);
        if (status == VideoDecoder::Status::Pending) {
            // The clock waits for the picture, as when decoding falls behind.
            time_ = std::min(time_, shownTime_ + decoder_->FrameDuration());
            return false;
        }
        if (!isLooping) {
            playing_ = false;
            Close();
            return false;
        }
        // A file that gives nothing after going back would loop forever without a picture.
        if (attempt == 1) return Fail(openClip_->Path() + ": no picture after going back to the start");
        // The last picture keeps its full duration: with the last at 3.96 and 0.04 s per picture,
        // a first loop puts the next one's start at 4.0.
        loopStart_ += lastFrameTime_ + decoder_->FrameDuration();
        if (!decoder_->Rewind(&error)) return Fail(error);
    }
    return false;
}

void VideoPlayer::Show() {
    hasPending_ = false;
    shownTime_ = pendingTime_;
    if (!decoder_->CopyFrame(frame_)) {
        Fail(openClip_->Path() + ": a picture could not be converted for display");
        return;
    }
    if (!texture_) {
        texture_ = Texture::FromImage(std::move(frame_), VideoTextureSettings());
    } else {
        // Keeps the same texture object, so holders of GetTexture's result see the new picture.
        texture_->SetImage(std::move(frame_));
    }
    ++picturesShown_;
    // Looked up for each picture, so a target changed during play takes effect with the next one.
    if (ui::RawImage* image = targetImage.Get()) image->texture = texture_;
}

// Always returns false so that callers can return it directly. The player is stopped and closed
// before the event fires, so listeners see it in that state.
bool VideoPlayer::Fail(const std::string& reason) {
    playing_ = false;
    Close();
    Log::Error("VideoPlayer: " + reason);
    errorReceived.Invoke(reason);
    return false;
}

// Leaves texture_ alone, which keeps the last picture on screen; a pending picture is dropped
// because its decoder is gone.
void VideoPlayer::Close() {
    decoder_.reset();
    openClip_.reset();
    hasPending_ = false;
}

void VideoPlayer::Reflect(Reflector<VideoPlayer>& r) {
    r.Field("isLooping", &VideoPlayer::isLooping)
        .Field("playOnAwake", &VideoPlayer::playOnAwake)
        .Field("targetImage", &VideoPlayer::targetImage);
}

void RegisterVideoTypes() {
    Registry::RegisterComponent<VideoPlayer>("VideoPlayer");
}

}  // namespace engine
