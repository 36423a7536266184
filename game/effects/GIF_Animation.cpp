#include "game/effects/GIF_Animation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"

namespace trailtown {

void GIF_Animation::Reflect(engine::Reflector<GIF_Animation>& r) {
    r.Field("All_Img", &GIF_Animation::All_Img)
        .Field("index", &GIF_Animation::index)
        .Field("pipe", &GIF_Animation::pipe);
}

void GIF_Animation::OnEnable() {
    if (All_Img.empty()) return;
    if (!GetComponent<engine::ui::Image>()) {
        engine::Log::Warning("GIF_Animation on '" + gameObject->name +
                             "' has no Image to show its pictures on");
        return;
    }
    running_ = StartCoroutine(Animate());
}

// Routines outlive a disabled component; without this a disable and enable would run two flip-books.
void GIF_Animation::OnDisable() {
    if (running_) StopCoroutine(running_);
    running_ = {};
}

engine::Routine GIF_Animation::Animate() {
    while (true) {
        co_await engine::WaitForSeconds{pipe};
        ShowNext();
    }
}

void GIF_Animation::ShowNext() {
    if (All_Img.empty()) return;
    // A stored index from the scene may be out of range: start over instead of reading past the end.
    if (index < 0 || index >= static_cast<int>(All_Img.size())) index = 0;
    if (auto* image = GetComponent<engine::ui::Image>())
        image->sprite = All_Img[static_cast<std::size_t>(index)];
    index = index + 1 < static_cast<int>(All_Img.size()) ? index + 1 : 0;
}

}  // namespace trailtown
