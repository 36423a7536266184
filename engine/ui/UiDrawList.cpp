/*
 * Estimates a label's size from its line count and longest line, without a font.
 */
#include "engine/ui/UiDrawList.h"

namespace engine::ui {

Vector2 EstimateTextSize(std::string_view text, float pixelSize) {
    if (!(pixelSize > 0) || text.empty()) return {0, 0};
    int lines = 1, longest = 0, current = 0;
    for (char ch : text) {
        if (ch == '\n') {
            ++lines;
            current = 0;
            continue;
        }
        // Count UTF-8 lead bytes only, so "×" is one glyph.
        if ((static_cast<unsigned char>(ch) & 0xC0) != 0x80) ++current;
        if (current > longest) longest = current;
    }
    // "AB\nCDE" at 20 pixels has a longest line of 3 and 2 lines, giving 36 by 48. A trailing
    // newline counts as another line.
    return {0.6f * pixelSize * static_cast<float>(longest), 1.2f * pixelSize * static_cast<float>(lines)};
}

}  // namespace engine::ui
