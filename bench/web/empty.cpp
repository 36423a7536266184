// The baseline for the browser build's start-up and frame figures: an SDL2 window with a WebGL 2
// context and nothing else, cleared every animation frame. It logs one line after its first frame.
#include <GLES3/gl3.h>
#include <SDL2/SDL.h>
#include <emscripten.h>

#include <cstdio>

namespace {

SDL_Window* window = nullptr;
int frames = 0;

void Frame() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
    }
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window, &w, &h);
    glViewport(0, 0, w, h);
    glClearColor(0.2f, 0.3f, 0.4f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    SDL_GL_SwapWindow(window);
    if (++frames == 1) std::printf("empty: first frame %dx%d\n", w, h);
}

}  // namespace

int main() {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::printf("empty: SDL_Init failed: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    window = SDL_CreateWindow("empty", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 360, 640,
                              SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window == nullptr || SDL_GL_CreateContext(window) == nullptr) {
        std::printf("empty: no GL context: %s\n", SDL_GetError());
        return 1;
    }
    emscripten_set_main_loop(Frame, 0, 1);
    return 0;
}
