// The cross-promotion control: a clickable panel that loops the trailer of one of the publisher's
// other games and opens its store page when tapped. At creation it drops the entries that promote
// this very game or lack a store link or a video (a warning each), sorts the rest heaviest first,
// and removes itself, with an error, when none is left. Each time it is shown (enabled, or the
// application regains focus) it draws a new entry at random, weighted by the entries' weights.
// Main thread.
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
template <class T>
class Reflector;
class VideoPlayer;
}  // namespace engine

namespace Brisko {

class CPVideoList;

class CPButton : public engine::Component {
public:
    engine::Ref<engine::VideoPlayer> _vp;     // empty: the VideoPlayer on this object
    std::shared_ptr<CPVideoList> _videoList;  // set by code; empty: the resource "VideoList"
    int _mediaIndex = 0;

    // Picks an entry (weighted) and plays its trailer.
    void ShuffleVideo();
    void StopPlayback();
    // Opens the Android store link of the entry on screen.
    void LinkToStore();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationFocus(bool focused) override;

    static void Reflect(engine::Reflector<CPButton>& r);

private:
    void FilterList();
    void SortList();
    bool HasEntry(int index) const;
};

}  // namespace Brisko
