// Throughput of the software renderer's drawers against Mesa on the same
// scenes in a 320 x 240 RGB565 buffer. "softgl" measures this renderer,
// "mesa" Mesa through OSMesa with whatever GALLIUM_DRIVER says; "quick" after
// either runs each scene once only, and a scene's name after either picks
// that scene alone (for callgrind, or for one more Mesa). Prints one line per
// scene: its name, the rate, the unit and the pixels that one pass of the
// scene leaves differing from the clear colour, the check that both sides
// drew the same; in quick mode the number of units drawn takes the rate's
// place. The large-triangle scenes are rated in those pixels. Both sides draw
// the same things: Mesa's samples are moved to this renderer's pixel
// corners, and what one side blends the other blends too, half and half.
#include <GL/gl.h>
#include <GL/osmesa.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "handheld/SoftScreen.h"
#include "softrender/SoftGl.h"

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 240;
constexpr std::uint16_t kKey = 0xF81F;

bool quick = false;
const char* only = nullptr;

// Calls draw(n) with growing n until it takes a quarter of a second; returns
// the rate of units per second, units being what one draw(1) does.
double Rate(const std::function<void(int)>& draw, double unitsPerCall) {
    int n = 1;
    for (;;) {
        const auto start = std::chrono::steady_clock::now();
        draw(n);
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (seconds > 0.25) return n * unitsPerCall / seconds;
        n *= 2;
    }
}

bool Picked(const char* name) { return only == nullptr || std::strcmp(only, name) == 0; }

struct Corner {
    float x, y, u, v;
    float z = 0;
};

// A w x h quad turned by angle about (cx, cy).
std::vector<Corner> Quad(float cx, float cy, float w, float h, float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    std::vector<Corner> q;
    const float k[4][2] = {{-1, 1}, {1, 1}, {1, -1}, {-1, -1}};
    for (const auto& p : k) {
        const float x = p[0] * w / 2, y = p[1] * h / 2;
        q.push_back({cx + x * c - y * s, cy + x * s + y * c, (p[0] + 1) / 2, (1 - p[1]) / 2});
    }
    return q;
}

// How a fan is drawn. Textured fans are white, untextured ones take the
// corner colours; with depth the corners' z is passed on, else the fan lies
// in z = 0.
struct FanStyle {
    bool textured;
    bool depth = false;
};

// The colour of corner i of an untextured fan.
std::array<unsigned char, 3> CornerColour(std::size_t i) {
    return {static_cast<unsigned char>(60 * i), 200, 90};
}

// One scene set, drawn either by SoftGl or by Mesa. While blending every fan
// is drawn half and half over what is there.
struct Renderer {
    virtual ~Renderer() = default;
    virtual void Begin2D(bool blend) = 0;
    // Also clears the depth buffer.
    virtual void Begin3D() = 0;
    virtual void Fan(const std::vector<Corner>& corners, FanStyle style) = 0;
    virtual void Finish() = 0;
    // Fills the colour buffer with one RGB565 colour.
    virtual void Clear(std::uint16_t rgb565) = 0;
};

std::vector<std::uint16_t> colour(kWidth* kHeight);
std::vector<std::int16_t> depth(kWidth* kHeight, 0x7FFF);
std::vector<std::uint16_t> sprite(32 * 32);

// Half and half: the handhelds' translucent mode at half opacity.
constexpr std::int32_t kHalfTranslucent = -128;

struct SoftGlRenderer : Renderer {
    bool blending = false;

    SoftGlRenderer() {
        SoftGl::Init(colour.data(), depth.data(), kWidth, kHeight);
        SoftGl::SetKnownBlends(SoftScreen::BlendFunctions());
        TheScreen.SetBlendMode(kHalfTranslucent);
    }
    void Begin2D(bool blend) override {
        blending = blend;
        SoftGl::Set3DMode(0);
        SoftGl::SetCullFace(0);
        SoftGl::LoadIdentity();
        SoftGl::SetViewport(0, 0, kWidth, kHeight);
        SoftGl::SetOrthoProjection(0, kWidth, kHeight, 0, -1.0f, 1.0f);
        SoftGl::SetPixelWriteFunc(blend ? TheScreen.pixelWrite : nullptr);
        SoftGl::SetColourKey(kKey, 1);
    }
    void Begin3D() override {
        blending = false;
        std::fill(depth.begin(), depth.end(), 0x7FFF);
        SoftGl::SetPixelWriteFunc(nullptr);
        SoftGl::Set3DMode(1);
        SoftGl::SetCullFace(0);
        SoftGl::SetViewport(0, 0, kWidth, kHeight);
        SoftGl::SetColourKey(kKey, 1);
        SoftGl::SetPerspectiveProjection(60, 320.0f / 240.0f, 1, 20);
        SoftGl::LoadIdentity();
    }
    void Fan(const std::vector<Corner>& corners, FanStyle style) override {
        // Textured fans without vertex colours store their texels even while
        // a blend function is installed; white corners make them blend.
        const bool coloured = !style.textured || blending;
        std::vector<unsigned char> packed;
        auto append = [&](const void* p, std::size_t n) {
            const auto* b = static_cast<const unsigned char*>(p);
            packed.insert(packed.end(), b, b + n);
        };
        for (std::size_t i = 0; i < corners.size(); ++i) {
            const Corner& c = corners[i];
            append(&c.x, sizeof c.x);
            append(&c.y, sizeof c.y);
            if (style.depth) append(&c.z, sizeof c.z);
            append(&c.u, sizeof c.u);
            append(&c.v, sizeof c.v);
            if (coloured) {
                const auto rgb =
                    style.textured ? std::array<unsigned char, 3>{255, 255, 255} : CornerColour(i);
                packed.insert(packed.end(), {rgb[0], rgb[1], rgb[2], 255});
            }
        }
        SoftGl::BindTexture(style.textured ? sprite.data() : nullptr, 32, 32);
        SoftGl::DrawArrays(6, static_cast<int>(corners.size()), packed.data(), style.depth, 0, 1, coloured,
                           0);
    }
    void Finish() override {}
    void Clear(std::uint16_t rgb565) override { std::fill(colour.begin(), colour.end(), rgb565); }
};

struct MesaRenderer : Renderer {
    OSMesaContext context = OSMesaCreateContextExt(OSMESA_RGB_565, 16, 0, 0, nullptr);
    unsigned char alpha = 255;

    MesaRenderer() {
        OSMesaMakeCurrent(context, colour.data(), GL_UNSIGNED_SHORT_5_6_5, kWidth, kHeight);
        // GL's row 0 is the last row of ours: v = 0 reads it on both sides.
        std::vector<unsigned char> rgba;
        for (int row = 31; row >= 0; --row) {
            for (int column = 0; column < 32; ++column) {
                const std::uint16_t t = sprite[32 * row + column];
                rgba.insert(rgba.end(), {static_cast<unsigned char>((t >> 11) << 3),
                                         static_cast<unsigned char>(((t >> 5) & 63) << 2),
                                         static_cast<unsigned char>((t & 31) << 3),
                                         static_cast<unsigned char>(t == kKey ? 0 : 255)});
            }
        }
        GLuint name;
        glGenTextures(1, &name);
        glBindTexture(GL_TEXTURE_2D, name);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 32, 32, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
        // Keyed texels have alpha 0; half-transparent fans pass, as in the
        // Windows program's 2D.
        glAlphaFunc(GL_GREATER, 0.05f);
        glEnable(GL_ALPHA_TEST);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDisable(GL_DITHER);
        glViewport(0, 0, kWidth, kHeight);
    }
    ~MesaRenderer() override { OSMesaDestroyContext(context); }
    void Begin2D(bool blend) override {
        glDisable(GL_DEPTH_TEST);
        Fixed16 projection[16];
        BuildOrthoMatrix(projection, 0, kWidth << 16, kHeight << 16, 0, -kFixedOne, kFixedOne);
        LoadProjection(projection);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        if (blend) {
            glEnable(GL_BLEND);
        } else {
            glDisable(GL_BLEND);
        }
        alpha = blend ? 128 : 255;
    }
    void Begin3D() override {
        glClear(GL_DEPTH_BUFFER_BIT);
        glDisable(GL_BLEND);
        alpha = 255;
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        Fixed16 projection[16];
        BuildPerspectiveMatrix(projection, 60 << 16, FixedFromFloat(320.0f / 240.0f), kFixedOne, 20 << 16);
        LoadProjection(projection);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
    }
    // Our projection matrix, after a move by half a pixel right and down
    // that puts Mesa's pixel centres onto our pixel corners: both sides
    // place every vertex alike.
    static void LoadProjection(const Fixed16* ours) {
        float columns[16];
        for (int row = 0; row < 4; ++row) {
            for (int column = 0; column < 4; ++column)
                columns[4 * column + row] = ours[4 * row + column] / 65536.0f;
        }
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glTranslatef(1.0f / kWidth, -1.0f / kHeight, 0);
        glMultMatrixf(columns);
    }
    void Fan(const std::vector<Corner>& corners, FanStyle style) override {
        if (style.textured) {
            glEnable(GL_TEXTURE_2D);
        } else {
            glDisable(GL_TEXTURE_2D);
        }
        glBegin(GL_TRIANGLE_FAN);
        for (std::size_t i = 0; i < corners.size(); ++i) {
            const Corner& c = corners[i];
            const auto rgb = style.textured ? std::array<unsigned char, 3>{255, 255, 255} : CornerColour(i);
            glColor4ub(rgb[0], rgb[1], rgb[2], alpha);
            glTexCoord2f(c.u, c.v);
            glVertex3f(c.x, c.y, style.depth ? c.z : 0);
        }
        glEnd();
    }
    void Finish() override { glFinish(); }
    void Clear(std::uint16_t rgb565) override {
        glClearColor(static_cast<float>(rgb565 >> 11) / 31, static_cast<float>((rgb565 >> 5) & 63) / 63,
                     static_cast<float>(rgb565 & 31) / 31, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glFinish();
    }
};

// The pixels that one draw(1) of a scene leaves differing from a clear
// colour that it never draws (the key colour: keyed texels are not drawn),
// so the pixels that its triangles cover when they all cover the same.
long DrawnPixels(Renderer& r, const std::function<void(int)>& draw) {
    r.Clear(kKey);
    draw(1);
    return static_cast<long>(colour.size() - std::count(colour.begin(), colour.end(), kKey));
}

// Runs one scene unless another was picked. Its first draw(1) counts the
// pixels and warms the renderer up (Mesa compiles its shaders for each new
// state on first use); the timed draws follow. A scene rated per pixel
// (count the triangles of one draw(1)) is rated in Mpixel/s of the pixels
// drawn, any other in count units per draw(1).
void Scene(Renderer& r, const char* name, const char* unit, const std::function<void(int)>& draw, int count,
           bool perPixel = false) {
    if (!Picked(name)) return;
    const long pixels = DrawnPixels(r, draw);
    const double unitsPerCall = perPixel ? static_cast<double>(pixels) * count / 1e6 : count;
    // In quick mode the one counted draw is the only one.
    std::printf("%s %.6g %s %ld\n", name, quick ? unitsPerCall : Rate(draw, unitsPerCall),
                quick      ? "units"
                : perPixel ? "Mpixel/s"
                           : unit,
                pixels);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_drawers softgl|mesa [quick] [scene]\n");
        return 2;
    }
    int next = 2;
    quick = argc > next && std::strcmp(argv[next], "quick") == 0;
    if (quick) ++next;
    if (argc > next) only = argv[next];
    for (int i = 0; i < 32 * 32; ++i) sprite[i] = (i % 7 == 0) ? kKey : static_cast<std::uint16_t>(i * 613);
    std::unique_ptr<Renderer> r;
    if (std::strcmp(argv[1], "mesa") == 0) {
        r = std::make_unique<MesaRenderer>();
    } else {
        r = std::make_unique<SoftGlRenderer>();
    }
    auto sprites = [&](bool blend) {
        return [&, blend](int n) {
            r->Begin2D(blend);
            for (int i = 0; i < n * 100; ++i)
                r->Fan(Quad(40 + i % 240, 40 + i % 160, 32, 32, i * 0.1f), {true});
            r->Finish();
        };
    };
    Scene(*r, "sprite-quads-opaque", "quads/s", sprites(false), 100);
    Scene(*r, "sprite-quads-blended", "quads/s", sprites(true), 100);
    // Half the screen per triangle.
    Scene(
        *r, "large-affine", "",
        [&](int n) {
            r->Begin2D(false);
            for (int i = 0; i < n * 10; ++i) r->Fan({{0, 0, 0, 0}, {320, 0, 4, 0}, {0, 240, 0, 3}}, {true});
            r->Finish();
        },
        10, true);
    Scene(
        *r, "large-perspective-depth", "",
        [&](int n) {
            r->Begin3D();
            // Leans away: the far corner at z = -6, twice as far as the near
            // ones; about half the view.
            for (int i = 0; i < n * 10; ++i)
                r->Fan({{-2.5f, -1.6f, 0, 0, -3}, {2.5f, -1.6f, 4, 0, -3}, {0, 4.0f, 2, 4, -6}},
                       {true, true});
            r->Finish();
        },
        10, true);
    Scene(
        *r, "small-triangles", "triangles/s",
        [&](int n) {
            r->Begin2D(false);
            for (int i = 0; i < n * 1000; ++i) {
                // A quarter pixel off the sample grid: no sample lies on an
                // edge, where each renderer's own tie rule would decide.
                const float x = static_cast<float>(i * 37 % 300) + 0.25f;
                const float y = static_cast<float>(i * 53 % 220) + 0.25f;
                r->Fan({{x, y, 0, 0}, {x + 8, y, 1, 0}, {x, y + 8, 0, 1}}, {true});
            }
            r->Finish();
        },
        1000);
    // Two coloured panels and 50 sprites, drawn once opaque and once blended.
    Scene(
        *r, "game-frame", "frames/s",
        [&](int n) {
            for (int f = 0; f < n; ++f) {
                for (int blend = 0; blend < 2; ++blend) {
                    r->Begin2D(blend != 0);
                    for (int p = 0; p < 2; ++p) r->Fan(Quad(80 + 160 * p, 120, 120, 80, 0.2f * f), {false});
                    for (int b = 0; b < 50; ++b)
                        r->Fan(Quad(b * 6 % 320, b * 17 % 240, 16, 16, 0.3f * b + f), {true});
                }
                r->Finish();
            }
        },
        1);
    return 0;
}
