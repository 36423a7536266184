// The splash scene's timing: fades the logos in, holds them, fades them out and then calls
// SplashScreen::TransferToGameScene. Real time, so a time scale left at 0 cannot hold the game up.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
template <class T>
class Reflector;
namespace ui {
class CanvasGroup;
}
}  // namespace engine

namespace Brisko {

class SplashScreen;

class SplashSequence : public engine::Component {
public:
    engine::Ref<SplashScreen> splash;
    engine::Ref<engine::ui::CanvasGroup> logos;  // faded in and out; may be empty
    float fadeInSeconds = 0.25f;
    float holdSeconds = 1.25f;
    float fadeOutSeconds = 0.25f;

    void Start() override;

    static void Reflect(engine::Reflector<SplashSequence>& r);

private:
    engine::Routine Run();
};

}  // namespace Brisko
