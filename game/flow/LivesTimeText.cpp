#include "game/flow/LivesTimeText.h"

#include <cmath>

#include "engine/text/Format.h"
#include "engine/text/TimeSpan.h"

namespace trailtown {

using engine::TimeSpan;

std::string RemainingTimeText(double seconds, bool simpleHourFormat) {
    TimeSpan span = TimeSpan::FromSeconds(seconds);
    if (span < TimeSpan::FromTicks(TimeSpan::TICKS_PER_HOUR)) {
        if (span < TimeSpan::ZERO) return "00:00";
        return span.TryToString("mm\\:ss").value_or("00:00");
    }
    if (!simpleHourFormat) {
        // "hh" alone would drop whole days, so a long window would read as a short one.
        long long hours = span.Ticks() / TimeSpan::TICKS_PER_HOUR;
        return engine::Format("{0:D2}:{1:D2}:{2:D2}", hours, span.Minutes(), span.Seconds());
    }
    // nearbyint rounds halves to the even neighbour under the default rounding mode.
    return engine::Format(">{0} hr{1}", static_cast<long long>(std::nearbyint(span.TotalHours())), "");
}

}  // namespace trailtown
