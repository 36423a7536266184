// The figure's animation controller: named float and bool parameters, and the walk they drive (a
// bob at the run speed). Stands in until the engine has animation controllers of its own.
#pragma once

#include <map>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

namespace trailtown {

class FigureAnimator : public engine::Component {
public:
    // Tunables.
    float bobHeight = 0.05f;  // world units at the top of a step
    float stepsPerSpeed = 0.6f;

    // The parameters; an unset one reads 0 or false.
    void SetFloat(const std::string& name, float value) { floats_[name] = value; }
    void SetBool(const std::string& name, bool value) { bools_[name] = value; }
    float GetFloat(const std::string& name) const;
    bool GetBool(const std::string& name) const;

    // Notes the figure's resting place.
    void Start() override;
    // Bobs the figure while "RunSpeed" is above 0 and it is not "IsSitting".
    void Update() override;

    static void Reflect(engine::Reflector<FigureAnimator>& r) {
        r.Field("bobHeight", &FigureAnimator::bobHeight)
            .Field("stepsPerSpeed", &FigureAnimator::stepsPerSpeed);
    }

private:
    std::map<std::string, float> floats_;
    std::map<std::string, bool> bools_;
    engine::Vector3 rest_;
    float phase_ = 0;
};

}  // namespace trailtown
