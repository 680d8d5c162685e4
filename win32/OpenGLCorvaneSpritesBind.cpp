// Binding sprite textures on the texture units.
#include <windows.h>

#include <GL/gl.h>
#include <GL/glext.h>

#include "gfx2d/OpenGLCorvane.h"
#include "win32/GlExtensions.h"
#include "win32/SpriteBinding.h"

// Keeps track of which sprite is bound and puts its texture on the GL's texture units.
// BindSpriteTextures records the choice here and in the device, looks the texture names up through
// SpriteTexture and binds them. The drawing code reads this number afterwards: below 0, it sends
// no texture coordinates.
std::int32_t BoundSprite = -1;

namespace {

void BindOnCurrentUnit(std::uint32_t texture) {
    glBindTexture(GL_TEXTURE_2D, texture);
    glEnable(GL_TEXTURE_2D);
    // Wrapping belongs to the texture object, so this undoes the edge clamp that an earlier
    // DrawTexturedQuad left on it.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
}

}  // namespace

std::uint32_t OpenGLCorvane::SpriteTexture(int n, int mipmapped, const std::uint32_t* table) const {
    if (table != nullptr) return table[n];
    // Numbers outside the table bind no texture rather than read past it.
    if (n >= kSpriteSlotCount) return 0;
    return mipmapped != 0 ? sprites[n].mipmappedTexture : sprites[n].texture;
}

// With multitexturing, sprites 5 and 7 put 5 on unit 1 and 7 on unit 0; 5 alone goes on unit 0.
// Without it, second is recorded but not bound.
void OpenGLCorvane::BindSpriteTextures(int first, int second, int mipmapped, const std::uint32_t* table) {
    BoundSprite = first;
    firstBoundSprite = first;
    secondBoundSprite = second;
    boundMipmapped = mipmapped;
    auto textureOf = [&](int n) { return SpriteTexture(n, mipmapped, table); };
    if (GlExt.ActiveTextureARB == nullptr) {
        if (first < 0) {
            glDisable(GL_TEXTURE_2D);
            glEnable(GL_COLOR_MATERIAL);
        } else {
            BindOnCurrentUnit(textureOf(first));
        }
        return;
    }
    GlExt.ActiveTextureARB(GL_TEXTURE1_ARB);
    if (first >= 0 && second >= 0) BindOnCurrentUnit(textureOf(first));
    else glDisable(GL_TEXTURE_2D);
    // Unit 0 comes last and stays active, so later texture calls act on it.
    GlExt.ActiveTextureARB(GL_TEXTURE0_ARB);
    if (first < 0) glDisable(GL_TEXTURE_2D);
    else BindOnCurrentUnit(textureOf(second >= 0 ? second : first));
}
