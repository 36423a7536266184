/*
 * Awake prepares the video list by loading, filtering and sorting it, and the random draws that
 * follow work on what is left. ShuffleVideo stores its pick in _mediaIndex, which LinkToStore
 * reads back, so a tap opens the entry at the index drawn last. The list may be shared with other
 * controls, and filtering and sorting change it in place.
 */
#include "sdk/crosspromo/CPButton.h"

#include <cmath>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/video/VideoPlayer.h"
#include "platform/links/LinkOpener.h"
#include "sdk/core/HalcyraLogger.h"
#include "sdk/crosspromo/CPVideoList.h"

namespace Brisko {

void CPButton::Awake() {
    if (!_videoList) _videoList = CPVideoList::LoadResource(CPVideoList::DEFAULT_RESOURCE);
    if (!_vp) _vp = GetComponent<engine::VideoPlayer>();
    // Filtering comes first because the test for an empty list below must see only the entries
    // that survive it.
    FilterList();
    SortList();
    if (!_videoList || _videoList->count() == 0) {
        HalcyraLogger::Error("No CP video and url found!");
        engine::Destroy(gameObject);
        return;
    }
    if (auto* button = GetComponentInChildren<engine::ui::Button>())
        button->onClick.Add(this, &CPButton::LinkToStore);
}

void CPButton::FilterList() {
    if (!_videoList) return;
    const std::string& self = engine::Application::BundleIdentifier();
    auto& list = _videoList->list;
    // Walking from the end keeps the indexes still to visit valid when an entry is erased.
    for (std::size_t i = list.size(); i-- > 0;) {
        const VideoAndUrl& entry = list[i];
        std::optional<std::string> target = entry.bundleID();
        if (target && *target == self) {
            // entry refers into the vector, so its name is logged before the erase invalidates it.
            HalcyraLogger::Warn("Removing " + entry.name + " because it is targeting this game");
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        } else if (entry.androidUrl.empty() || !entry.videoClip) {
            HalcyraLogger::Warn("Removing " + entry.name + " because it does not contain store url or video");
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

void CPButton::SortList() {
    if (!_videoList) return;
    // a goes before b when ceil(b.weight - a.weight) is negative, i.e. a is heavier by 1 or more;
    // closer weights compare equal. That is not a strict weak order, which std::sort may not be
    // given, so an insertion sort (safe with any comparison) does it.
    auto before = [](const VideoAndUrl& a, const VideoAndUrl& b) {
        // Weights 3 and 2 give ceil(-1) = -1, so 3 goes first; 3 and 2.5 give ceil(-0.5) = -0,
        // which is not below zero, so the two keep their order.
        return std::ceil(b.weight - a.weight) < 0;
    };
    auto& list = _videoList->list;
    for (std::size_t i = 1; i < list.size(); ++i) {
        VideoAndUrl moving = std::move(list[i]);
        std::size_t j = i;
        for (; j > 0 && before(moving, list[j - 1]); --j)
            list[j] = std::move(list[j - 1]);
        list[j] = std::move(moving);
    }
}

bool CPButton::HasEntry(int index) const {
    return _videoList && index >= 0 && static_cast<std::size_t>(index) < _videoList->count();
}

void CPButton::ShuffleVideo() {
    // A control that found nothing to promote is already on its way out.
    if (!_videoList || _videoList->count() == 0) return;
    const auto& list = _videoList->list;
    float total = 0;
    for (const VideoAndUrl& entry : list)
        total += entry.weight;
    // The draw walks down the weights: with 3, 1 and 1 the total is 5, and r = 3.5 fails 3.5 < 3,
    // becomes 0.5 and picks index 1. An entry of weight 0 is passed over.
    float r = engine::Random::Range(0.0f, total);
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (r < list[i].weight) {
            _mediaIndex = static_cast<int>(i);
            break;
        }
        r -= list[i].weight;
    }
    // When all weights are 0 the loop ends without a pick and the earlier index stays; this resets
    // it only if it no longer fits the list.
    if (!HasEntry(_mediaIndex)) _mediaIndex = 0;
    if (engine::VideoPlayer* player = _vp.Get()) {
        player->clip = list[static_cast<std::size_t>(_mediaIndex)].videoClip;
        player->Play();
    }
}

void CPButton::StopPlayback() {
    if (engine::VideoPlayer* player = _vp.Get()) player->Stop();
}

void CPButton::LinkToStore() {
    if (!HasEntry(_mediaIndex)) return;
    platform::links::OpenLink((*_videoList)[static_cast<std::size_t>(_mediaIndex)].androidUrl);
}

void CPButton::OnEnable() {
    ShuffleVideo();
}

void CPButton::OnDisable() {
    StopPlayback();
}

void CPButton::OnApplicationFocus(bool focused) {
    if (focused)
        ShuffleVideo();
    else
        StopPlayback();
}

void CPButton::Reflect(engine::Reflector<CPButton>& r) {
    r.Field("_vp", &CPButton::_vp);
}

}  // namespace Brisko
