// The 3D commands of the mode, the camera, the render settings and the shaders.
#include <algorithm>
#include <vector>

#include "gfx2d/EngineObjects.h"
#include "gfx2d/OpenGLCorvane.h"
#include "gfx2d/ProjectSettings.h"
#include "gfx2d/TextCommands.h"
#include "gfx2d/TextureSelection.h"
#include "runtime/RuntimeError.h"
#include "scene3d/Corvane3D.h"
#include "scene3d/SceneDeviceSteps.h"
#include "scene3d/commands/Commands3D.h"
#include "scene3d/commands/Commands3DArguments.h"

namespace {

// The cull mode that a billboard restores.
std::int32_t g_commandCullMode = 0;

bool DebugMode() { return ProjectSettings.debugMode != 0; }

}  // namespace

void Begin3DCommand(RtNumber nearZ, RtNumber farZ, RtNumber fieldOfView) {
    // The preparation runs before the scene's Begin3D, and the command's own defaults follow it.
    PrepareBegin3D(*EngineScene);
    EngineScene->Begin3D(FloatArgument(nearZ), FloatArgument(farZ), FloatArgument(fieldOfView));
    // The remembered mode is reset with the scene's; otherwise the next billboard would bring back
    // the cull mode of the previous 3D section.
    g_commandCullMode = 0;
    EngineScene->SetCullMode(0);
    EngineScene->lightsMask = 0;
    EngineScene->lightModeFlag = 0;
    // Clears the selection too, not just the binding: DrawObject3D binds the selected textures
    // again and would bring the old ones back.
    SelectedTextures.first = -1;
    SelectedTextures.second = -1;
    // The mipmapping choice is not reset, so this bind applies the one last set by SetMipmapping.
    BindSelectedTextures();
    SetShaderSamplers();
}

void End3D() {
    FinishEnd3D(*EngineScene);
    // Follows the end of 3D mode, since Begin3D has replaced the viewport and the projection.
    EngineDisplay->SetViewport2D(0, 0, 0, 0);
}

void SetCameraUp3D(RtNumber x, RtNumber y, RtNumber z) {
    EngineScene->SetCameraUp(FloatArgument(x), FloatArgument(y), FloatArgument(z));
}

void SetCamera3D(RtNumber eyeX, RtNumber eyeY, RtNumber eyeZ, RtNumber targetX, RtNumber targetY, RtNumber targetZ) {
    EngineScene->SetCamera(FloatArgument(eyeX), FloatArgument(eyeY), FloatArgument(eyeZ), FloatArgument(targetX),
                           FloatArgument(targetY), FloatArgument(targetZ));
}

void ClearDepth3D() { EngineScene->ClearDepth(); }

void SetFog3D(RtNumber colour, RtNumber exponential, RtNumber a, RtNumber b) {
    // The switch is truncated before the comparison, so 0.5 counts as off.
    EngineScene->SetFog(ColourArgument(colour), IntegerArgument(exponential) != 0, FloatArgument(a),
                        FloatArgument(b));
}

void SetDefaultLight(RtNumber n, RtNumber colour) {
    EngineScene->SetLight(IntegerArgument(n), ColourArgument(colour));
}

void SetLight3D(RtNumber n, RtNumber colour, RtNumber x, RtNumber y, RtNumber z, RtNumber dx, RtNumber dy,
                RtNumber dz, RtNumber cutoff) {
    // The debug flag goes along as the last argument; nothing is drawn at this level.
    EngineScene->SetLight(IntegerArgument(n), ColourArgument(colour), FloatArgument(x), FloatArgument(y),
                          FloatArgument(z), FloatArgument(dx), FloatArgument(dy), FloatArgument(dz),
                          FloatArgument(cutoff), DebugMode());
}

void SetCullMode3D(RtNumber mode) {
    // The sign is taken from the untruncated number, so 0.4 gives 1. The result is kept because
    // DrawBillboard3D changes the scene's mode and has to put it back.
    g_commandCullMode = mode == 0 ? 0 : (mode > 0 ? 1 : -1);
    EngineScene->SetCullMode(g_commandCullMode);
}

// Compared without truncation, unlike the switch of SetFog3D: 0.5 turns it on.
void SetSphereMapping3D(RtNumber on) { EngineScene->sphereMapping = FlagArgument(on) ? 1 : 0; }

// The remainder keeps the sign, so the result lies in -2..2: 5 gives 2 and -4 gives -1.
void SetMeshBuildMode(RtNumber mode) { EngineScene->meshBuildMode = IntegerArgument(mode) % 3; }

void DrawBillboard3D(RtNumber sprite, RtNumber x, RtNumber y, RtNumber z, RtNumber scale) {
    // The billboard is drawn with counter-clockwise front faces, whatever mode the program has
    // chosen.
    EngineScene->SetCullMode(-1);
    EngineDisplay->DrawSpriteBillboard(static_cast<std::int16_t>(IntegerArgument(sprite)), FloatArgument(x),
                                       FloatArgument(y), FloatArgument(z), FloatArgument(scale));
    // Restores the program's choice from the remembered value; without this, later objects would
    // be culled in the billboard's mode.
    EngineScene->SetCullMode(g_commandCullMode);
}

void DrawText3D(const RtString& text, RtNumber x, RtNumber y, RtNumber z, RtNumber mode) {
    EngineDisplay->PrintText3D(CurrentFont, text.buf, FloatArgument(x), FloatArgument(y), FloatArgument(z),
                               FloatArgument(mode));
}

namespace {

// 0 and negative numbers become 1 and 1000 becomes 512; fractions such as 2.5 stay as they are.
float WithinDrawingLimits(RtNumber value) { return std::clamp(FloatArgument(value), 1.0f, 512.0f); }

}  // namespace

void DrawLine3D(RtNumber x1, RtNumber y1, RtNumber z1, RtNumber x2, RtNumber y2, RtNumber z2, RtNumber width,
                RtNumber colour) {
    const float w = WithinDrawingLimits(width);
    EngineScene->DrawLine({FloatArgument(x1), FloatArgument(y1), FloatArgument(z1)},
                          {FloatArgument(x2), FloatArgument(y2), FloatArgument(z2)}, ColourArgument(colour), w);
}

void DrawDot3D(RtNumber x, RtNumber y, RtNumber z, RtNumber size, RtNumber colour) {
    const float s = WithinDrawingLimits(size);
    EngineScene->DrawDot({FloatArgument(x), FloatArgument(y), FloatArgument(z)}, ColourArgument(colour), s);
}

void DrawAxes3D(RtNumber x, RtNumber y, RtNumber z) {
    EngineScene->DrawAxes(FloatArgument(x), FloatArgument(y), FloatArgument(z));
}

void SetTextureOffset3D(RtNumber u, RtNumber v) { EngineScene->SetTextureOffset(FloatArgument(u), FloatArgument(v)); }

std::vector<std::uint8_t> ShadingRampBytes(const RtArray<RtNumber>& array) {
    // An array without data counts as empty, and only the first dimension's size is used.
    const std::int32_t count = array.sizes[0] > 0 && array.data != nullptr ? array.sizes[0] : 0;
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(count));
    for (std::int32_t k = 0; k < count; ++k) {
        // Multiplied first, truncated after: 0.5 gives 127.5 and then 127. Values outside 0..1
        // wrap instead of saturating: 2 gives 510, whose low 8 bits are 254, and -1 gives -255,
        // whose low 8 bits are 1.
        const auto level = static_cast<std::int16_t>(IntegerArgument(array.data[k] * 255));
        bytes[static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(level & 255);
    }
    return bytes;
}

void SetShadingRamp3D(const RtArray<RtNumber>& array) {
    const std::vector<std::uint8_t> bytes = ShadingRampBytes(array);
    // The bytes live only until this command returns, so the pointer is good only during the call.
    // For an empty array the count is 0 and the pointer must not be read.
    EngineScene->SetShadingRamp(bytes.data(), static_cast<std::int32_t>(bytes.size()));
}

void UseShader3D(RtNumber n) { EngineScene->UseShaderProgram(IntegerArgument(n)); }

RtInteger LoadShader3D(RtNumber n, const RtString& vertexFile, const RtString& fragmentFile) {
    // The program sees the outcome only in the returned number; the error text goes to the
    // callback, which drops it outside debug mode.
    return EngineScene->LoadShaderProgram(IntegerArgument(n), vertexFile.buf, fragmentFile.buf, ShaderErrorCallback);
}

void SetShaderFloat3D(const RtString& uniform, RtNumber value) {
    EngineScene->SetShaderUniformFloat(uniform.buf, FloatArgument(value), ShaderErrorCallback);
}

void ShaderErrorCallback(const char* text) {
    if (!DebugMode()) return;
    // Copied into a string of its own, because the line end is appended and the given text is
    // constant.
    RtString line(text);
    line += "\n";
    SendDebugText(line);
}
