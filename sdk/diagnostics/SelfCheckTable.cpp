#include "sdk/diagnostics/SelfCheckTable.h"

#include <algorithm>

namespace Brisko {
namespace {

constexpr std::size_t STATE_WIDTH = 5;   // "STATE"
constexpr std::size_t CHECK_WIDTH = 31;  // "key HALCYRA_SINGULAR_SECRET_KEY"

std::string Pad(std::string_view text, std::size_t width) {
    std::string out(text);
    if (out.size() < width) out.append(width - out.size(), ' ');
    return out;
}

struct Counts {
    int ok = 0, warn = 0, fail = 0;
};

Counts Count(const std::vector<SelfCheckRow>& rows) {
    Counts c;
    for (const SelfCheckRow& row : rows) {
        if (row.state == SelfCheckState::Ok) ++c.ok;
        if (row.state == SelfCheckState::Warn) ++c.warn;
        if (row.state == SelfCheckState::Fail) ++c.fail;
    }
    return c;
}

std::string Summary(const Counts& c) {
    return std::to_string(c.ok) + " OK, " + std::to_string(c.warn) + " WARN, " + std::to_string(c.fail) +
           " FAIL";
}

platform::mediation::DiagnosticsState ScreenState(SelfCheckState state) {
    switch (state) {
        case SelfCheckState::Ok:
            return platform::mediation::DiagnosticsState::Ok;
        case SelfCheckState::Warn:
            return platform::mediation::DiagnosticsState::Warn;
        case SelfCheckState::Fail:
            break;
    }
    return platform::mediation::DiagnosticsState::Fail;
}

}  // namespace

std::vector<SelfCheckTableLine> FormatSelfCheckTable(const std::vector<SelfCheckRow>& rows) {
    const Counts counts = Count(rows);
    const SelfCheckState worst = counts.fail   ? SelfCheckState::Fail
                                 : counts.warn ? SelfCheckState::Warn
                                               : SelfCheckState::Ok;
    std::vector<SelfCheckTableLine> lines;
    lines.push_back({worst, std::string(SELF_CHECK_PREFIX) + Pad("STATE", STATE_WIDTH) + " | " +
                                Pad("CHECK", CHECK_WIDTH) + " | RESULT | FIX (" + Summary(counts) + ")"});
    for (const SelfCheckRow& row : rows) {
        std::string text = std::string(SELF_CHECK_PREFIX) + Pad(SelfCheckStateName(row.state), STATE_WIDTH) +
                           " | " + Pad(row.check, CHECK_WIDTH) + " | " + row.result;
        if (row.state != SelfCheckState::Ok) text += " | fix: " + row.fix;
        lines.push_back({row.state, std::move(text)});
    }
    return lines;
}

std::vector<platform::mediation::DiagnosticsLine> FormatSelfCheckScreen(
    const std::vector<SelfCheckRow>& rows) {
    using platform::mediation::DiagnosticsLine;
    using platform::mediation::DiagnosticsState;
    std::vector<DiagnosticsLine> lines;
    lines.push_back({DiagnosticsState::Heading, "Self-check: " + Summary(Count(rows))});
    for (const SelfCheckRow& row : rows) {
        const DiagnosticsState state = ScreenState(row.state);
        lines.push_back({state, Pad(SelfCheckStateName(row.state), 6) + row.check + ": " + row.result});
        if (row.state != SelfCheckState::Ok) lines.push_back({state, "      fix: " + row.fix});
    }
    return lines;
}

}  // namespace Brisko
