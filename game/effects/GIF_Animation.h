// A flip-book on a user-interface image: every `pipe` seconds of game time it shows the next of
// `All_Img` (sprite names), round and round, while its object is enabled. It resumes where it left
// off when enabled again and stands still while the game is paused.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/core/Routine.h"

namespace trailtown {

class GIF_Animation : public engine::Component {
public:
    // Tunables.
    std::vector<std::string> All_Img;
    float pipe = 2;

    // State: the picture shown next.
    int index = 0;

    // Starts the flip-book on the object's image (none: a warning, nothing runs).
    void OnEnable() override;
    // Stops it where it is.
    void OnDisable() override;

    static void Reflect(engine::Reflector<GIF_Animation>& r);

private:
    engine::Routine Animate();
    void ShowNext();
    engine::RoutineHandle running_;
};

}  // namespace trailtown
