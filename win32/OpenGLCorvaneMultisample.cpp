// The display's multisampled pixel format, found through the WGL extensions.
#include <windows.h>

#include <GL/gl.h>
#include <GL/wglext.h>
#include <cstring>

#include "gfx2d/OpenGLCorvane.h"
#include "win32/GlExtensions.h"

namespace {

// The WGL extension list of the device context, else the GL one; null for none.
const char* ExtensionList(HDC dc) {
    auto getExtensions = GetGlEntryPoint<PFNWGLGETEXTENSIONSSTRINGARBPROC>("wglGetExtensionsStringARB");
    if (getExtensions != nullptr) {
        if (const char* list = getExtensions(dc)) return list;
    }
    return reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
}

// Whole words only: at the start or after a blank, and followed by the end or a blank.
bool ListHasWord(const char* list, const char* word) {
    const std::size_t n = std::strlen(word);
    if (list == nullptr || n == 0) return false;
    for (const char* at = std::strstr(list, word); at != nullptr; at = std::strstr(at + 1, word)) {
        const bool starts = at == list || at[-1] == ' ';
        const bool ends = at[n] == '\0' || at[n] == ' ';
        if (starts && ends) return true;
    }
    return false;
}

}  // namespace

int OpenGLCorvane::ChooseMultisampleFormat(void* deviceContext, const void*, int samples) {
    HDC dc = static_cast<HDC>(deviceContext);
    if (!ListHasWord(ExtensionList(dc), "WGL_ARB_multisample")) return 0;
    auto choose = GetGlEntryPoint<PFNWGLCHOOSEPIXELFORMATARBPROC>("wglChoosePixelFormatARB");
    if (choose == nullptr) return 0;
    for (int n = samples;; n /= 2) {
        const int attributes[] = {
            WGL_DRAW_TO_WINDOW_ARB, 1, WGL_SUPPORT_OPENGL_ARB, 1, WGL_ACCELERATION_ARB, WGL_FULL_ACCELERATION_ARB,
            WGL_COLOR_BITS_ARB, 24, WGL_ALPHA_BITS_ARB, 8, WGL_DEPTH_BITS_ARB, 24, WGL_STENCIL_BITS_ARB, 8,
            WGL_DOUBLE_BUFFER_ARB, 1, WGL_SAMPLE_BUFFERS_ARB, 1, WGL_SAMPLES_ARB, n, 0, 0,
        };
        const float noFloats[] = {0, 0};
        int format = 0;
        UINT found = 0;
        if (choose(dc, attributes, noFloats, 1, &format, &found) && found >= 1) return format;
        if (n / 2 == 0) return 0;
    }
}

int OpenGLCorvane::HasWglExtension(const char* name) {
    HDC dc = wglGetCurrentDC();
    return ListHasWord(ExtensionList(dc), name) ? 1 : 0;
}
