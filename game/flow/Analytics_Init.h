// The game's analytics glue: progression events "Level_<n>" for start, complete and fail. The
// analytics SDK itself lives in the platform layer; it plugs in through `sdk`.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

namespace trailtown {

enum class ProgressionStatus { Start, Complete, Fail };

struct AnalyticsSdk {
    std::function<bool()> isInitialized;
    std::function<void(ProgressionStatus, const std::string&)> progressionEvent;
};

class Analytics_Init : public engine::Component {
public:
    static inline engine::Ref<Analytics_Init> Instance;
    static inline AnalyticsSdk sdk;

    void Awake() override;

    void GA_SentLevelStartData(int lvl);
    void GA_SentLevelCompleteData(int lvl);
    void GA_SentLevelFailData(int lvl);

    static void Reflect(engine::Reflector<Analytics_Init>&) {}

private:
    static void Send(ProgressionStatus status, const std::string& name);
};

}  // namespace trailtown
