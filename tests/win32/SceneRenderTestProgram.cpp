// A program on the real shell that draws objects through the scene object
// (a lit, textured sphere; a frame-blended one under two sprites; a
// cel-shaded one with its outline; a sphere-mapped one; a normal-mapped
// square; a lit sphere under a sprite number outside the table), and the
// same triangles straight through OpenGL with the state that each draw
// should set, reads both pictures back and writes to "render.txt" one line
// per object:
//   NAME INTERIOR DIFFERING OURS_OBJECT MESA_OBJECT OURS_BLACK MESA_BLACK
// the pixels compared away from edges, of them those that differ by more
// than one step in a channel, and in each picture the pixels of the object
// and the black ones (the outline). Both pictures are kept as NAME-ours.png
// and NAME-mesa.png. The shader checks follow (SceneShaderChecks.cpp).
#include <GL/gl.h>
#include <GL/glext.h>
#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "game/GameEntry.h"
#include "gfx2d/EngineObjects.h"
#include "gfx2d/OpenGLCorvane.h"
#include "gfx2d/PresentFrame.h"
#include "runtime/CallableFunctions.h"
#include "scene3d/Corvane3D.h"
#include "tests/win32/SceneRenderGeometry.h"
#include "tests/win32/SceneShaderChecks.h"
#include "tests/win32/support/ProgramImages.h"
#include "tests/win32/support/TestProgram.h"
#include "win32/GlExtensions.h"

namespace {

using qvxtest::Corner;
using qvxtest::Triangles;

constexpr int kW = qvxtest::kTestScreenWidth, kH = qvxtest::kTestScreenHeight;
constexpr float kPi = 3.14159265f;
const float kEye[3] = {0, 0, 6};
const int kBackground[3] = {51, 77, 102};

PFNGLACTIVETEXTUREARBPROC ActiveTexture;
PFNGLMULTITEXCOORD2FARBPROC MultiTexCoord2f;

// Where an object stands: moved by position, turned by angle degrees about y.
struct Pose {
    float position[3];
    float angle;
};

void PlaceEntity(Corvane3D& scene, const Pose& pose) {
    scene.EntityStack().SetPosition(pose.position[0], pose.position[1], pose.position[2]);
    scene.EntityStack().AddRotation(pose.angle, 0, 1, 0);
}

void PushPose(const Pose& pose) {
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glTranslatef(pose.position[0], pose.position[1], pose.position[2]);
    glRotatef(pose.angle, 0, 1, 0);
}

// A world point in the object's own coordinates.
void IntoObject(const Pose& pose, const float* world, float (&out)[3]) {
    const float d[3] = {world[0] - pose.position[0], world[1] - pose.position[1],
                        world[2] - pose.position[2]};
    const float c = std::cos(pose.angle * kPi / 180), s = std::sin(pose.angle * kPi / 180);
    out[0] = c * d[0] - s * d[2];
    out[1] = d[1];
    out[2] = s * d[0] + c * d[2];
}

void Normalise(float (&v)[3]) {
    const float squared = v[0] * v[0] + v[1] * v[1] + v[2] * v[2];
    if (squared <= 0.0000001f) return;
    const float length = std::sqrt(squared);
    for (float& x : v) x /= length;
}

// Slot n as one part of the given frames, with normals as given: a scene
// with its own textures (the part's indexes a and b into them) when there
// are textures, else a mesh drawn with the sprites bound.
void MakeSlot(Corvane3D& scene, int n, const std::vector<Triangles>& frames,
              const std::vector<GLuint>& textures, int a, int b) {
    ObjectSlot& slot = scene.objects[n];
    slot.Release();
    ResizeObjectParts(slot.parts, 1);
    slot.parts.count = 1;
    MeshObjectX& part = slot.parts[0];
    for (const Triangles& corners : frames) {
        ReserveMeshFrames(part.frames, part.frames.count + 1);
        MeshFrame& frame = part.frames[part.frames.count++];
        for (const Corner& c : corners) {
            MeshVertex v{};
            std::copy(c.p, c.p + 3, v.position);
            std::copy(c.n, c.n + 3, v.normal);
            v.u = c.u;
            v.v = c.v;
            SetVertexColour(v, c.colour);
            frame.vertices.Append(v);
        }
    }
    part.BuildPalette();
    part.hasNormals = 1;
    part.BuildTriangleLists();
    part.ComputeBoundingSpheres();
    part.textureA = a;
    part.textureB = b;
    for (GLuint t : textures) slot.sceneTextures.Append(t);
    slot.scene = textures.empty() ? 0 : 1;
    slot.loaded = 1;
}

// Sprite n loaded from a PNG of the picture, as a program loads its images.
void LoadSprite(int n, const char* name, std::uint8_t (*texel)(int x, int y, int c)) {
    qvxtest::WriteRgbPng(qvxtest::TempFile(name), 64, 64, [&](int x, int y) {
        return qvxtest::Rgb{texel(x, y, 0), texel(x, y, 1), texel(x, y, 2)};
    });
    EngineDisplay->LoadSpriteFromFile(n, qvxtest::TempFile(name).c_str(), -1, false);
}

GLuint SpriteTexture(int n) { return EngineDisplay->sprites[n].texture; }

void Rgb(std::uint32_t colour) { glColor3ub(colour & 255, (colour >> 8) & 255, (colour >> 16) & 255); }

void BindUnit(GLenum unit, GLuint texture) {
    ActiveTexture(unit);
    if (texture == 0) {
        glDisable(GL_TEXTURE_2D);
    } else {
        glBindTexture(GL_TEXTURE_2D, texture);
        glEnable(GL_TEXTURE_2D);
    }
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
}

// Texturing, texture environments and colour material as a fresh draw finds them.
void ResetReferenceState() {
    BindUnit(GL_TEXTURE1_ARB, 0);
    BindUnit(GL_TEXTURE0_ARB, 0);
    glEnable(GL_COLOR_MATERIAL);
    glColor4f(1, 1, 1, 1);
}

void Corners(const Triangles& corners, const std::function<void(const Corner&)>& before) {
    glBegin(GL_TRIANGLES);
    for (const Corner& c : corners) {
        before(c);
        glVertex3fv(c.p);
    }
    glEnd();
}

std::uint32_t White(int, int) { return 0x00FFFFFF; }
std::uint32_t Bands(int stack, int stacks) { return stack < stacks / 2 ? 0x002060F0 : 0x00F0A040; }
std::uint32_t Shaded(int stack, int stacks) {
    const int t = 128 * stack / stacks;
    return static_cast<std::uint32_t>((127 + t) | (230 << 8) | ((255 - t) << 16));
}

// The pixels of the object, its black pixels, and those compared away from
// the edges: a pixel whose eight neighbours in Mesa's picture are of the
// object and within 16 of it per channel (what four steps of the handheld's
// green are); of them those that differ by more than one step.
struct Figures {
    int interior = 0, differing = 0, oursObject = 0, mesaObject = 0, oursBlack = 0, mesaBlack = 0;
};

using Picture = std::vector<unsigned char>;

int Channel(const Picture& p, int x, int y, int c) { return p[3 * (y * kW + x) + c]; }

bool IsBackground(const Picture& p, int x, int y) {
    for (int c = 0; c < 3; ++c) {
        if (std::abs(Channel(p, x, y, c) - kBackground[c]) > 1) return false;
    }
    return true;
}

bool IsBlack(const Picture& p, int x, int y) {
    return Channel(p, x, y, 0) + Channel(p, x, y, 1) + Channel(p, x, y, 2) <= 6;
}

int Difference(const Picture& p, int x, int y, const Picture& q, int u, int v) {
    int worst = 0;
    for (int c = 0; c < 3; ++c) worst = std::max(worst, std::abs(Channel(p, x, y, c) - Channel(q, u, v, c)));
    return worst;
}

Figures Compare(const Picture& ours, const Picture& mesa) {
    Figures f;
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            f.oursObject += !IsBackground(ours, x, y);
            f.mesaObject += !IsBackground(mesa, x, y);
            f.oursBlack += IsBlack(ours, x, y);
            f.mesaBlack += IsBlack(mesa, x, y);
            if (x == 0 || y == 0 || x == kW - 1 || y == kH - 1) continue;
            bool edge = false;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    if (IsBackground(mesa, x + dx, y + dy) ||
                        Difference(mesa, x + dx, y + dy, mesa, x, y) > 16)
                        edge = true;
                }
            }
            if (edge) continue;
            ++f.interior;
            f.differing += Difference(ours, x, y, mesa, x, y) > 1;
        }
    }
    return f;
}

Picture ReadPicture() {
    glFinish();
    Picture rgb(3 * kW * kH);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, kW, kH, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    return rgb;
}

void KeepPicture(const std::string& name, const Picture& rgb) {
    qvxtest::WriteRgbPng(qvxtest::TempFile(name.c_str()), kW, kH, [&](int x, int y) {
        const unsigned char* p = &rgb[3 * ((kH - 1 - y) * kW + x)];
        return qvxtest::Rgb{p[0], p[1], p[2]};
    });
}

// One object: the scene state both pictures share (after Begin3D and the
// camera), our draw, and the direct one.
struct Case {
    const char* name;
    std::function<void()> setup;
    std::function<void()> ours;
    std::function<void()> mesa;
};

std::string Run(Corvane3D& scene, const Case& c) {
    auto picture = [&](const std::function<void()>& draw) {
        scene.Begin3D(1, 100, 60);
        scene.SetCamera(kEye[0], kEye[1], kEye[2], 0, 0, 0);
        glClearColor(kBackground[0] / 255.0f, kBackground[1] / 255.0f, kBackground[2] / 255.0f, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        c.setup();
        draw();
        return ReadPicture();
    };
    const Picture ours = picture(c.ours);
    const Picture mesa = picture([&] {
        ResetReferenceState();
        c.mesa();
        ResetReferenceState();
    });
    KeepPicture(std::string(c.name) + "-ours.png", ours);
    KeepPicture(std::string(c.name) + "-mesa.png", mesa);
    const Figures f = Compare(ours, mesa);
    std::ostringstream out;
    out << c.name << " " << f.interior << " " << f.differing << " " << f.oursObject << " " << f.mesaObject
        << " " << f.oursBlack << " " << f.mesaBlack << "\n";
    return out.str();
}

void SwitchLightOff(Corvane3D& scene) { scene.SetLight(0, 0, 0, 0, 0, 0, 0, 0, 0, false); }

std::vector<Case> Cases(Corvane3D& scene) {
    std::vector<Case> cases;

    // A lit, textured sphere from its static buffer.
    {
        const Pose pose{{0.3f, -0.2f, 0}, 35};
        const Triangles sphere = qvxtest::Sphere(1.6f, 24, 16, White);
        const GLuint texture = qvxtest::SmoothTexture();
        MakeSlot(scene, 10, {sphere}, {texture}, 0, -1);
        cases.push_back({"lit", [&scene] { scene.SetLight(0, 0x00FFFFFF, 3, 4, 5, 0, 0, 0, 120, false); },
                         [&scene, pose] {
                             PlaceEntity(scene, pose);
                             scene.DrawObject(10, 0, 0, 0, false);
                         },
                         [pose, sphere, texture] {
                             BindUnit(GL_TEXTURE0_ARB, texture);
                             PushPose(pose);
                             Corners(sphere, [](const Corner& c) {
                                 glNormal3fv(c.n);
                                 glTexCoord2f(c.u, c.v);
                             });
                             glPopMatrix();
                         }});
    }

    // Two frames of a coloured, lit sphere, 0.3 of frame 1 blended into
    // frame 0 (texture coordinates from frame 1), with a texture offset and
    // two sprites bound: the first on unit 1, the second on unit 0.
    {
        const Pose pose{{-0.2f, 0.1f, 0.5f}, -50};
        const Triangles first = qvxtest::Sphere(1.4f, 24, 16, Shaded);
        Triangles second = first;
        for (Corner& c : second) {
            c.p[0] *= 1.25f;
            c.p[1] *= 0.6f;
            c.p[2] += 0.3f * c.p[1];
            c.n[0] /= 1.25f;
            c.n[1] /= 0.6f;
            Normalise(c.n);
            c.u += 0.25f;
            c.v += 0.125f;
        }
        MakeSlot(scene, 11, {first, second}, {}, -1, -1);
        cases.push_back({"blended",
                         [&scene] {
                             scene.SetLight(0, 0x00FFFFFF, -4, 3, 5, 0, 0, 0, 120, false);
                             scene.SetTextureOffset(0.125f, 0);
                             EngineDisplay->BindSpriteTextures(7, 8, 0);
                         },
                         [&scene, pose] {
                             PlaceEntity(scene, pose);
                             scene.DrawObject(11, 0, 1, 0.3f, false);
                         },
                         [pose, first, second] {
                             BindUnit(GL_TEXTURE1_ARB, SpriteTexture(7));
                             BindUnit(GL_TEXTURE0_ARB, SpriteTexture(8));
                             PushPose(pose);
                             glBegin(GL_TRIANGLES);
                             for (std::size_t k = 0; k < first.size(); ++k) {
                                 const Corner &a = second[k], &b = first[k];
                                 float p[3], n[3];
                                 for (int i = 0; i < 3; ++i) {
                                     p[i] = a.p[i] * 0.3f + b.p[i] * (1 - 0.3f);
                                     n[i] = a.n[i] * 0.3f + b.n[i] * (1 - 0.3f);
                                 }
                                 Rgb(b.colour);
                                 glNormal3fv(n);
                                 MultiTexCoord2f(GL_TEXTURE0_ARB, a.u + 0.125f, a.v);
                                 MultiTexCoord2f(GL_TEXTURE1_ARB, a.u + 0.125f, a.v);
                                 glVertex3fv(p);
                             }
                             glEnd();
                             glPopMatrix();
                         }});
    }

    // A cel-shaded sphere of two colours with its black outline.
    {
        const Pose pose{{0, 0.2f, 0}, 20};
        const float light[3] = {-5, 4, 6};
        const Triangles sphere = qvxtest::Sphere(1.5f, 24, 16, Bands);
        MakeSlot(scene, 12, {sphere}, {}, -1, -1);
        cases.push_back(
            {"cel",
             [&scene, light] {
                 SwitchLightOff(scene);
                 scene.SetCullMode(1);
                 scene.SetLight(-2, 0, light[0], light[1], light[2], 0, 0, 0, 1, false);
             },
             [&scene, pose] {
                 PlaceEntity(scene, pose);
                 scene.DrawObject(12, 0, 0, 0, false);
             },
             [pose, sphere, light] {
                 // The shading texture: a row per palette colour (in
                 // order of first use, two rows), 64 columns of the
                 // default ramp.
                 const int ramp[16] = {100, 160, 160, 160, 160, 160, 160, 207,
                                       255, 255, 255, 255, 255, 255, 255, 255};
                 const std::uint32_t palette[2] = {sphere[0].colour, 0x00F0A040};
                 std::vector<unsigned char> texels;
                 for (std::uint32_t e : palette) {
                     for (int k = 0; k < 64; ++k) {
                         const unsigned v = static_cast<unsigned>(ramp[k * 16 / 64]);
                         texels.push_back(static_cast<unsigned char>((e & 255) * v / 255));
                         texels.push_back(static_cast<unsigned char>(((e >> 8) & 255) * v / 255));
                         texels.push_back(static_cast<unsigned char>(((e >> 16) & 255) * v / 255));
                         texels.push_back(255);
                     }
                 }
                 GLuint shading = 0;
                 glGenTextures(1, &shading);
                 ActiveTexture(GL_TEXTURE1_ARB);
                 glBindTexture(GL_TEXTURE_2D, shading);
                 glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
                 glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
                 glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
                 glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
                 glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
                 glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 64, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
                 BindUnit(GL_TEXTURE1_ARB, shading);
                 ActiveTexture(GL_TEXTURE0_ARB);

                 float lightHere[3], eyeHere[3];
                 IntoObject(pose, light, lightHere);
                 IntoObject(pose, kEye, eyeHere);
                 PushPose(pose);
                 glFrontFace(GL_CW);
                 glEnable(GL_CULL_FACE);
                 Corners(sphere, [&](const Corner& c) {
                     float l[3], d[3];
                     for (int i = 0; i < 3; ++i) {
                         l[i] = lightHere[i] - c.p[i];
                         d[i] = c.p[i] - c.n[i];
                     }
                     Normalise(l);
                     Normalise(d);
                     const float facing = std::clamp(l[0] * d[0] + l[1] * d[1] + l[2] * d[2], 0.05f, 0.95f);
                     const float row = c.colour == palette[0] ? 0.5f : 1.5f;
                     MultiTexCoord2f(GL_TEXTURE1_ARB, facing, row * 0.5f);
                 });

                 // The outline: the corners moved out along their normals
                 // by the eye's distance from the centre x tan(65 degrees)
                 // x 0.003, back faces only, in black.
                 float centre[3] = {0, 0, 0};
                 for (const Corner& c : sphere) {
                     for (int i = 0; i < 3; ++i) centre[i] += c.p[i] / sphere.size();
                 }
                 float e[3];
                 for (int i = 0; i < 3; ++i) e[i] = eyeHere[i] - centre[i];
                 const float width =
                     std::sqrt(e[0] * e[0] + e[1] * e[1] + e[2] * e[2]) * std::tan(65 * kPi / 180) * 0.003f;
                 BindUnit(GL_TEXTURE1_ARB, 0);
                 BindUnit(GL_TEXTURE0_ARB, 0);
                 glFrontFace(GL_CCW);
                 glColor3f(0, 0, 0);
                 glDepthFunc(GL_LEQUAL);
                 glBegin(GL_TRIANGLES);
                 for (const Corner& c : sphere) {
                     glVertex3f(c.p[0] + c.n[0] * width, c.p[1] + c.n[1] * width, c.p[2] + c.n[2] * width);
                 }
                 glEnd();
                 glDepthFunc(GL_LESS);
                 glPopMatrix();
                 glDeleteTextures(1, &shading);
             }});
    }

    // A sphere-mapped sphere with a sprite bound.
    {
        const Pose pose{{0.1f, 0, 0}, 60};
        const Triangles sphere = qvxtest::Sphere(1.6f, 24, 16, White);
        MakeSlot(scene, 13, {sphere}, {}, -1, -1);
        cases.push_back({"spheremap",
                         [&scene] {
                             SwitchLightOff(scene);
                             scene.sphereMapping = 1;
                             EngineDisplay->BindSpriteTextures(7, -1, 0);
                         },
                         [&scene, pose] {
                             PlaceEntity(scene, pose);
                             scene.DrawObject(13, 0, 0, 0, false);
                         },
                         [pose, sphere] {
                             BindUnit(GL_TEXTURE0_ARB, SpriteTexture(7));
                             glTexGeni(GL_S, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
                             glTexGeni(GL_T, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
                             glEnable(GL_TEXTURE_GEN_S);
                             glEnable(GL_TEXTURE_GEN_T);
                             PushPose(pose);
                             Corners(sphere, [](const Corner& c) { glNormal3fv(c.n); });
                             glPopMatrix();
                             glDisable(GL_TEXTURE_GEN_S);
                             glDisable(GL_TEXTURE_GEN_T);
                         }});
    }

    // A normal-mapped square: the light on each corner's tangent, binormal
    // and normal as its colour, dotted with the normal map on unit 0 and
    // modulated by the colour texture on unit 1.
    {
        const Pose pose{{0, 0, 0}, 25};
        const float light[3] = {1.5f, 1, 2.5f};
        const Triangles grid = qvxtest::Grid(2.2f, 1.7f, 8);
        const GLuint colour = qvxtest::SmoothTexture(), bumps = qvxtest::BumpTexture();
        MakeSlot(scene, 14, {grid}, {colour, bumps}, 0, 1);
        cases.push_back({"bump",
                         [&scene, light] {
                             SwitchLightOff(scene);
                             scene.SetLight(-1, 0, light[0], light[1], light[2], 0, 0, 0, 1, false);
                         },
                         [&scene, pose] {
                             PlaceEntity(scene, pose);
                             scene.DrawObject(14, 0, 0, 0, false);
                         },
                         [pose, grid, light, colour, bumps] {
                             BindUnit(GL_TEXTURE1_ARB, colour);
                             BindUnit(GL_TEXTURE0_ARB, bumps);
                             glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE_ARB);
                             glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_RGB_ARB, GL_DOT3_RGB_EXT);
                             glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE0_RGB_ARB, GL_PRIMARY_COLOR_ARB);
                             glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND0_RGB_ARB, GL_SRC_COLOR);
                             glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE1_RGB_ARB, GL_TEXTURE);
                             glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND1_RGB_ARB, GL_SRC_COLOR);
                             float lightHere[3];
                             IntoObject(pose, light, lightHere);
                             PushPose(pose);
                             // Tangent x, binormal y and normal z: the square's own axes.
                             Corners(grid, [&](const Corner& c) {
                                 float l[3];
                                 for (int i = 0; i < 3; ++i) l[i] = lightHere[i] - c.p[i];
                                 Normalise(l);
                                 glColor3f(0.5f + 0.5f * l[0], 0.5f + 0.5f * l[1], 0.5f + 0.5f * l[2]);
                                 MultiTexCoord2f(GL_TEXTURE0_ARB, c.u, c.v);
                                 MultiTexCoord2f(GL_TEXTURE1_ARB, c.u, c.v);
                             });
                             glPopMatrix();
                         }});
    }
    // A lit sphere with a sprite number far outside the sprite table bound:
    // drawn without a texture.
    {
        const Pose pose{{0, 0, 0}, 0};
        const Triangles sphere = qvxtest::Sphere(1.6f, 24, 16, White);
        MakeSlot(scene, 15, {sphere}, {}, -1, -1);
        cases.push_back({"nosprite",
                         [&scene] {
                             scene.SetLight(0, 0x00FFFFFF, 3, 4, 5, 0, 0, 0, 120, false);
                             EngineDisplay->BindSpriteTextures(1 << 30, -1, 0);
                         },
                         [&scene, pose] {
                             PlaceEntity(scene, pose);
                             scene.DrawObject(15, 0, 0, 0, false);
                         },
                         [pose, sphere] {
                             PushPose(pose);
                             Corners(sphere, [](const Corner& c) { glNormal3fv(c.n); });
                             glPopMatrix();
                         }});
    }
    return cases;
}

}  // namespace

extern const RtCallableFunction ProgramFunctionTable[] = {{nullptr, nullptr}};

void SetProjectSettings() { qvxtest::SetTestScreen("Talvenor", 0); }

RtNumber GameMain() {
    Corvane3D& scene = *EngineScene;
    ActiveTexture = GetGlEntryPoint<PFNGLACTIVETEXTUREARBPROC>("glActiveTextureARB");
    MultiTexCoord2f = GetGlEntryPoint<PFNGLMULTITEXCOORD2FARBPROC>("glMultiTexCoord2fARB");
    std::string report;
    LoadSprite(7, "waves.png", qvxtest::SmoothTexel);
    LoadSprite(8, "bumps.png", qvxtest::BumpTexel);
    if (ActiveTexture != nullptr && MultiTexCoord2f != nullptr) {
        for (const Case& c : Cases(scene)) report += Run(scene, c);
    }
    qvxtest::WriteTempFile("render.txt", report);
    qvxtest::WriteTempFile("shaders.txt", qvxtest::CheckShaders(scene));
    PresentFrame();
    EndProgram();
}
