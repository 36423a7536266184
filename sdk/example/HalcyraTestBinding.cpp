/*
 * Awake checks the button, the operation's name and the target in that order, and adds the click
 * listener only if all three are there. A click then runs the named operation on the target.
 */
#include "sdk/example/HalcyraTestBinding.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Button.h"
#include "sdk/example/HalcyraTestScript.h"

namespace Brisko {

void HalcyraTestBinding::Awake() {
    std::string where = "HalcyraTestBinding on '" + gameObject->name + "': ";
    auto* button = GetComponent<engine::ui::Button>();
    if (!button) {
        engine::Log::Error(where + "no Button on the object");
        return;
    }
    if (!HalcyraTestScript::HasOperation(operation)) {
        engine::Log::Error(where + "no operation '" + operation + "'");
        return;
    }
    if (!target) {
        engine::Log::Error(where + "no target");
        return;
    }
    button->onClick.Add(this, &HalcyraTestBinding::OnClick);
    bound_ = true;
}

void HalcyraTestBinding::OnClick() {
    // Asked for again on each click, as the target may be gone by then.
    if (HalcyraTestScript* script = target.Get()) script->Invoke(operation, stageNum);
}

// These names are the keys of the stored fields.
void HalcyraTestBinding::Reflect(engine::Reflector<HalcyraTestBinding>& r) {
    r.Field("target", &HalcyraTestBinding::target)
        .Field("operation", &HalcyraTestBinding::operation)
        .Field("stageNum", &HalcyraTestBinding::stageNum);
}

}  // namespace Brisko
