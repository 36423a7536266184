// The mediation SDK's ad description as one log text.
#pragma once

#include <string>

#include "platform/mediation/MediationTypes.h"

namespace Brisko {

std::string AdInfoText(const platform::mediation::AdInfo& adInfo);

}  // namespace Brisko
