#include <utility>

#include "platform/haptics/HapticsDevice.h"

namespace platform::haptics {
namespace {

std::shared_ptr<HapticsDevice>& Slot() {
    static std::shared_ptr<HapticsDevice> device;
    return device;
}

}  // namespace

void InstallDevice(std::shared_ptr<HapticsDevice> device) {
    Slot() = std::move(device);
}

HapticsDevice* Installed() {
    return Slot().get();
}

}  // namespace platform::haptics
