// The 3D commands of the mode, the camera, the render settings and the shaders.
#include "gfx2d/EngineObjects.h"
#include "gfx2d/OpenGLCorvane.h"
#include "gfx2d/ProjectSettings.h"
#include "gfx2d/TextCommands.h"
#include "runtime/RuntimeError.h"
#include "scene3d/Commands3D.h"
#include "scene3d/Commands3DArguments.h"
#include "scene3d/Corvane3D.h"
#include "scene3d/TextureSelection.h"

namespace {

// The cull mode that a billboard restores.
std::int32_t g_commandCullMode = 0;

bool DebugMode() { return ProjectSettings.debugMode != 0; }

}  // namespace

void Begin3DCommand(RtNumber nearZ, RtNumber farZ, RtNumber fieldOfView) {
#ifdef _WIN32
    // This also ends a shadow pass that is still running, which has to happen before Begin3D sets
    // up the new view.
    EngineScene->ClearDepth();
#endif
    EngineScene->Begin3D(FloatArgument(nearZ), FloatArgument(farZ), FloatArgument(fieldOfView));
    // The remembered mode is reset together with the scene's; otherwise the next billboard would
    // bring back the mode set before this call.
    g_commandCullMode = 0;
    EngineScene->SetCullMode(0);
    // The light mask and the light mode flag start again from zero, so neither carries over from
    // earlier 3D drawing.
    EngineScene->lightsMask = 0;
    EngineScene->lightModeFlag = 0;
    // Both selections are cleared before the bind below, which would otherwise bind the textures
    // chosen earlier.
    SelectedTextures.first = -1;
    SelectedTextures.second = -1;
    BindSelectedTextures();
    SetShaderSamplers();
}

void End3D() {
#ifdef _WIN32
    // Ending the pass darkens the shadowed pixels and restores the 3D state, so it must come
    // before the switch to the 2D viewport.
    EngineScene->SetShadowPass(0);
#endif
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
    EngineScene->SetFog(ColourArgument(colour), IntegerArgument(exponential) != 0, FloatArgument(a),
                        FloatArgument(b));
}

void SetDefaultLight(RtNumber n, RtNumber colour) {
    // This overload takes the direction from the camera's eye, so the camera has to be set before
    // the light.
    EngineScene->SetLight(IntegerArgument(n), ColourArgument(colour));
}

void SetLight3D(RtNumber n, RtNumber colour, RtNumber x, RtNumber y, RtNumber z, RtNumber dx, RtNumber dy,
                RtNumber dz, RtNumber cutoff) {
    // The last argument asks for the light to be shown, which happens in debug mode only. Light
    // numbers from 0 up wrap at 8, so 9 sets light 1, and a cut-off of 0 switches the light off.
    EngineScene->SetLight(IntegerArgument(n), ColourArgument(colour), FloatArgument(x), FloatArgument(y),
                          FloatArgument(z), FloatArgument(dx), FloatArgument(dy), FloatArgument(dz),
                          FloatArgument(cutoff), DebugMode());
}

void SetCullMode3D(RtNumber mode) {
    // Only the sign counts, and it is taken before any conversion to an integer: 5 gives 1 and
    // -0.5 gives -1. The result is kept for DrawBillboard3D to restore.
    g_commandCullMode = mode == 0 ? 0 : (mode > 0 ? 1 : -1);
    EngineScene->SetCullMode(g_commandCullMode);
}

void SetSphereMapping3D(RtNumber on) { EngineScene->sphereMapping = FlagArgument(on) ? 1 : 0; }

// Numbers above 2 wrap round to the three modes: 3 gives 0 and 5 gives 2.
void SetMeshBuildMode(RtNumber mode) { EngineScene->meshBuildMode = IntegerArgument(mode) % 3; }

void DrawBillboard3D(RtNumber sprite, RtNumber x, RtNumber y, RtNumber z, RtNumber scale) {
    // Billboards are drawn with cull mode -1 whatever the program chose. After SetCullMode3D(1)
    // the mode goes to -1 for the sprite and back to 1 below.
    EngineScene->SetCullMode(-1);
    EngineDisplay->DrawSpriteBillboard(static_cast<std::int16_t>(IntegerArgument(sprite)), FloatArgument(x),
                                       FloatArgument(y), FloatArgument(z), FloatArgument(scale));
    EngineScene->SetCullMode(g_commandCullMode);
}

void DrawText3D(const RtString& text, RtNumber x, RtNumber y, RtNumber z, RtNumber mode) {
    EngineDisplay->PrintText3D(CurrentFont, text.buf, FloatArgument(x), FloatArgument(y), FloatArgument(z),
                               FloatArgument(mode));
}

void UseShader3D(RtNumber n) { EngineScene->UseShaderProgram(IntegerArgument(n)); }

RtInteger LoadShader3D(RtNumber n, const RtString& vertexFile, const RtString& fragmentFile) {
    // The result is 1 only when everything asked for compiled and linked; the error texts go to
    // ShaderErrorCallback.
    return EngineScene->LoadShaderProgram(IntegerArgument(n), vertexFile.buf, fragmentFile.buf, ShaderErrorCallback);
}

void SetShaderFloat3D(const RtString& uniform, RtNumber value) {
    EngineScene->SetShaderUniformFloat(uniform.buf, FloatArgument(value), ShaderErrorCallback);
}

void ShaderErrorCallback(const char* text) {
    // Outside debug mode shader errors are dropped here, so the program learns of a failed load
    // only from the result of LoadShader3D.
    if (!DebugMode()) return;
    RtString line(text);
    // The line break keeps successive messages apart in the debug output.
    line += "\n";
    SendDebugText(line);
}
