/*
 * Asks the Android bridge for the manufacturer on each call; without a bridge the short-circuit
 * makes the answer Android.
 */
#include "sdk/ads/DevicePlatform.h"

#include <memory>

#include "platform/android/AndroidBridge.h"
#include "sdk/core/VendorSdks.h"

namespace Brisko {

Platform DevicePlatform() {
    std::shared_ptr<platform::android::AndroidBridge> bridge = Vendors::Android();
    return bridge && bridge->DeviceManufacturer() == "Amazon" ? Platform::Amazon : Platform::Android;
}

}  // namespace Brisko
