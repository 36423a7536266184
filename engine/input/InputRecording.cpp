/*
 * Turns input frames into text and back, and scales pointer positions between the window and the
 * recording's fixed picture. Save writes what Serialize returns; Load reads a file up to a size
 * limit and gives it to Parse. Serialize and Parse must change together, since they share the
 * field order, the flag letters and the header. Scaling is a separate step: frames are stored and
 * loaded as they are, so callers use ToRecorded before storing and FromRecorded before replaying.
 */
#include "engine/input/InputRecording.h"

#include <charconv>

#include <cmath>
#include <fstream>
#include <sstream>
#include <utility>
#include "engine/text/NumberChars.h"

#include "engine/core/BoundedRead.h"

namespace engine {
namespace {

bool ParseFloat(const std::string& s, float& out) {
    const char* end = s.data() + s.size();
    auto [ptr, ec] = ParseFloating(s.data(), end, out);
    // The whole text must be used up, so "1.5x" fails, and infinity and NaN are refused as well.
    return ec == std::errc() && ptr == end && std::isfinite(out);
}

bool ParseInt(const std::string& s, int& out) {
    const char* end = s.data() + s.size();
    auto [ptr, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && ptr == end;
}

InputFrame Rescale(InputFrame frame, float fromWidth, float fromHeight, float toWidth, float toHeight) {
    // Equal sizes return early because multiplying and dividing can change a float's last bits,
    // which would make a replay inexact.
    if (fromWidth == toWidth && fromHeight == toHeight) return frame;
    if (fromWidth > 0 && fromHeight > 0) {
        // Each axis scales by itself: x = 300 in a 1440 wide window becomes 300 * 720 / 1440 =
        // 150. A source size of zero or less leaves the position as it was.
        frame.pointerX = frame.pointerX * toWidth / fromWidth;
        frame.pointerY = frame.pointerY * toHeight / fromHeight;
    }
    return frame;
}

}  // namespace

std::string InputRecording::Serialize() const {
    std::ostringstream out;
    out << HEADER << '\n';
    char buf[64];
    for (const InputFrame& f : frames) {
        // Shortest round-trip forms keep replays exact.
        auto put = [&](float v) {
            auto [p, ec] = ShortestChars(buf, buf + sizeof buf, v);
            out.write(buf, p - buf);
        };
        put(f.deltaTime);
        out << ' ';
        put(f.pointerX);
        out << ' ';
        put(f.pointerY);
        out << ' ';
        std::string flags;
        if (f.pointerHeld) flags += 'h';
        if (f.pointerPressed) flags += 'p';
        if (f.pointerReleased) flags += 'r';
        // The dash keeps the fourth field present, since Parse splits on whitespace and would
        // otherwise take the keys for flags.
        out << (flags.empty() ? "-" : flags);
        if (!f.keysDown.empty()) {
            out << ' ';
            // Joined without spaces because Parse reads the keys as one word. A full line looks
            // like "0.016 360 640 hp 27,32".
            for (size_t i = 0; i < f.keysDown.size(); ++i)
                out << (i ? "," : "") << f.keysDown[i];
        }
        out << '\n';
    }
    return out.str();
}

std::optional<InputRecording> InputRecording::Parse(const std::string& text, std::string* error) {
    // Any failure drops the frames read so far, so the caller gets a whole recording or none. The
    // error pointer may be null.
    auto fail = [&](int line, const std::string& why) -> std::optional<InputRecording> {
        if (error) *error = "line " + std::to_string(line) + ": " + why;
        return std::nullopt;
    };
    std::istringstream in(text);
    std::string line;
    int n = 0;
    if (!std::getline(in, line) || (++n, line != HEADER))
        return fail(1, std::string("expected the header \"") + HEADER + "\"");
    InputRecording rec;
    while (std::getline(in, line)) {
        ++n;
        // Blank lines are skipped but still counted, so error messages give the real line in the
        // file.
        if (line.empty()) continue;
        std::istringstream ls(line);
        std::string dt, x, y, flags, keys, extra;
        if (!(ls >> dt >> x >> y >> flags)) return fail(n, "expected <deltaTime> <x> <y> <flags> [keys]");
        ls >> keys;
        // With no keys the read above has already failed, so this one fails too and the line is
        // accepted.
        if (ls >> extra) return fail(n, "unexpected text after the keys");
        InputFrame f;
        if (!ParseFloat(dt, f.deltaTime) || f.deltaTime < 0) return fail(n, "bad frame time '" + dt + "'");
        if (!ParseFloat(x, f.pointerX) || !ParseFloat(y, f.pointerY)) return fail(n, "bad pointer position");
        if (flags != "-")
            for (char c : flags) {
                if (c == 'h')
                    f.pointerHeld = true;
                else if (c == 'p')
                    f.pointerPressed = true;
                else if (c == 'r')
                    f.pointerReleased = true;
                else
                    return fail(n, std::string("unknown pointer flag '") + c + "'");
            }
        if (!keys.empty()) {
            std::istringstream ks(keys);
            std::string k;
            while (std::getline(ks, k, ',')) {
                int code = 0;
                // A doubled comma gives an empty piece, which ParseInt refuses. Zero is
                // KeyCode::None and is no key press.
                if (!ParseInt(k, code) || code <= 0) return fail(n, "bad key code '" + k + "'");
                f.keysDown.push_back(code);
            }
        }
        rec.frames.push_back(std::move(f));
    }
    return rec;
}

InputFrame InputRecording::ToRecorded(InputFrame frame, int width, int height) {
    return Rescale(std::move(frame), static_cast<float>(width), static_cast<float>(height), PICTURE_WIDTH,
                   PICTURE_HEIGHT);
}

InputFrame InputRecording::FromRecorded(InputFrame frame, int width, int height) {
    return Rescale(std::move(frame), PICTURE_WIDTH, PICTURE_HEIGHT, static_cast<float>(width),
                   static_cast<float>(height));
}

bool InputRecording::Save(const std::string& path, std::string* error) const {
    // Binary mode keeps line ends as a bare '\n' on every platform; a stray '\r' would make the
    // header differ from HEADER.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << Serialize();
    // Flushed before the check, so that a write error still sitting in the buffer shows up in the
    // stream's state.
    out.flush();
    if (!out) {
        if (error) *error = "cannot write " + path;
        return false;
    }
    return true;
}

std::optional<InputRecording> InputRecording::Load(const std::string& path, std::string* error) {
    std::string text;
    if (ReadFileBounded(path, MAX_FILE_BYTES, text, error) != ReadOutcome::Ok) return std::nullopt;
    std::string why;
    // Parse reports into a local string so that the path can be put in front, even when the caller
    // passes no error pointer.
    auto rec = Parse(text, &why);
    if (!rec && error) *error = path + ": " + why;
    return rec;
}

}  // namespace engine
