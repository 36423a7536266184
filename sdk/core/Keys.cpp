/*
 * Fills the key constants from build macros, so a changed key takes effect only after this code is
 * recompiled.
 */
#include "sdk/core/Keys.h"

#include "sdk/core/BuildSettings.h"

namespace Brisko {

const std::string_view Keys::HALCYRA_MAX_KEY = BRISKO_BUILD_HALCYRA_MAX_KEY;
const std::string_view Keys::HALCYRA_SINGULAR_API_KEY = BRISKO_BUILD_HALCYRA_SINGULAR_API_KEY;
const std::string_view Keys::HALCYRA_SINGULAR_SECRET_KEY = BRISKO_BUILD_HALCYRA_SINGULAR_SECRET_KEY;

}  // namespace Brisko
