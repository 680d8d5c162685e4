// Drawing the device vertex buffer, and the camera-facing sprite quad drawn through it.
#include <windows.h>

#include <GL/gl.h>
#include <GL/glext.h>

#include "gfx2d/OpenGLCorvane.h"
#include "win32/SpriteBinding.h"

// Draws whatever the device vertex buffer holds, straight from client memory through
// fixed-function arrays. The billboard method fills that same buffer with one quad and hands it to
// the draw method. Binding comes before drawing, because the binding decides both the texture
// sampled and, through BoundSprite, whether texture coordinates are sent.
void OpenGLCorvane::DrawVertexArray(std::uint32_t mode) {
    if (vertexBuffer.count == 0) return;
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(3, GL_FLOAT, sizeof(DeviceVertex), &vertexBuffer.data[0].x);
    if (BoundSprite >= 0) {
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glTexCoordPointer(2, GL_FLOAT, sizeof(DeviceVertex), &vertexBuffer.data[0].u);
    }
    glDrawArrays(mode, 0, vertexBuffer.count);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
}

// Half the image's width and half its height at scale 1, standing on the
// point; the texture keeps its last filter.
void OpenGLCorvane::DrawSpriteBillboard(int n, float x, float y, float z, float scale) {
    if (!IsSpriteNumber(n)) return;
    GLfloat m[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, m);
    const SpriteSlot& s = sprites[n];
    // The quad reaches hw to each side but rises hh once, so a 64 by 64 image at scale 1 gives hw
    // = 16 and hh = 32: a square of 32 by 32.
    const float hw = static_cast<float>(s.imageWidth >> 2) * scale;
    const float hh = static_cast<float>(s.imageHeight >> 1) * scale;
    // OpenGL stores matrices by column, so 0, 4, 8 and 1, 5, 9 are the first two rows: the
    // model-space directions that appear as right and up on screen.
    const float rx = m[0] * hw, ry = m[4] * hw, rz = m[8] * hw;
    const float ux = m[1] * hh, uy = m[5] * hh, uz = m[9] * hh;
    // Ends at the centre of the last image texel, so that linear filtering takes nothing from the
    // padding: 60 texels in a 64 texture give 59.5 / 64 = 0.93.
    const float uR = (static_cast<float>(s.imageWidth) - 0.5f) / static_cast<float>(s.textureWidth);
    const float vT = (static_cast<float>(s.imageHeight) - 0.5f) / static_cast<float>(s.textureHeight);
    BindSpriteTextures(n, -1, 0);
    vertexBuffer.Reserve(4);
    DeviceVertex* v = vertexBuffer.data;
    v[0] = {x - rx, y - ry, z - rz, 0.0f, 0.0f};
    v[1] = {x + rx, y + ry, z + rz, uR, 0.0f};
    v[2] = {x + rx + ux, y + ry + uy, z + rz + uz, uR, vT};
    v[3] = {x - rx + ux, y - ry + uy, z - rz + uz, 0.0f, vT};
    vertexBuffer.count = 4;
    // Wrapping belongs to the bound texture, hence after the bind; with repeat, filtering at
    // coordinate 0 would blend in the opposite edge.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    DrawVertexArray(GL_TRIANGLE_FAN);
}
