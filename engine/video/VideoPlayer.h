// VideoPlayer: plays a VideoClip onto a texture shown by a RawImage (by default the one on the same
// object), looping by default. Pictures are decoded on the main thread in Update, as many as the
// clock has passed (a few at most per frame: a slow frame makes the video lag, never stall the game).
// The clock is real time, so a paused game (time scale 0) does not freeze a promotion. Play shows
// the first picture at once (or, from a source still getting it ready, as soon as it comes: the clock
// waits for it); Stop closes the file and keeps the last picture on screen. Clips are opened with the
// installed VideoSource. A clip that cannot be played logs an error, fires errorReceived and leaves the
// player stopped.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/render/Image.h"

namespace engine {

template <class T>
class Reflector;
class Texture;
class VideoClip;
class VideoDecoder;

namespace ui {
class RawImage;
}

class VideoPlayer : public Component {
public:
    // Pictures decoded per Update at most; beyond that the video's clock waits for the picture.
    static constexpr int MAX_PICTURES_PER_UPDATE = 8;

    VideoPlayer();
    ~VideoPlayer() override;

    std::shared_ptr<VideoClip> clip;  // set by code; not saved
    bool isLooping = true;
    bool playOnAwake = false;
    Ref<ui::RawImage> targetImage;  // empty: the RawImage on this object

    // The reason, "<path>: <what went wrong>".
    Event<const std::string&> errorReceived;

    // Starts `clip` from its beginning, or keeps going if that clip is already playing.
    void Play();
    void Stop();
    bool IsPlaying() const { return playing_; }
    // Seconds since Play, counting every loop.
    double PlaybackTime() const { return time_; }
    // Pictures put on the texture since this player was made.
    std::int64_t PicturesShown() const { return picturesShown_; }
    // The texture the pictures go to; null before the first one.
    std::shared_ptr<Texture> GetTexture() const { return texture_; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    static void Reflect(Reflector<VideoPlayer>& r);

private:
    bool Fail(const std::string& reason);
    // Decodes the next picture into pending_, looping at the end. False when playback ended.
    bool DecodeAhead();
    void Show();
    void Close();

    std::unique_ptr<VideoDecoder> decoder_;
    std::shared_ptr<VideoClip> openClip_;
    std::shared_ptr<Texture> texture_;
    Image frame_;
    bool playing_ = false;
    bool hasPending_ = false;
    double pendingTime_ = 0;  // on the playback clock
    double loopStart_ = 0;    // the playback clock at the start of the current loop
    double lastFrameTime_ = 0;
    double shownTime_ = 0;  // on the playback clock: the picture on screen
    double time_ = 0;
    std::int64_t picturesShown_ = 0;
};

void RegisterVideoTypes();

}  // namespace engine
