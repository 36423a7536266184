#include "platform/mediation/standin/MediationPump.h"

namespace platform::mediation {

void MediationPump::FrameUpdate() {
    auto standIn = target.lock();
    engine::World* world = engine::World::Current();
    if (standIn && world) standIn->Advance(world->time.unscaledDeltaTime);
}

void PumpEveryFrame(engine::World& world, const std::shared_ptr<MediationStandIn>& standIn) {
    world.GetSystem<MediationPump>().target = standIn;
}

}  // namespace platform::mediation
