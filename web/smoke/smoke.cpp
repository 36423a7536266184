// Proves the web prefix links and runs: an SDL2 window with a WebGL 2 context cleared to one colour,
// each library called once for real, and one log line per touch or mouse event so a browser driver
// can check that input arrives. Every line starts with "smoke: ".
#include <GLES3/gl3.h>
#include <SDL.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <btBulletDynamicsCommon.h>
#include <double-conversion/double-conversion.h>
#include <emscripten.h>
#include <fast_float/fast_float.h>
#include <ft2build.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include FT_FREETYPE_H

namespace {

// On an 8-bit drawable each channel lands on a whole step, so the pixel that Frame prints can be
// compared exactly: 0.20 * 255 = 51, 0.60 * 255 = 153, 0.40 * 255 = 102. The three differ, so
// swapped channels would show.
constexpr float CLEAR_R = 0.20f;
constexpr float CLEAR_G = 0.60f;
constexpr float CLEAR_B = 0.40f;
constexpr int REPORT_FRAME = 60;

// Set by main before the loop starts; Frame uses it without a null check.
SDL_Window* window = nullptr;
int frameCount = 0;

std::string Version(const SDL_version* v) {
    return std::to_string(v->major) + "." + std::to_string(v->minor) + "." + std::to_string(v->patch);
}

// A sphere dropped from 10 m for one second: about 5.1 m left if the world really steps.
bool CheckBullet(std::string& out) {
    // The world keeps pointers to these four, so they are declared first and destroyed after it.
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher(&config);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &config);
    world.setGravity(btVector3(0, -9.81f, 0));
    btSphereShape shape(0.5f);
    btVector3 inertia(0, 0, 0);
    // A mass above zero makes the body dynamic; with mass 0 Bullet treats it as static and it
    // would stay at 10.
    shape.calculateLocalInertia(1.0f, inertia);
    btDefaultMotionState motion(btTransform(btQuaternion::getIdentity(), btVector3(0, 10, 0)));
    btRigidBody body(btRigidBody::btRigidBodyConstructionInfo(1.0f, &motion, &shape, inertia));
    world.addRigidBody(&body);
    // Each call advances exactly one fixed step, 60 in all. Exact free fall ends at 10 - 9.81 / 2
    // = 5.095; the 4 to 6 window below leaves room for integration error, while a world that never
    // steps stays at 10 and fails.
    for (int i = 0; i < 60; ++i)
        world.stepSimulation(1.0f / 60.0f, 1, 1.0f / 60.0f);
    float y = body.getCenterOfMassPosition().y();
    // Body, motion state and shape are declared after the world and so die before it; the world
    // must let go of the body first.
    world.removeRigidBody(&body);
    char text[64];
    std::snprintf(text, sizeof text, "Bullet %d (sphere at %.2f)", btGetVersion(), y);
    out += text;
    return y > 4.0f && y < 6.0f;
}

// Works in memory, so no file system is needed. The result stays false unless open, prepare and
// step succeed and the query computes 42.
bool CheckSqlite(std::string& out) {
    sqlite3* db = nullptr;
    bool ok = false;
    if (sqlite3_open(":memory:", &db) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT sqlite_version(), 6 * 7", -1, &stmt, nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW) {
            // Copied into a string here because the text belongs to the statement and is gone
            // after finalize.
            out += "SQLite " + std::string(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
            ok = sqlite3_column_int(stmt, 1) == 42;
        }
        // Finalizing a null statement is harmless, so a failed prepare can pass through here too.
        // It must precede the close, which refuses a connection with open statements.
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return ok;
}

bool CheckFreeType(std::string& out) {
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) return false;
    FT_Int major = 0, minor = 0, patch = 0;
    FT_Library_Version(library, &major, &minor, &patch);
    FT_Done_FreeType(library);
    out += "FreeType " + std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(patch);
    return major == 2;
}

// Shortest round-trip output from double-conversion, parsed back by fast_float.
bool CheckFloatText(std::string& out) {
    // In doubles this sum is not 0.3 but a close neighbour, so its shortest exact text needs 17
    // digits. A printer or parser that is off in the last bit fails the check.
    const double value = 0.1 + 0.2;
    char text[64];
    double_conversion::StringBuilder builder(text, sizeof text);
    if (!double_conversion::DoubleToStringConverter::EcmaScriptConverter().ToShortest(value, &builder)) {
        return false;
    }
    // Writes the terminating zero that strlen below relies on.
    builder.Finalize();
    double back = 0;
    auto parsed = fast_float::from_chars(text, text + std::strlen(text), back);
    out += std::string("float text ") + text;
    return parsed.ec == std::errc() && back == value && std::strcmp(text, "0.30000000000000004") == 0;
}

void CheckLibraries() {
    std::string out;
    std::string failed;
    // Only collects names, so one failing library does not keep the later ones from being tried.
    auto check = [&](const char* name, bool ok) {
        if (!ok) failed += std::string(" ") + name;
    };
    SDL_version sdl;
    SDL_GetVersion(&sdl);
    out += "SDL " + Version(&sdl);
    check("SDL_ttf", TTF_Init() == 0);
    out += ", SDL_ttf " + Version(TTF_Linked_Version());
    TTF_Quit();
    // OGG comes through the stb_vorbis built into SDL_mixer; audio itself waits for a gesture.
    bool ogg = (Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) != 0;
    check("SDL_mixer", ogg);
    out += ", SDL_mixer " + Version(Mix_Linked_Version()) + (ogg ? " (ogg)" : " (no ogg)");
    Mix_Quit();
    out += ", ";
    check("FreeType", CheckFreeType(out));
    out += ", ";
    check("SQLite", CheckSqlite(out));
    out += ", ";
    check("Bullet", CheckBullet(out));
    out += ", ";
    check("double-conversion/fast_float", CheckFloatText(out));
    if (failed.empty()) {
        std::printf("smoke: libs ok: %s\n", out.c_str());
    } else {
        std::printf("smoke: libs FAILED:%s: %s\n", failed.c_str(), out.c_str());
    }
}

const char* TouchKind(Uint32 type) {
    switch (type) {
        case SDL_FINGERDOWN:
            return "down";
        case SDL_FINGERUP:
            return "up";
        default:
            return "move";
    }
}

void LogEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
            // Finger positions are fractions of the window, 0 to 1, while the mouse lines below
            // use window coordinates: the centre is 0.500 here and 180, 320 there at the initial
            // size.
            std::printf("smoke: touch %s x=%.3f y=%.3f finger=%lld\n", TouchKind(e.type), e.tfinger.x,
                        e.tfinger.y, static_cast<long long>(e.tfinger.fingerId));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // SDL can turn a touch into mouse events as well, so one tap may print both kinds of
            // line; the suffix tells such a copy from a real mouse.
            std::printf("smoke: mouse %s x=%d y=%d button=%d%s\n",
                        e.type == SDL_MOUSEBUTTONDOWN ? "down" : "up", e.button.x, e.button.y,
                        e.button.button, e.button.which == SDL_TOUCH_MOUSEID ? " (from touch)" : "");
            break;
        case SDL_MOUSEMOTION:
            std::printf("smoke: mouse move x=%d y=%d%s\n", e.motion.x, e.motion.y,
                        e.motion.which == SDL_TOUCH_MOUSEID ? " (from touch)" : "");
            break;
        default:
            break;
    }
}

void Frame() {
    SDL_Event e;
    while (SDL_PollEvent(&e))
        LogEvent(e);
    int w = 0, h = 0;
    // Asked anew each frame, in pixels, which can differ from the window size on a high-density
    // display.
    SDL_GL_GetDrawableSize(window, &w, &h);
    glViewport(0, 0, w, h);
    glClearColor(CLEAR_R, CLEAR_G, CLEAR_B, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    // Equality makes the report print once. The pixel is read before the swap, because the back
    // buffer's content is not guaranteed afterwards.
    if (++frameCount == REPORT_FRAME) {
        unsigned char pixel[4] = {};
        glReadPixels(w / 2, h / 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
        std::printf("smoke: frame %d drawable %dx%d pixel %d %d %d\n", frameCount, w, h, pixel[0], pixel[1],
                    pixel[2]);
    }
    SDL_GL_SwapWindow(window);
}

}  // namespace

int main() {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::printf("smoke: SDL_Init failed: %s\n", SDL_GetError());
        return 1;
    }
    CheckLibraries();
    // The attributes must be set before the window is created. OpenGL ES 3.0 is what Emscripten
    // maps to WebGL 2.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    window = SDL_CreateWindow("smoke", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 360, 640,
                              SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI);
    // Creating the context also makes it current, which glGetString and the calls in Frame depend
    // on.
    if (window == nullptr || SDL_GL_CreateContext(window) == nullptr) {
        std::printf("smoke: no GL context: %s\n", SDL_GetError());
        return 1;
    }
    std::printf("smoke: GL_VERSION %s\n", reinterpret_cast<const char*>(glGetString(GL_VERSION)));
    // A rate of 0 lets the browser's animation frames drive Frame. The final 1 simulates an
    // endless loop: the call unwinds main instead of returning, so the return below is not
    // reached.
    emscripten_set_main_loop(Frame, 0, 1);
    return 0;
}
