// An off-screen surface's framebuffer object and depth renderbuffer.
#include <windows.h>

#include <GL/gl.h>
#include <GL/glext.h>

#include <cstdio>

#include "gfx2d/OpenGLCorvane.h"
#include "win32/GlExtensions.h"

namespace {

// Every entry point that making, using and releasing a surface calls; a
// driver without one of them leaves surfaces in copy mode.
bool HasFramebufferEntryPoints() {
    return GlExt.GenFramebuffersEXT != nullptr && GlExt.GenRenderbuffersEXT != nullptr &&
           GlExt.BindRenderbufferEXT != nullptr && GlExt.RenderbufferStorageEXT != nullptr &&
           GlExt.CheckFramebufferStatusEXT != nullptr && GlExt.BindFramebufferEXT != nullptr &&
           GlExt.FramebufferTexture2DEXT != nullptr && GlExt.FramebufferRenderbufferEXT != nullptr &&
           GlExt.DeleteFramebuffersEXT != nullptr && GlExt.DeleteRenderbuffersEXT != nullptr;
}

}  // namespace

void OffscreenSurface::Release() {
    if (framebuffer != 0) GlExt.DeleteFramebuffersEXT(1, &framebuffer);
    if (depthRenderbuffer != 0) GlExt.DeleteRenderbuffersEXT(1, &depthRenderbuffer);
    *this = {};
}

// A failure releases what was made so far, so no name is left behind.
bool OffscreenSurface::Init(int w, int h, bool withDepth) {
    Release();
    if (!HasFramebufferEntryPoints()) return false;
    GlExt.GenFramebuffersEXT(1, &framebuffer);
    if (framebuffer == 0) {
        std::puts("glGenFramebuffersExt failed");
        return false;
    }
    if (withDepth) {
        GlExt.GenRenderbuffersEXT(1, &depthRenderbuffer);
        if (depthRenderbuffer == 0) {
            std::puts("glGenRenderbuffersExt failed");
            Release();
            return false;
        }
        GlExt.BindRenderbufferEXT(GL_RENDERBUFFER_EXT, depthRenderbuffer);
        GlExt.RenderbufferStorageEXT(GL_RENDERBUFFER_EXT, GL_DEPTH_COMPONENT24, w, h);
    }
    if (GlExt.CheckFramebufferStatusEXT(GL_FRAMEBUFFER_EXT) != GL_FRAMEBUFFER_COMPLETE_EXT) {
        std::puts("glCheckFramebufferStatusExt failed");
        Release();
        return false;
    }
    width = w;
    height = h;
    return true;
}
