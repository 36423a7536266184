/*
 * Spins a transform and logs clicks and pointer activity. Start subscribes the click handler when
 * a button is set; Update then polls the pointer each frame and remembers where it was last held,
 * so that a resting pointer is not logged over and over.
 */
#include "app/demo/DemoController.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/text/Format.h"

namespace trailtown {

using engine::Format;
using engine::Input;

void DemoController::Start() {
    if (button) button->onClick.Add(this, &DemoController::OnButton);
}

void DemoController::OnButton() {
    ++clicks_;
    engine::Log::Info(Format("Demo button clicked {0}", clicks_));
}

void DemoController::Update() {
    // The frame time makes the speed a rate per second: 45 over a frame of 0.02 s turns by 0.9,
    // about the world's Y axis.
    if (spinner) spinner->Rotate({0, spinSpeed * engine::Time::DeltaTime(), 0}, engine::Space::World);
    engine::Vector3 p = Input::MousePosition();
    if (Input::GetMouseButtonDown(0)) engine::Log::Info(Format("Pointer down at {0},{1}", p.x, p.y));
    if (Input::GetMouseButton(0) && !Input::GetMouseButtonDown(0) && !(p == lastHeld_))
        engine::Log::Info(Format("Pointer held at {0},{1}", p.x, p.y));
    // Also set on the frame of the press, so holding still afterwards logs nothing more.
    if (Input::GetMouseButton(0)) lastHeld_ = p;
    if (Input::GetMouseButtonUp(0)) engine::Log::Info(Format("Pointer up at {0},{1}", p.x, p.y));
}

}  // namespace trailtown
