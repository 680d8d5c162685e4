// Turning an RgbaImage region into a sprite texture: flip, colour bleeding, normal map, mipmap chain.
#include <windows.h>

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "gfx2d/SpriteTextureSize.h"
#include "gfx2d/media/RgbaImage.h"
#include "win32/TextureLimit.h"

namespace {

// Builds sprite textures from a region of an RgbaImage, working in one tightly packed buffer of
// four bytes per texel, addressed by column and row through Texel. UploadTexture copies the region
// in upside down, bleeds colours and makes normals where asked, and defines the plain texture.
// Last it shrinks the same buffer to a square and on down the mipmap chain. That order matters,
// because the mipmap steps overwrite the buffer.
std::uint8_t* Texel(std::uint8_t* buffer, int side, int column, int row) {
    return buffer + (static_cast<std::size_t>(row) * side + column) * 4;
}

// Transparent texels take the mean colour of their opaque neighbours inside
// the buffer's border, so linear filtering does not pull in black.
void BleedColours(std::uint8_t* buffer, int tw, int th) {
    for (int row = 0; row < th; ++row) {
        for (int column = 0; column < tw; ++column) {
            std::uint8_t* texel = Texel(buffer, tw, column, row);
            if (texel[3] != 0) continue;
            int sum[3] = {0, 0, 0};
            int count = 0;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    const int c = column + dx;
                    const int r = row + dy;
                    // Border texels give no colour to others, though transparent ones among them
                    // still receive it.
                    if ((dx == 0 && dy == 0) || c <= 0 || c >= tw - 1 || r <= 0 || r >= th - 1) continue;
                    const std::uint8_t* neighbour = Texel(buffer, tw, c, r);
                    if (neighbour[3] == 0) continue;
                    for (int k = 0; k < 3; ++k) sum[k] += neighbour[k];
                    ++count;
                }
            }
            // Neighbours of 200 and 100 give 150; with none the colour becomes black. Alpha stays
            // 0, so a filled texel is not counted as a neighbour later and the scan order does not
            // matter.
            for (int k = 0; k < 3; ++k) texel[k] = static_cast<std::uint8_t>(count == 0 ? 0 : sum[k] / count);
        }
    }
}

// Sobel normals of the blue channel as height, wrapping at the edges.
void MakeNormalMap(std::uint8_t* buffer, int tw, int th) {
    // A second buffer is needed because later texels still read the original heights. If it can't
    // be allocated, the picture stays as it was.
    ByteBuffer normals = AllocateBytes(static_cast<std::int64_t>(tw) * th * 4);
    if (!normals) return;
    auto h = [&](int c, int r) {
        // The remainder of a negative number is negative in C++, so tw is added before the second
        // one: column -1 becomes tw - 1.
        return Texel(buffer, tw, ((c % tw) + tw) % tw, ((r % th) + th) % th)[2] / 255.0f;
    };
    for (int y = 0; y < th; ++y) {
        for (int x = 0; x < tw; ++x) {
            // Left column minus right, the middle row counting double; gx is positive where the
            // height falls to the right.
            const float gx = (h(x - 1, y + 1) + 2 * h(x - 1, y) + h(x - 1, y - 1)) -
                             (h(x + 1, y + 1) + 2 * h(x + 1, y) + h(x + 1, y - 1));
            const float gy = (h(x - 1, y + 1) + 2 * h(x, y + 1) + h(x + 1, y + 1)) -
                             (h(x - 1, y - 1) + 2 * h(x, y - 1) + h(x + 1, y - 1));
            // Scales (gx, gy, 1) to length 1.
            const float n = 1.0f / std::sqrt(gx * gx + gy * gy + 1.0f);
            std::uint8_t* out = Texel(normals.get(), tw, x, y);
            // Maps -1..1 to 0..255. Flat ground has gx = gy = 0 and n = 1, which stores 127, 127,
            // 255.
            out[0] = static_cast<std::uint8_t>(std::floor((gx * n + 1) * 0.5f * 255));
            out[1] = static_cast<std::uint8_t>(std::floor((gy * n + 1) * 0.5f * 255));
            out[2] = static_cast<std::uint8_t>(std::floor((n + 1) * 0.5f * 255));
            out[3] = Texel(buffer, tw, x, y)[3];
        }
    }
    std::memcpy(buffer, normals.get(), static_cast<std::size_t>(tw) * th * 4);
}

// Pixel store settings are shared GL state, so they are set again before uploads to match rows
// without gaps.
void SetUnpackState() {
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
}

// The GL copies the texels during the call, so the caller may reuse the buffer at once.
void DefineLevel(int level, int w, int h, const std::uint8_t* buffer) {
    glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, buffer);
}

// Halves the buffer's longer side until it is square; returns the side.
int MakeSquare(std::uint8_t* buffer, int w, int h) {
    // A 256 x 64 buffer takes two passes, to 128 and then 64. Working in place is possible because
    // texel d of the result is the mean of texels 2d and 2d + 1, which no earlier step has
    // overwritten.
    for (; w > h; w /= 2) {
        for (int r = 0; r < h; ++r)
            for (int i = 0; i < w / 2; ++i)
                for (int k = 0; k < 4; ++k)
                    Texel(buffer, w / 2, i, r)[k] = static_cast<std::uint8_t>(
                        (Texel(buffer, w, 2 * i, r)[k] + Texel(buffer, w, 2 * i + 1, r)[k]) >> 1);
    }
    // Rows are averaged in pairs the same way; row j is written after rows 2j and 2j + 1 are read.
    for (; h > w; h /= 2) {
        for (int j = 0; j < h / 2; ++j)
            for (int c = 0; c < w; ++c)
                for (int k = 0; k < 4; ++k)
                    Texel(buffer, w, c, j)[k] = static_cast<std::uint8_t>(
                        (Texel(buffer, w, c, 2 * j)[k] + Texel(buffer, w, c, 2 * j + 1)[k]) >> 1);
    }
    return w;
}

// Defines level 0 from the square buffer and the weighted levels below it,
// each written in place at the buffer's start.
void DefineMipmapChain(std::uint8_t* buffer, int side) {
    DefineLevel(0, side, side, buffer);
    // Runs down to 1 x 1, as the mipmapped filter needs a complete chain: side 64 gives levels 1
    // to 6.
    for (int level = 1, s = side / 2; s != 0; ++level, s /= 2) {
        const int above = 2 * s;
        for (int j = 0; j < s; ++j) {
            for (int i = 0; i < s; ++i) {
                // The last column and row leave out the samples to the right and below, which
                // keeps row 2j + 2 inside the level above.
                const bool hasRight = i < s - 1;
                const bool hasLower = j < s - 1;
                std::uint8_t* out = Texel(buffer, s, i, j);
                for (int k = 0; k < 4; ++k) {
                    const int tl = Texel(buffer, above, 2 * i, 2 * j)[k];
                    const int r = hasRight ? Texel(buffer, above, 2 * i + 1, 2 * j)[k] : 0;
                    const int l = hasLower ? Texel(buffer, above, 2 * i, 2 * j + 2)[k] : 0;
                    const int lr = hasRight && hasLower ? Texel(buffer, above, 2 * i + 1, 2 * j + 2)[k] : 0;
                    int value = tl;
                    // In each case the weights add up to the divisor, so an even area keeps its
                    // value: 100 gives (400 + 200 + 200 + 100) / 9 = 100. The last corner copies
                    // tl alone.
                    if (hasRight && hasLower) value = (4 * tl + 2 * r + 2 * lr + l) / 9;
                    else if (hasRight) value = (2 * tl + r) / 3;
                    else if (hasLower) value = (2 * tl + l) / 3;
                    out[k] = static_cast<std::uint8_t>(value);
                }
            }
        }
        DefineLevel(level, s, s, buffer);
    }
}

}  // namespace

// Returns false before touching either texture when the region is empty or memory runs out. On
// success texture names a new GL texture and the one it named before is deleted.
bool RgbaImage::UploadTexture(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h,
                              std::uint32_t& texture, std::uint32_t* mipTexture, bool normalMap,
                              bool nearest) const {
    const std::int32_t maxSize = MaxTextureSide();
    // A width or height of 0 means up to the image's far edge.
    if (w == 0) w = width - x;
    if (h == 0) h = height - y;
    if (w <= 0 || h <= 0) return false;
    w = std::min(w, maxSize);
    h = std::min(h, maxSize);
    const int tw = TextureSide(w);
    const int th = TextureSide(h);
    ByteBuffer buffer = AllocateBytes(static_cast<std::int64_t>(tw) * th * 4);
    if (!buffer) return false;
    // Texels that the region does not cover stay transparent black.
    std::memset(buffer.get(), 0, static_cast<std::size_t>(tw) * th * 4);
    const int rowEnd = std::min({height, y + th, y + h});
    const int columnEnd = std::min({width, x + tw, x + w});
    // The picture's top row goes to buffer row h - 1 and its bottom row to 0: with y = 0 and h =
    // 100, source row 0 lands in row 99. Parts of the region outside the image are skipped.
    for (int sy = std::max(y, 0); sy < rowEnd; ++sy)
        for (int sx = std::max(x, 0); sx < columnEnd; ++sx)
            std::memcpy(Texel(buffer.get(), tw, sx - x, y + h - 1 - sy),
                        pixels.get() + (static_cast<std::size_t>(sy) * width + sx) * 4, 4);
    // Nearest filtering does not blend texels, so it needs no bleeding.
    if (!nearest) BleedColours(buffer.get(), tw, th);

    SetUnpackState();
    if (texture != 0) glDeleteTextures(1, &texture);
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    const GLint filter = nearest ? GL_NEAREST : GL_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    // Runs after the bleeding, so transparent texels take their heights from the spread colours.
    if (normalMap) MakeNormalMap(buffer.get(), tw, th);
    DefineLevel(0, tw, th, buffer.get());

    if (mipTexture != nullptr) {
        SetUnpackState();
        glGenTextures(1, mipTexture);
        glBindTexture(GL_TEXTURE_2D, *mipTexture);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        // The square shape does not disturb drawing, since texture coordinates are fractions of
        // the sides and so fit both textures.
        DefineMipmapChain(buffer.get(), MakeSquare(buffer.get(), tw, th));
    }
    return true;
}
