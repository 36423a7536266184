#include "app/AutoPlayGlue.h"

#include "engine/core/Ref.h"
#include "platform/adoverlay/AdOverlay.h"

namespace trailtown {

std::unique_ptr<autoplay::AutoPlayer> MakeAutoPlayer(const Options& options,
                                                     platform::adoverlay::AdOverlay* ads) {
    autoplay::AutoPlayOptions o;
    o.mode = autoplay::AutoPlayMode::Play;
    o.firstLevel = options.firstLevel;
    o.lastLevel = options.lastLevel;
    // The daily is no level (number 0): the bot is done once it is back at a level.
    if (options.dailyDay) o.lastLevel = 0;
    auto bot = std::make_unique<autoplay::AutoPlayer>(o);
    engine::Ref<platform::adoverlay::AdOverlay> overlay = ads;
    // A full-screen ad is waited out and closed with its X, as a player would.
    bot->SetInterruption([overlay]() {
        autoplay::Interruption i;
        platform::adoverlay::AdOverlay* ad = overlay.Get();
        if (!ad || !ad->FullscreenFormat()) return i;
        i.blocking = true;
        if (ad->CloseVisible()) {
            engine::ui::UiRect close = ad->CloseScreenRect();
            if (!close.Empty()) i.tap = close.Center();
        }
        return i;
    });
    return bot;
}

}  // namespace trailtown
