// Mesa's off-screen renderer set up as a reference for the software renderer.
#include "MesaReference.h"

#include <GL/gl.h>

#include <cstdlib>

// Mesa keeps a few blocks of its context set-up to the end of the process;
// the leak checker of the sanitizer build is told that they are Mesa's.
extern "C" const char* __lsan_default_suppressions() { return "leak:libOSMesa.so\n"; }

namespace {

// A context with a 16-bit depth buffer that draws into buffer, made current;
// null when Mesa refuses either step.
OSMesaContext CurrentContext(GLenum format, void* buffer, GLenum type, int width, int height) {
    OSMesaContext context = OSMesaCreateContextExt(format, 16, 0, 0, nullptr);
    // A context that cannot be made current is destroyed here, so a null result leaves the caller
    // nothing to free.
    if (context != nullptr && !OSMesaMakeCurrent(context, buffer, type, width, height)) {
        OSMesaDestroyContext(context);
        return nullptr;
    }
    return context;
}

}  // namespace

MesaReference::MesaReference() : buffer_(kWidth * kHeight * 4) {
    context_ = CurrentContext(OSMESA_RGBA, buffer_.data(), GL_UNSIGNED_BYTE, kWidth, kHeight);
    if (context_ == nullptr) return;
    glViewport(0, 0, kWidth, kHeight);
}

MesaReference::~MesaReference() {
    // The destructor body runs before the members are destroyed, so the context goes while the
    // buffer it draws into still exists.
    if (context_ != nullptr) OSMesaDestroyContext(context_);
}

std::vector<float> MesaReference::Matrix(unsigned int which) const {
    std::vector<float> m(16);
    glGetFloatv(which, m.data());
    return m;
}

std::vector<std::vector<FeedbackVertex>> MesaReference::Feedback(const std::function<void()>& draw) const {
    // A triangle takes 2 + 3 * 11 = 35 floats, so 65536 hold 1872 of them.
    std::vector<GLfloat> values(1 << 16);
    // GL needs the buffer set before it enters feedback mode.
    glFeedbackBuffer(static_cast<GLsizei>(values.size()), GL_3D_COLOR_TEXTURE, values.data());
    glRenderMode(GL_FEEDBACK);
    draw();
    // Leaving feedback mode returns the number of floats written, or a negative number if they did
    // not fit; the loop then never runs and the result is empty.
    const GLint used = glRenderMode(GL_RENDER);
    std::vector<std::vector<FeedbackVertex>> polygons;
    // Each vertex: x, y, z, r, g, b, a, s, t, r, q.
    constexpr int kVertexValues = 11;
    for (GLint i = 0; i < used;) {
        const auto token = static_cast<GLint>(values[i++]);
        // A point, line or other token ends the parse, and polygons after it are dropped.
        if (token != GL_POLYGON_TOKEN) break;
        const auto n = static_cast<GLint>(values[i++]);
        std::vector<FeedbackVertex> polygon;
        for (GLint k = 0; k < n; ++k, i += kVertexValues) {
            polygon.push_back({values[i], values[i + 1], values[i + 2], values[i + 7], values[i + 8]});
        }
        polygons.push_back(polygon);
    }
    return polygons;
}

int MesaReference::CoveredPixels(const std::function<void()>& draw) {
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    glColor4f(1, 1, 1, 1);
    draw();
    // Drawing must be complete before the bytes of buffer_ are read directly.
    glFinish();
    int covered = 0;
    // Looks at the red byte of each RGBA pixel: the clear leaves it 0 and the white set above
    // makes it 255, so a draw that sets a colour without red would not count.
    for (std::size_t i = 0; i < buffer_.size(); i += 4) covered += buffer_[i] != 0;
    return covered;
}

MesaScreen::MesaScreen() : pixels_(kWidth * kHeight) {
    // Has to come before the context is created, when Mesa picks its driver; the final 0 keeps a
    // value already in the environment.
    setenv("GALLIUM_DRIVER", "softpipe", 0);
    context_ = CurrentContext(OSMESA_RGB_565, pixels_.data(), GL_UNSIGNED_SHORT_5_6_5, kWidth, kHeight);
    if (context_ == nullptr) return;
    glViewport(0, 0, kWidth, kHeight);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, kWidth, kHeight, 0, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // GL starts with dithering on, which could shift RGB565 colours.
    glDisable(GL_DITHER);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
}

MesaScreen::~MesaScreen() {
    if (context_ != nullptr) OSMesaDestroyContext(context_);
}

std::uint16_t MesaScreen::Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) return 0;
    // Rows are stored bottom first: (0, 0) reads index 239 * 320 = 76480.
    return pixels_[(kHeight - 1 - y) * kWidth + x];
}

unsigned int UploadRgb565Texture(const std::vector<std::uint16_t>& texels, int size, int key) {
    std::vector<unsigned char> rgba;
    for (int row = size - 1; row >= 0; --row) {  // GL's row 0 is our last
        for (int c = 0; c < size; ++c) {
            // Channels widen to 0..255 rounding down: a red of 16 becomes 16 * 255 / 31 = 131. A
            // texel is 0..65535, so the default key of -1 matches none.
            const std::uint16_t t = texels[row * size + c];
            rgba.insert(rgba.end(), {static_cast<unsigned char>((t >> 11) * 255 / 31),
                                     static_cast<unsigned char>(((t >> 5) & 0x3F) * 255 / 63),
                                     static_cast<unsigned char>((t & 0x1F) * 255 / 31),
                                     static_cast<unsigned char>(t == key ? 0 : 255)});
        }
    }
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, size, size, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // The default minifying filter needs mipmaps; with level 0 alone the texture would be
    // incomplete and not be applied.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    return name;
}
