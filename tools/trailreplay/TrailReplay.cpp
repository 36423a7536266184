/*
 * Works out the pointer input that draws each crowd's trail on one level. ParseArgs turns the
 * command line into options; BuildReplay loads the scene, finds its camera and the wanted board,
 * reads the crowds' ways in world space and lets Builder project them to the screen, one frame per
 * step. Failures come back as text in the result's error field. While BuildReplay runs, the
 * content root, which is shared by the whole process, may point elsewhere. Writing the recording
 * to disk is left to the caller.
 */
#include "tools/trailreplay/TrailReplay.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <optional>
#include <utility>

#include "engine/camera/Camera.h"
#include "engine/core/Content.h"
#include "engine/core/SceneIO.h"
#include "engine/core/TemplateLibrary.h"
#include "engine/core/Transform.h"
#include "game/RegisterGameTypes.h"
#include "game/ads/AdsGlue.h"
#include "game/board/LevelBoard.h"
#include "game/board/colorPoint_Manager.h"
#include "game/core/GameTypes.h"
#include "game/crowd/Crowd.h"

namespace trailtown::trailreplay {

namespace {

using engine::GameObject;
using engine::InputFrame;
using engine::Vector3;

constexpr float DT = 1.0f / 60;
// At 60 frames a second this drags at about 18 units per second.
constexpr double STEP = 0.3;          // world units between drag frames
constexpr float PRESS_HEIGHT = 0.3f;  // on the crowd's figures, which the press must hit
constexpr float TRACE_HEIGHT = 0.01f;
constexpr int LEAD_IN_FRAMES = 10;
constexpr int PAUSE_FRAMES = 3;  // between two trails

// Accepts a number only if it fills the whole string: "12a", " 5", an empty string and values too
// large for int all fail. "-3" passes, so callers check the sign themselves.
bool ParseInt(const std::string& s, int& out) {
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return !s.empty() && ec == std::errc() && ptr == s.data() + s.size();
}

// The content root follows the scene file (its templates lie beside its folder) for one build.
class ContentRootFor {
public:
    explicit ContentRootFor(const std::string& sceneFile) : saved_(engine::Content::Root()) {
        namespace fs = std::filesystem;
        // Two steps up from the file: /a/scenes/GamePlay.json gives /a. Without a scene file the
        // root stays as it is.
        if (!sceneFile.empty())
            engine::Content::SetRoot(fs::absolute(fs::path(sceneFile)).parent_path().parent_path().string());
    }
    // Restoring here covers each early return of BuildReplay.
    ~ContentRootFor() { engine::Content::SetRoot(saved_); }

private:
    std::string saved_;
};

// Sets just the time step and a pointer resting in the middle of the picture; the rest keeps the
// defaults of InputFrame.
InputFrame Idle() {
    InputFrame f;
    f.deltaTime = DT;
    f.pointerX = engine::InputRecording::PICTURE_WIDTH / 2;
    f.pointerY = engine::InputRecording::PICTURE_HEIGHT / 2;
    return f;
}

// Keeps a reference to the camera, so the scene that owns it must outlive the builder.
class Builder {
public:
    explicit Builder(const engine::Camera& camera) : camera_(camera) {}

    // Press on the crowd, drag through the corners, let go unless held.
    bool Trail(const CrowdPath& c, bool release, std::vector<InputFrame>& out) {
        const double corners[3][2] = {{c.atX, c.atZ}, {c.paintX, c.paintZ}, {c.parkingX, c.parkingZ}};
        if (!Put({c.atX, PRESS_HEIGHT, c.atZ}, true, out)) return false;
        for (int s = 0; s < 2; ++s) {
            const double* a = corners[s];
            const double* b = corners[s + 1];
            // Rounding down makes a step 0.3 or a little more: a leg of 1 unit gets 3 steps of
            // 0.333. The minimum of 1 covers legs shorter than a step, even of length zero.
            int n = std::max(1, static_cast<int>(std::hypot(b[0] - a[0], b[1] - a[1]) / STEP));
            // Starts at 1 because point 0 is already there, as the press or as the end of the leg
            // before. The last step, t = 1, lands on the corner itself.
            for (int k = 1; k <= n; ++k) {
                double t = static_cast<double>(k) / n;
                Vector3 q{static_cast<float>(a[0] + (b[0] - a[0]) * t), TRACE_HEIGHT,
                          static_cast<float>(a[1] + (b[1] - a[1]) * t)};
                if (!Put(q, false, out)) return false;
            }
        }
        if (release) {
            // Lets go where the drag ended. The copied frame is always a drag frame, since a leg
            // adds at least one, so its pressed flag is already false.
            InputFrame up = out.back();
            up.pointerHeld = false;
            up.pointerReleased = true;
            out.push_back(up);
        }
        return true;
    }

private:
    bool Put(Vector3 world, bool press, std::vector<InputFrame>& out) const {
        Vector3 s = camera_.WorldToScreenPoint(world);
        // A z above 0 means in front of the camera; a point behind it could still project into the
        // picture. The tests are written as negations so that NaN fails too. Points exactly on the
        // border pass.
        if (!(s.z > 0) || !(s.x >= 0 && s.x <= engine::InputRecording::PICTURE_WIDTH) ||
            !(s.y >= 0 && s.y <= engine::InputRecording::PICTURE_HEIGHT))
            return false;
        InputFrame f;
        f.deltaTime = DT;
        f.pointerX = s.x;
        f.pointerY = s.y;
        f.pointerHeld = true;
        f.pointerPressed = press;
        out.push_back(f);
        return true;
    }

    const engine::Camera& camera_;
};

// A tagged object without a Camera is passed over and the search goes on. The result points into
// objects and is valid only as long as they are.
engine::Camera* MainCamera(const std::vector<std::unique_ptr<GameObject>>& objects) {
    for (const auto& o : objects)
        if (o->CompareTag("MainCamera"))
            if (auto* c = o->GetComponent<engine::Camera>()) return c;
    return nullptr;
}

const LevelBoard* BoardInSlot(const std::vector<std::unique_ptr<GameObject>>& objects, int slot,
                              int& boards) {
    const LevelBoard* found = nullptr;
    boards = 0;
    for (const auto& o : objects)
        for (const LevelBoard* b : o->GetComponents<LevelBoard>()) {
            // Counting goes on after the match so that the caller's error message can name the
            // total. If two boards share a slot, the first one is taken.
            ++boards;
            if (!found && b->levelIndex == slot) found = b;
        }
    return found;
}

// Where the board's object lands once built under its level object.
std::optional<Vector3> OnBoard(const LevelBoard& level, const GameObject* spot) {
    if (!spot) return std::nullopt;
    // The template's object is not a child of the level here, so its own position is read as a
    // point in the level's local space and carried into the world from there.
    return level.transform->TransformPoint(spot->transform->GetPosition());
}

// Each crowd of the layout with its paint point (the board's paint point of its colour) and parking.
std::string ReadCrowds(const LevelBoard& level, const GameObject& board, std::vector<CrowdPath>& out) {
    const std::string file = engine::Content::TemplatePath(level.board);
    auto* layout = board.GetComponent<LevelLayout>();
    if (!layout) return file + ": the board has no LevelLayout";
    const CROWD_MANAGER& c = layout->crowd;
    std::vector<colorPoint_Manager*> paints;
    for (colorPoint_Manager* p : board.GetComponentsInChildren<colorPoint_Manager>(true))
        if (p->gameObject->CompareTag(tags::PAINT)) paints.push_back(p);
    // CROWD_PREFAB, CROWD_POSITION and TARGET_POINT are parallel lists joined by index. If one of
    // the latter two is too short, the spot counts as null and ends in the error below rather than
    // in a read past the end.
    for (std::size_t i = 0; i < c.CROWD_PREFAB.size(); ++i) {
        const GameObject* prefab = c.CROWD_PREFAB[i].Get();
        const Crowd* crowd = prefab ? prefab->GetComponent<Crowd>() : nullptr;
        const std::string name = "crowd " + std::to_string(i + 1);
        if (!crowd) return file + ": " + name + " is not made from a crowd template";
        const GameObject* paint = nullptr;
        // There is no early exit, so if several paint points have the crowd's colour, the last one
        // found is used.
        for (const colorPoint_Manager* p : paints)
            if (p->colorType == crowd->colorType) paint = p->gameObject;
        auto at = OnBoard(level, i < c.CROWD_POSITION.size() ? c.CROWD_POSITION[i].Get() : nullptr);
        auto mid = OnBoard(level, paint);
        auto park = OnBoard(level, i < c.TARGET_POINT.size() ? c.TARGET_POINT[i].Get() : nullptr);
        if (!at || !mid || !park)
            return file + ": " + name + " (" + ColorTypeName(crowd->colorType) +
                   ") lacks its start, paint point or parking";
        // Heights are dropped here; Trail uses its own for the press and the drag.
        out.push_back({at->x, at->z, mid->x, mid->z, park->x, park->z});
    }
    if (out.empty()) return file + ": the board has no crowd";
    return {};
}

}  // namespace

std::string Usage() {
    return "Usage: trailreplay LEVEL OUT [options]\n"
           "Writes an input recording that draws every trail of one level, aimed through the scene's\n"
           "camera on a 720 x 1280 picture.\n"
           "\n"
           "  LEVEL             slot of the level in the play order, from 0\n"
           "  OUT               the recording to write\n"
           "  --no-release      hold the last trail at its parking instead of letting go\n"
           "  --idle FRAMES     frames without input at the end\n"
           "  --scene FILE      the GamePlay scene (default: content/scenes/GamePlay.json); its board\n"
           "                    templates are read from templates/ beside the scene's folder\n"
           "  --help            show this text\n";
}

ParsedArgs ParseArgs(const std::vector<std::string>& args) {
    ParsedArgs out;
    ReplayOptions o;
    // Returns a copy of out whose options were never filled in, because they are stored only after
    // the last check.
    auto fail = [&](std::string why) {
        out.error = std::move(why);
        return out;
    };
    std::vector<std::string> positional;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string a = args[i];
        std::string inlineValue;
        bool hasInline = false;
        // Splits "--idle=30" into "--idle" and "30". Arguments without the two dashes are left
        // whole, so an output path may contain '='.
        if (a.rfind("--", 0) == 0)
            if (std::size_t eq = a.find('='); eq != std::string::npos) {
                inlineValue = a.substr(eq + 1);
                a = a.substr(0, eq);
                hasInline = true;
            }
        // Takes the part after '=' or else the next argument, moving i on so that it is not read
        // again as an option. An empty value counts as missing.
        auto value = [&](std::string& v) {
            if (hasInline) {
                v = inlineValue;
                return !v.empty();
            }
            if (i + 1 >= args.size() || args[i + 1].empty()) return false;
            v = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            // Reading goes on, so a bad option after --help is still an error. Otherwise help wins
            // over missing LEVEL and OUT.
            out.help = true;
        } else if (a == "--no-release" && !hasInline) {
            o.release = false;
        } else if (a == "--idle") {
            if (!value(v) || !ParseInt(v, o.idle) || o.idle < 0)
                return fail("--idle needs a whole number of frames, 0 or more");
        } else if (a == "--scene") {
            if (!value(o.sceneFile)) return fail("--scene needs a file");
        } else if (a.size() > 1 && a[0] == '-') {
            return fail("unknown option '" + args[i] + "'");
        } else {
            positional.push_back(a);
        }
    }
    if (out.help) return out;
    if (positional.size() != 2) return fail("needs LEVEL and OUT");
    if (!ParseInt(positional[0], o.level) || o.level < 0)
        return fail("LEVEL is a slot of the play order, from 0: '" + positional[0] + "'");
    if (positional[1].empty()) return fail("OUT needs a file");
    o.out = positional[1];
    out.options = o;
    return out;
}

LevelPaths BuildReplay(const ReplayOptions& options) {
    LevelPaths out;
    // Types have to be registered before ReadScene meets their names in the file.
    RegisterGameTypes();
    // The scene names the ad glue's components too.
    RegisterAdsGlueTypes();
    // Must stay alive until the end of the function: the scene's path, the templates and the paths
    // in messages all go through the content root.
    ContentRootFor root(options.sceneFile);
    const std::string scene =
        options.sceneFile.empty() ? engine::Content::ScenePath("GamePlay") : options.sceneFile;
    std::string text, error;
    if (!engine::Content::ReadText(scene, engine::MAX_SCENE_FILE_BYTES, text, &error)) {
        out.error = error;
        return out;
    }
    // Declared before the scene data and kept until the end, as the board used below is a plain
    // pointer obtained from it.
    engine::TemplateLibrary library;
    engine::SceneData data = engine::ReadScene(text, scene, library);
    if (!data.ok) {
        out.error = data.error;
        return out;
    }
    engine::Camera* camera = MainCamera(data.objects);
    if (!camera) {
        out.error = scene + ": no object tagged MainCamera with a Camera";
        return out;
    }
    // Projection depends on the size of the picture, so this must come before Builder uses the
    // camera. The size is the one that Put checks against.
    camera->SetPixelRect(
        {0, 0, engine::InputRecording::PICTURE_WIDTH, engine::InputRecording::PICTURE_HEIGHT});
    int boards = 0;
    const LevelBoard* level = BoardInSlot(data.objects, options.level, boards);
    if (!level) {
        out.error = scene + ": no level in slot " + std::to_string(options.level) + " (the scene has " +
                    std::to_string(boards) + ")";
        return out;
    }
    const GameObject* board = library.Get(level->board, &error);
    if (!board) {
        out.error = scene + ": level in slot " + std::to_string(options.level) + ": " + error;
        return out;
    }
    if (std::string why = ReadCrowds(*level, *board, out.crowds); !why.empty()) {
        out.error = why;
        return out;
    }

    std::vector<InputFrame>& frames = out.recording.frames;
    // A short lead-in of 10 idle frames, a sixth of a second, before the first press.
    frames.assign(LEAD_IN_FRAMES, Idle());
    Builder builder(*camera);
    for (std::size_t i = 0; i < out.crowds.size(); ++i) {
        const bool last = i + 1 == out.crowds.size();
        // Trails before the last are always released, or the next press could not begin;
        // --no-release affects the last one alone.
        if (!builder.Trail(out.crowds[i], options.release || !last, frames)) {
            out.error = engine::Content::TemplatePath(level->board) + ": crowd " + std::to_string(i + 1) +
                        "'s way leaves the camera's picture";
            // A failed build hands back no half-finished recording, only the error.
            out.crowds.clear();
            frames.clear();
            return out;
        }
        // A last trail that is still held gets no pause after it.
        if (!last || options.release) frames.insert(frames.end(), PAUSE_FRAMES, Idle());
    }
    // ParseArgs has ruled out negative counts, which this cast would turn into huge ones. 60 adds
    // one second.
    frames.insert(frames.end(), static_cast<std::size_t>(options.idle), Idle());
    return out;
}

}  // namespace trailtown::trailreplay
