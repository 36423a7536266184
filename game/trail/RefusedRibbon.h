// What is left of a ribbon the board refused (forbidden ground, or a release short of a complete
// trail): the wiped mesh shown once more in red, fading out and then gone, so the player sees why it
// vanished. It counts real time, so the fade ends on schedule whatever the time scale.
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/math/Vector.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {
class MeshRenderer;
class Transform;
}  // namespace engine

namespace trailtown {

class RefusedRibbon : public engine::Component {
public:
    static constexpr float FADE_SECONDS = 0.3f;
    static constexpr engine::Color FLASH_COLOR = engine::Color::FromHex(0xE5281E, 1.0f);

    // A new object beside `at` showing `ribbon` in red on a copy of `look` (the trail's own material
    // is left alone, so a trail drawn during the fade looks as always). Null when there is nothing to
    // show.
    static RefusedRibbon* Show(const engine::Transform& at, std::shared_ptr<engine::Mesh> ribbon,
                               const engine::Material* look);

    // Fades the red by the frame's real time and removes the object once faded out.
    void Update() override;

    // 1 when shown, 0 when faded out.
    float Strength() const;
    // The red copy of the trail's material it is drawn with.
    const engine::Material* Look() const;

private:
    float elapsed_ = 0;
    engine::MeshRenderer* renderer_ = nullptr;
};

}  // namespace trailtown
