// Saving a sprite's texture or the back buffer as an image file.
#include <windows.h>

#include <GL/gl.h>
#include <GL/glext.h>

#include "gfx2d/OpenGLCorvane.h"
#include "gfx2d/media/ImageFiles.h"
#include "gfx2d/media/RgbaImage.h"

// The texture holds the image upside down from row 0, so its bottom-up rows
// are the image's. A slot without a texture, or an image larger than its
// texture, writes nothing.
bool OpenGLCorvane::WriteSpriteImage(int n, const char* name) {
    if (!IsSpriteNumber(n) || sprites[n].texture == 0) return false;
    const SpriteSlot& slot = sprites[n];
    glBindTexture(GL_TEXTURE_2D, slot.texture);
    GLint tw = 0;
    GLint th = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &tw);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &th);
    if (slot.imageWidth <= 0 || slot.imageHeight <= 0 || slot.imageWidth > tw || slot.imageHeight > th) return false;
    ByteBuffer buffer = AllocateBytes(std::int64_t{tw} * th * 3);
    if (!buffer) return false;
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_BGR, GL_UNSIGNED_BYTE, buffer.get());
    return WriteImageFile(name, buffer.get(), slot.imageWidth, slot.imageHeight, tw, th, false);
}

bool OpenGLCorvane::WriteScreenImage(const char* name) {
    ByteBuffer buffer = AllocateBytes(std::int64_t{width} * height * 3);
    if (!buffer) return false;
    glReadBuffer(GL_BACK_LEFT);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    glReadPixels(0, 0, width, height, GL_BGR, GL_UNSIGNED_BYTE, buffer.get());
    return WriteImageFile(name, buffer.get(), width, height, width, height, false);
}
