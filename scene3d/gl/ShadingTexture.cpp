// The cel-shading texture of a mesh part and the ramp it is built from.
#include "scene3d/Corvane3D.h"
#include "scene3d/ShadingRamp.h"
#include "scene3d/gl/MeshPartGl.h"
#include "win32/GlExtensions.h"

// Builds a part's shading texture on first use and discards the built ones when the ramp changes.
// A nonzero shadingTexture means already built; SetShadingRamp deletes the names and writes 0
// back, so the next call here builds again.
void BuildShadingTexture(MeshObjectX& part) {
    if (part.shadingTexture != 0) return;
    const ShadingTexels texels = BuildShadingTexels(part.palette);
    part.shadingRowScale = 1.0f / static_cast<float>(texels.rows);
    // Unpack settings persist between uploads, and a row length or skip left by another would make
    // glTexImage2D read the wrong texels.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
    GLuint name = 0;
    glGenTextures(1, &name);
    part.shadingTexture = name;
    glBindTexture(GL_TEXTURE_2D, name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Only level 0 is uploaded, so OpenGL's default mipmapping filter would leave the texture
    // incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, texels.columns, texels.rows, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 texels.rgba.data());
}

void Corvane3D::SetShadingRamp(const std::uint8_t* bytes, std::int32_t n) {
    ReplaceShadingRamp(bytes, n);
    for (std::int32_t slot = 0; slot < kObjectSlotCount; ++slot) {
        GrowArray<MeshObjectX>& parts = objects[slot].parts;
        for (std::int32_t i = 0; i < parts.count; ++i) {
            if (parts[i].shadingTexture == 0) continue;
            glDeleteTextures(1, &parts[i].shadingTexture);
            parts[i].shadingTexture = 0;
        }
    }
}
