#include "sdk/ads/DevicePlatform.h"

#include "platform/android/AndroidBridge.h"

namespace Brisko {

Platform DevicePlatform() {
    return platform::android::AndroidBridge::GetDeviceManufacturer() == "Amazon" ? Platform::Amazon
                                                                                 : Platform::Android;
}

}  // namespace Brisko
