// Steps a simulated MediationStandIn once a frame on the World's real-time clock, so the simulated
// network's answers arrive on the main thread.
#pragma once

#include <memory>

#include "engine/core/World.h"
#include "platform/mediation/standin/MediationStandIn.h"

namespace platform::mediation {

class MediationPump final : public engine::EngineSystem {
public:
    void FrameUpdate() override;
    std::weak_ptr<MediationStandIn> target;
};

// Installs the pump in `world` for `standIn` (replacing an earlier target).
void PumpEveryFrame(engine::World& world, const std::shared_ptr<MediationStandIn>& standIn);

}  // namespace platform::mediation
