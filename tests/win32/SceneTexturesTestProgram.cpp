// A program on the real shell that makes the scene's textures in OpenGL and
// writes what GL holds of them to "textures.txt", one "name values..." line
// each:
//   shading-size W H, shading-params MIN MAG WRAP_S WRAP_T, shading-scale S,
//   texel ROW COLUMN R G B A (a few), shading-dropped NAME_ZERO IS_TEXTURE,
//   shading-wide W H after a ramp of 17 values;
//   scene-names IS_TEXTURE per image (0 when the name is 0), scene-part A B,
//   scene-cleared IS_TEXTURE per image after the slot was cleared.
#include <GL/gl.h>
#include <GL/glext.h>
#include <direct.h>
#include <windows.h>

#include <sstream>
#include <string>
#include <vector>

#include "game/GameEntry.h"
#include "gfx2d/EngineObjects.h"
#include "gfx2d/PresentFrame.h"
#include "runtime/CallableFunctions.h"
#include "scene3d/Corvane3D.h"
#include "scene3d/gl/MeshPartGl.h"
#include "tests/win32/support/ProgramImages.h"
#include "tests/win32/support/TestProgram.h"

namespace {

// A 24-bit BMP of 2 x 2 pixels, rows bottom first, each padded to 4 bytes.
std::string SmallBmp() {
    const unsigned char header[54] = {'B', 'M', 70, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0,  0,
                                      2,   0,   0,  0, 2, 0, 0, 0, 1, 0, 24, 0, 0, 0, 0,  0, 16, 0,
                                      0,   0,   0,  0, 0, 0, 0, 0, 0, 0, 0,  0, 0, 0, 0,  0, 0,  0};
    const unsigned char rows[16] = {255, 0, 0, 0, 255, 0, 0, 0, 0, 0, 255, 128, 128, 128, 0, 0};
    return std::string(reinterpret_cast<const char*>(header), 54) +
           std::string(reinterpret_cast<const char*>(rows), 16);
}

int IsTexture(std::uint32_t name) { return name != 0 && glIsTexture(name) == GL_TRUE ? 1 : 0; }

}  // namespace

extern const RtCallableFunction ProgramFunctionTable[] = {{nullptr, nullptr}};

void SetProjectSettings() { qvxtest::SetTestScreen("Talvenor", 0); }

RtNumber GameMain() {
    Corvane3D& scene = *EngineScene;
    std::ostringstream out;

    // A built triangle of two colours and a marker: three palette entries.
    scene.ClearObject(0, 1);
    scene.AddObjectVertex(0, 0, 0, 0, 0, 0x000000FF);
    scene.AddObjectVertex(1, 0, 0, 0, 0, 0x00C08040);
    scene.AddObjectVertex(0, 1, 0, 0, 0, 0x00C08040);
    scene.EndObject();
    MeshObjectX& part = scene.objects[0].parts[0];
    BuildShadingTexture(part);
    const GLuint shading = part.shadingTexture;
    glBindTexture(GL_TEXTURE_2D, shading);
    GLint width = 0, height = 0, minFilter = 0, magFilter = 0, wrapS = 0, wrapT = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &minFilter);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &magFilter);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &wrapS);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, &wrapT);
    out << "shading-size " << width << " " << height << "\n";
    out << "shading-params " << minFilter << " " << magFilter << " " << wrapS << " " << wrapT << "\n";
    out << "shading-scale " << part.shadingRowScale << "\n";
    std::vector<unsigned char> texels(4 * static_cast<std::size_t>(width * height));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    const int at[][2] = {{0, 0}, {0, 10}, {1, 30}, {2, 40}, {3, 63}};
    for (const auto& [row, column] : at) {
        const unsigned char* t = &texels[4 * static_cast<std::size_t>(row * width + column)];
        out << "texel " << row << " " << column << " " << int(t[0]) << " " << int(t[1]) << " " << int(t[2])
            << " " << int(t[3]) << "\n";
    }
    std::vector<std::uint8_t> ramp(17, 200);
    scene.SetShadingRamp(ramp.data(), 17);
    out << "shading-dropped " << (part.shadingTexture == 0 ? 1 : 0) << " " << IsTexture(shading) << "\n";
    BuildShadingTexture(part);
    glBindTexture(GL_TEXTURE_2D, part.shadingTexture);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
    out << "shading-wide " << width << " " << height << "\n";

    // A scene of a PNG, a BMP and a file that is no image.
    _mkdir(qvxtest::TempFile("scene").c_str());
    qvxtest::WriteRgbPng(qvxtest::TempFile("scene\\wall.png"), 4, 4, [](int x, int y) {
        return qvxtest::Rgb{x * 60, y * 60, 200};
    });
    qvxtest::WriteTempFile("scene\\roof.bmp", SmallBmp());
    qvxtest::WriteTempFile("scene\\junk.png", "no picture");
    scene.SaveObject(qvxtest::TempFile("scene\\m.ddd").c_str(), 0);
    qvxtest::WriteTempFile("scene\\a.ddw",
                           ";DDW\r\n[textures]\r\ncount=3\r\n1=wall.png\r\n2=roof.bmp\r\n3=junk.png\r\n"
                           "[objects]\r\ncount=1\r\n1=m.ddd\r\n1ta=1\r\n1tb=2\r\n");
    const bool loaded = scene.LoadObject(qvxtest::TempFile("scene\\a.ddw").c_str(), 5);
    const ObjectSlot& slot = scene.objects[5];
    out << "scene-loaded " << (loaded ? 1 : 0) << " " << slot.sceneTextures.count << " " << slot.parts.count
        << " " << (slot.parts.count > 0 ? slot.parts[0].frames.count : -1) << "\n";
    std::vector<std::uint32_t> names(slot.sceneTextures.data,
                                     slot.sceneTextures.data + slot.sceneTextures.count);
    out << "scene-names";
    for (std::uint32_t name : names) out << " " << IsTexture(name);
    out << "\n";
    if (slot.parts.count > 0)
        out << "scene-part " << slot.parts[0].textureA << " " << slot.parts[0].textureB << "\n";
    scene.ClearObject(5, 1);
    out << "scene-cleared";
    for (std::uint32_t name : names) out << " " << IsTexture(name);
    out << "\n";

    qvxtest::WriteTempFile("textures.txt", out.str());
    PresentFrame();
    EndProgram();
}
