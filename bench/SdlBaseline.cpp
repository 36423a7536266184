// The cold-start baseline: a program that links SDL, starts it and quits, doing nothing else.
#include <SDL.h>

int main(int, char**) {
    if (SDL_Init(0) != 0) return 1;
    SDL_Quit();
    return 0;
}
