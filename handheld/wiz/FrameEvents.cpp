// The Wiz's event pump: SDL's events of the program's window.
#include "handheld/OpenGLCorvane.h"
#include "handheld/PresentFrameWait.h"

int IsQuitEvent(const SDL_Event& event) {
    if (event.type == SDL_QUIT) return 1;
    return event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_ESCAPE ? 1 : 0;
}

// Takes every pending event; 0 at the first that ends the program.
int OpenGLCorvane::PumpMessages(void*) {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        if (IsQuitEvent(event) != 0) return 0;
    }
    return 1;
}
