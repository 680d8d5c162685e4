// The Wiz's display start: SDL's video for the program's window, then the
// software screen over the console's framebuffer.
#include <SDL/SDL.h>

#include <cstdio>
#include <cstdlib>

#include "handheld/OpenGLCorvane.h"
#include "handheld/SoftScreen.h"
#include "runtime/Timer.h"

int OpenGLCorvane::OpenDisplay(void*, int w, int h, int, int fps, int samples, int) {
    framePeriod = FramePeriod(fps);
    multisampleCount = samples;
    if (SDL_Init(SDL_INIT_VIDEO) < 0) {
        std::printf("Couldn't initialize SDL:\n%s\n", SDL_GetError());
        std::exit(1);
    }
    std::printf("Set Vidmode\n");
    // Pixels reach the panel through the software screen; the surface only
    // gives the program its window.
    const SDL_Surface* surface = SDL_SetVideoMode(w, h, 16, SDL_DOUBLEBUF);
    if (surface == nullptr) std::printf("failed: %s\n", SDL_GetError());
    // A surface without OpenGL has no attributes to ask for: SDL's X11 video
    // would call into a GL library it never loaded.
    const bool openGl = surface != nullptr && (surface->flags & SDL_OPENGL) != 0;
    const auto report = [openGl](const char* name, SDL_GLattr attribute, int requested) {
        int value = 0;
        if (openGl) SDL_GL_GetAttribute(attribute, &value);
        std::printf("%s: requested %d, got %d\n", name, requested, value);
    };
    report("SDL_GL_RED_SIZE", SDL_GL_RED_SIZE, 5);
    report("SDL_GL_GREEN_SIZE", SDL_GL_GREEN_SIZE, 6);
    report("SDL_GL_BLUE_SIZE", SDL_GL_BLUE_SIZE, 5);
    report("SDL_GL_DEPTH_SIZE", SDL_GL_DEPTH_SIZE, 16);
    report("SDL_GL_DOUBLEBUFFER", SDL_GL_DOUBLEBUFFER, 1);
    colourDepth = 16;
    height = h;
    width = w;
    fullscreen = 0;
    // The frame clock runs on the screen's timer: without the screen the
    // program cannot go on. The screen has said which step failed.
    if (!TheScreen.Open(w, h, 0)) std::exit(1);
    nextFrameTime = static_cast<RtNumber>(GetRawMilliseconds());
    SetViewport2D(0, 0, 0, 0);
    displayOpen = 1;
    return 1;
}
