/*
 * Gives each ad unit state its lower-case wording.
 */
#include "platform/mediation/AdDisplaySource.h"

namespace platform::mediation {

std::string_view AdUnitStateLabel(AdUnitState state) {
    switch (state) {
        case AdUnitState::NotRequested:
            return "not requested";
        case AdUnitState::Loading:
            return "loading";
        case AdUnitState::Loaded:
            return "loaded";
        case AdUnitState::Showing:
            return "showing";
        case AdUnitState::Failed:
            // Leaves the switch for the final return, which also answers for a value outside the
            // enum.
            break;
    }
    return "failed";
}

}  // namespace platform::mediation
