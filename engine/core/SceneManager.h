// Scene switching for game code: takes effect at the end of the current frame.
#pragma once

#include <string>

namespace engine {

class SceneManager {
public:
    static void LoadScene(const std::string& name);
    static std::string ActiveSceneName();
};

}  // namespace engine
