// Throughput of the software renderer's drawers against Mesa on the same
// scenes in a 320 x 240 RGB565 buffer. "softgl" measures this renderer,
// "mesa" Mesa through OSMesa with whatever GALLIUM_DRIVER says; "quick" after
// either runs each scene once only and a third argument picks one scene (for
// callgrind). Prints one line per scene: its name, the rate and the unit; in
// quick mode the number of units drawn instead of the rate. The large-triangle
// scenes count their pixels in what the renderer drew (pixels that leave the
// clear colour), and print that count per triangle as a fourth field.
#include <GL/gl.h>
#include <GL/osmesa.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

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
        if (quick) return n * unitsPerCall;
        if (seconds > 0.25) return n * unitsPerCall / seconds;
        n *= 2;
    }
}

bool Picked(const char* name) { return only == nullptr || std::strcmp(only, name) == 0; }

// Prints the rate of one scene, or in quick mode the units drawn, unless
// another scene was picked.
void Scene(const char* name, const char* unit, const std::function<void(int)>& draw, double unitsPerCall) {
    if (!Picked(name)) return;
    std::printf("%s %.2f %s\n", name, Rate(draw, unitsPerCall), quick ? "units" : unit);
}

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

// One scene set, drawn either by SoftGl or by Mesa.
struct Renderer {
    virtual ~Renderer() = default;
    virtual void Begin2D(bool blend) = 0;
    // Also clears the depth buffer.
    virtual void Begin3D() = 0;
    // With depth the corners' z is passed on, else the fan lies in z = 0.
    virtual void Fan(const std::vector<Corner>& corners, bool textured, bool depth = false) = 0;
    virtual void Finish() = 0;
    // Fills the colour buffer with one RGB565 colour.
    virtual void Clear(std::uint16_t rgb565) = 0;
};

std::vector<std::uint16_t> colour(kWidth* kHeight);
std::vector<std::int16_t> depth(kWidth* kHeight, 0x7FFF);
std::vector<std::uint16_t> sprite(32 * 32);

void Translucent(std::uint16_t* pixel, std::uint32_t c) {
    *pixel = static_cast<std::uint16_t>(((c & 0xF7DE) >> 1) + ((*pixel & 0xF7DE) >> 1));
}

struct SoftGlRenderer : Renderer {
    SoftGlRenderer() { SoftGl::Init(colour.data(), depth.data(), kWidth, kHeight); }
    void Begin2D(bool blend) override {
        SoftGl::Set3DMode(0);
        SoftGl::SetCullFace(0);
        SoftGl::LoadIdentity();
        SoftGl::SetViewport(0, 0, kWidth, kHeight);
        SoftGl::SetOrthoProjection(0, kWidth, kHeight, 0, -1.0f, 1.0f);
        SoftGl::SetPixelWriteFunc(blend ? &Translucent : nullptr);
        SoftGl::SetColourKey(kKey, 1);
    }
    void Begin3D() override {
        std::fill(depth.begin(), depth.end(), 0x7FFF);
        SoftGl::SetPixelWriteFunc(nullptr);
        SoftGl::Set3DMode(1);
        SoftGl::SetCullFace(0);
        SoftGl::SetViewport(0, 0, kWidth, kHeight);
        SoftGl::SetColourKey(kKey, 1);
        SoftGl::SetPerspectiveProjection(60, 320.0f / 240.0f, 1, 20);
        SoftGl::LoadIdentity();
    }
    void Fan(const std::vector<Corner>& corners, bool textured, bool withDepth) override {
        std::vector<float> packed;
        packed.reserve(6 * corners.size());
        for (const Corner& c : corners) {
            packed.insert(packed.end(), {c.x, c.y});
            if (withDepth) packed.push_back(c.z);
            packed.insert(packed.end(), {c.u, c.v});
            if (!textured) packed.push_back(0);  // the colour slot: 4 bytes
        }
        if (!textured) {
            for (std::size_t i = 0; i < corners.size(); ++i) {
                const unsigned char rgba[4] = {static_cast<unsigned char>(60 * i), 200, 90, 255};
                std::memcpy(&packed[(i + 1) * (withDepth ? 6 : 5) - 1], rgba, 4);
            }
        }
        SoftGl::BindTexture(textured ? sprite.data() : nullptr, 32, 32);
        SoftGl::DrawArrays(6, static_cast<int>(corners.size()), packed.data(), withDepth, 0, 1, !textured, 0);
    }
    void Finish() override {}
    void Clear(std::uint16_t rgb565) override { std::fill(colour.begin(), colour.end(), rgb565); }
};

struct MesaRenderer : Renderer {
    OSMesaContext context = OSMesaCreateContextExt(OSMESA_RGB_565, 16, 0, 0, nullptr);
    MesaRenderer() {
        OSMesaMakeCurrent(context, colour.data(), GL_UNSIGNED_SHORT_5_6_5, kWidth, kHeight);
        std::vector<unsigned char> rgba;
        for (std::uint16_t t : sprite) {
            rgba.insert(
                rgba.end(),
                {static_cast<unsigned char>((t >> 11) << 3), static_cast<unsigned char>(((t >> 5) & 63) << 2),
                 static_cast<unsigned char>((t & 31) << 3), static_cast<unsigned char>(t == kKey ? 0 : 255)});
        }
        GLuint name;
        glGenTextures(1, &name);
        glBindTexture(GL_TEXTURE_2D, name);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 32, 32, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glAlphaFunc(GL_GREATER, 0.5f);
        glDisable(GL_DITHER);
        glViewport(0, 0, kWidth, kHeight);
    }
    ~MesaRenderer() override { OSMesaDestroyContext(context); }
    void Begin2D(bool blend) override {
        glDisable(GL_DEPTH_TEST);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(0, kWidth, kHeight, 0, -1, 1);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glEnable(GL_ALPHA_TEST);
        if (blend) {
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            glColor4f(1, 1, 1, 0.5f);
        } else {
            glDisable(GL_BLEND);
            glColor4f(1, 1, 1, 1);
        }
    }
    void Begin3D() override {
        glClear(GL_DEPTH_BUFFER_BIT);
        glEnable(GL_ALPHA_TEST);
        glDisable(GL_BLEND);
        glColor4f(1, 1, 1, 1);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        const float f = 1.0f / std::tan(0.5236f);
        const float projection[16] = {f * 240 / 320, 0,  0, 0, 0,           f, 0, 0, 0, 0,
                                      -21.0f / 19,   -1, 0, 0, -40.0f / 19, 0};
        glLoadMatrixf(projection);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
    }
    void Fan(const std::vector<Corner>& corners, bool textured, bool withDepth) override {
        if (textured) {
            glEnable(GL_TEXTURE_2D);
        } else {
            glDisable(GL_TEXTURE_2D);
        }
        glBegin(GL_TRIANGLE_FAN);
        int i = 0;
        for (const Corner& c : corners) {
            if (!textured) glColor3ub(static_cast<unsigned char>(60 * i++), 200, 90);
            glTexCoord2f(c.u, c.v);
            glVertex3f(c.x, c.y, withDepth ? c.z : 0);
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

// A scene of `triangles` identical large triangles per draw(1), rated in
// Mpixel/s of the pixels that the renderer really drew; the fourth field is
// the pixels of one triangle.
void LargeScene(Renderer& r, const char* name, const std::function<void(int)>& draw, int triangles) {
    if (!Picked(name)) return;
    // In quick mode the one counted draw is the only one.
    const long pixels = DrawnPixels(r, draw);
    const double unitsPerCall = static_cast<double>(pixels) * triangles / 1e6;
    std::printf("%s %.6g %s %ld\n", name, quick ? unitsPerCall : Rate(draw, unitsPerCall),
                quick ? "units" : "Mpixel/s", pixels);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_drawers softgl|mesa [quick]\n");
        return 2;
    }
    quick = argc > 2 && std::strcmp(argv[2], "quick") == 0;
    if (quick && argc > 3) only = argv[3];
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
                r->Fan(Quad(40 + i % 240, 40 + i % 160, 32, 32, i * 0.1f), true);
            r->Finish();
        };
    };
    Scene("sprite-quads-opaque", "quads/s", sprites(false), 100);
    Scene("sprite-quads-blended", "quads/s", sprites(true), 100);
    // Half the screen per triangle.
    LargeScene(
        *r, "large-affine",
        [&](int n) {
            r->Begin2D(false);
            for (int i = 0; i < n * 10; ++i) r->Fan({{0, 0, 0, 0}, {320, 0, 4, 0}, {0, 240, 0, 3}}, true);
            r->Finish();
        },
        10);
    LargeScene(
        *r, "large-perspective-depth",
        [&](int n) {
            r->Begin3D();
            // Leans away: the far corner at z = -6, twice as far as the near
            // ones; about half the view.
            for (int i = 0; i < n * 10; ++i)
                r->Fan({{-2.5f, -1.6f, 0, 0, -3}, {2.5f, -1.6f, 4, 0, -3}, {0, 4.0f, 2, 4, -6}}, true, true);
            r->Finish();
        },
        10);
    Scene(
        "small-triangles", "triangles/s",
        [&](int n) {
            r->Begin2D(false);
            for (int i = 0; i < n * 1000; ++i) {
                const float x = static_cast<float>(i * 37 % 300), y = static_cast<float>(i * 53 % 220);
                r->Fan({{x, y, 0, 0}, {x + 8, y, 1, 0}, {x, y + 8, 0, 1}}, true);
            }
            r->Finish();
        },
        1000);
    Scene(
        "game-frame", "frames/s",
        [&](int n) {
            for (int f = 0; f < n; ++f) {
                for (int blend = 0; blend < 2; ++blend) {
                    r->Begin2D(blend != 0);
                    for (int p = 0; p < 2; ++p) r->Fan(Quad(80 + 160 * p, 120, 120, 80, 0.2f * f), false);
                    for (int b = 0; b < 50; ++b)
                        r->Fan(Quad(b * 6 % 320, b * 17 % 240, 16, 16, 0.3f * b + f), true);
                }
                r->Finish();
            }
        },
        1);
    return 0;
}
