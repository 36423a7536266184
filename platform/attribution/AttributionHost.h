// The attribution SDK's host component: the scene object through which the SDK is present in the
// running game ("SingularSDKObject"). It carries no behaviour of its own in this stand-in.
#pragma once

#include <string_view>

#include "engine/core/Component.h"

namespace platform::attribution {

class AttributionHost final : public engine::Component {
public:
    static constexpr std::string_view OBJECT_NAME = "SingularSDKObject";
};

void RegisterAttributionComponents();

}  // namespace platform::attribution
