// The self-check's rows as text: the log's table (a header line, then one line per row, in fixed
// columns) and the shorter lines the mediation debugger shows.
#pragma once

#include <string>
#include <vector>

#include "platform/mediation/AdDisplaySource.h"
#include "sdk/diagnostics/SelfCheck.h"

namespace Brisko {

// Every line starts with this, so one grep finds the table.
inline constexpr std::string_view SELF_CHECK_PREFIX = "Self-check ";

struct SelfCheckTableLine {
    SelfCheckState state = SelfCheckState::Ok;  // the header's is the worst row's
    std::string text;                           // without the logger's tags
};

std::vector<SelfCheckTableLine> FormatSelfCheckTable(const std::vector<SelfCheckRow>& rows);
// A heading, then each row (and under a problem its fix), broken into lines short enough for the
// debugger's rows.
std::vector<platform::mediation::DiagnosticsLine> FormatSelfCheckScreen(
    const std::vector<SelfCheckRow>& rows);

}  // namespace Brisko
