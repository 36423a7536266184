// The splash scene's controller: the publisher's logo and, when the settings name a company logo,
// that logo beside it with a cross between the two; without one (or with one that is not there) the
// publisher's logo stands alone, moved to the middle. TransferToGameScene then opens the game scene
// named in the settings; the splash scene calls it through its own binding (SplashSequence).
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
template <class T>
class Reflector;
namespace ui {
class Image;
}
}  // namespace engine

namespace Brisko {

class HalcyraSettings;

class SplashScreen : public engine::Component {
public:
    std::shared_ptr<HalcyraSettings> _settings;  // set by code; empty: HalcyraSettings::Instance()
    engine::Ref<engine::ui::Image> _briskoLogoImage;
    engine::Ref<engine::ui::Image> _crossImage;
    engine::Ref<engine::ui::Image> _companyLogoImage;

    // Loads the settings' gameSceneName in place of the splash scene (at the end of the frame).
    void TransferToGameScene();

    void Awake() override;

    static void Reflect(engine::Reflector<SplashScreen>& r);

private:
    std::shared_ptr<HalcyraSettings> Settings() const;
};

}  // namespace Brisko
