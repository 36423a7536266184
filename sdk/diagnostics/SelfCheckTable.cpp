/*
 * Turns the rows into text in two shapes. FormatSelfCheckTable pads the columns for the log and
 * puts one row on one line, however long; FormatSelfCheckScreen breaks each row into short lines
 * that repeat the row's state. Both put the counts from Count and Summary in their first line, and
 * neither reorders the rows.
 */
#include "sdk/diagnostics/SelfCheckTable.h"

#include <algorithm>

namespace Brisko {
namespace {

constexpr std::size_t STATE_WIDTH = 5;   // "STATE"
constexpr std::size_t CHECK_WIDTH = 31;  // "key HALCYRA_SINGULAR_SECRET_KEY"
// Characters a debugger row holds at its normal size on a phone held upright.
constexpr std::size_t SCREEN_WIDTH = 52;

// Only ever adds blanks: a text longer than the width is kept whole and pushes the columns after
// it to the right.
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

// Breaks at blanks so that no line is longer than `width` (a longer word stays whole); the lines after
// the first start with `indent`.
std::vector<std::string> Wrap(const std::string& text, std::size_t width, const std::string& indent) {
    // An empty or all-blank text gives no lines.
    std::vector<std::string> lines;
    // The text's own leading blanks are kept: they indent its first line.
    std::size_t start = std::min(text.find_first_not_of(' '), text.size());
    std::string line = text.substr(0, start);
    // Length of the current line that is indentation only; a line no longer than this holds no
    // word yet.
    const std::size_t lead = line.size();
    while (start < text.size()) {
        std::size_t end = text.find(' ', start);
        if (end == std::string::npos) end = text.size();
        // Each further blank in a run gives an empty word, which adds one blank below, so "OK
        // key" keeps its three blanks.
        const std::string word = text.substr(start, end - start);
        start = end + 1;
        // The 1 is the blank before the word: with a width of 52, a line of 45 takes a word of 6
        // (45 + 1 + 6 = 52) but not one of 7. A line without a word takes the next one whatever
        // its length, so no bare indentation is pushed.
        if (line.size() > lead && line.size() + 1 + word.size() > width) {
            lines.push_back(line);
            line = indent + word;
        } else {
            line += (line.size() > lead ? " " : "") + word;
        }
    }
    if (line.size() > lead) lines.push_back(line);
    return lines;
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
    // One FAIL among any number of WARN rows makes the header FAIL, so the header is logged at the
    // level of the worst row.
    const SelfCheckState worst = counts.fail   ? SelfCheckState::Fail
                                 : counts.warn ? SelfCheckState::Warn
                                               : SelfCheckState::Ok;
    std::vector<SelfCheckTableLine> lines;
    lines.push_back({worst, std::string(SELF_CHECK_PREFIX) + Pad("STATE", STATE_WIDTH) + " | " +
                                Pad("CHECK", CHECK_WIDTH) + " | RESULT | FIX (" + Summary(counts) + ")"});
    for (const SelfCheckRow& row : rows) {
        std::string text = std::string(SELF_CHECK_PREFIX) + Pad(SelfCheckStateName(row.state), STATE_WIDTH) +
                           " | " + Pad(row.check, CHECK_WIDTH) + " | " + row.result;
        // An OK row ends after its result, as its fix is empty.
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
        // A row's continuation lines and its fix carry the same state as its first line.
        const DiagnosticsState state = ScreenState(row.state);
        // Padding to 4 (the length of WARN and FAIL) plus a blank puts the check's name at column
        // 5, where the five-blank indent starts the following lines.
        for (std::string& line :
             Wrap(Pad(SelfCheckStateName(row.state), 4) + " " + row.check + ": " + row.result, SCREEN_WIDTH,
                  "     "))
            lines.push_back({state, std::move(line)});
        if (row.state == SelfCheckState::Ok) continue;
        // The leading blanks survive in Wrap, so the fix starts at column 5 and its continuation
        // at column 10.
        for (std::string& line : Wrap("     fix: " + row.fix, SCREEN_WIDTH, "          "))
            lines.push_back({state, std::move(line)});
    }
    return lines;
}

}  // namespace Brisko
