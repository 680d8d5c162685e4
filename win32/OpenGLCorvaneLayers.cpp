// Background layers: pictures and screen copies kept as an 8 x 8 grid of tile textures.
//
// Layer numbers outside 0 to 7 are ignored. A picture or screen never fills
// more than the grid: a picture that needs more tiles is refused, a screen
// grab keeps the first 8 columns and rows.
#include <windows.h>

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>

#include "gfx2d/OpenGLCorvane.h"
#include "gfx2d/media/RgbaImage.h"
#include "win32/GlExtensions.h"
#include "win32/SpriteBinding.h"
#include "win32/TextureLimit.h"

namespace {

// Holds large pictures and screen copies on textures of limited size by cutting them into tiles
// recorded in a BackgroundLayer. Loading replaces a layer's whole record, while a grab reuses its
// textures where their size fits. Drawing walks the same grid with each tile's texture size and
// drawn size, which differ only at the right and bottom edges of a grab. A column count of 0 marks
// an empty layer.
constexpr int kLargestLayerTile = 512;
constexpr int kFirstGrabTile = 128;

int TileIndex(int column, int row) { return column * kLayerGridSide + row; }

}  // namespace

// Deletes every tile texture the record names, also those a smaller grab
// left outside the column and row counts.
void OpenGLCorvane::DeleteBackgroundLayer(int n) {
    if (!IsLayerNumber(n)) return;
    BackgroundLayer& layer = layers[n];
    // With glReady 0 no GL call is made, but the record is still zeroed, so the layer counts as
    // empty.
    if (glReady != 0) {
        for (std::uint32_t& texture : layer.textures)
            if (texture != 0) glDeleteTextures(1, &texture);
    }
    layer = {};
}

bool OpenGLCorvane::LoadBackgroundLayer(int n, const char* name) {
    if (!IsLayerNumber(n)) return false;
    const int tile = std::min(MaxTextureSide(), kLargestLayerTile);
    // A side of 0 would keep the loops below from ever advancing. Tiles of 512 let the grid reach
    // 4096 x 4096.
    if (tile < 1) return false;
    RgbaImage image;
    // The readers refuse a side beyond the grid's reach, so no larger picture is ever allocated.
    if (!image.ReadAnyFormat(name, kNoKeyColour, tile * kLayerGridSide)) return false;
    // Done only after a successful read, so a picture that cannot be read leaves the old layer in
    // place.
    DeleteBackgroundLayer(n);
    BackgroundLayer& layer = layers[n];
    // An 800 x 600 picture in tiles of 512 takes 2 columns and 2 rows. If an upload fails
    // part-way, the finished rows stay drawable, since the counts are updated at the end of each
    // row.
    for (int ty = 0, row = 0; ty < image.height; ty += tile, ++row) {
        int column = 0;
        for (int tx = 0; tx < image.width; tx += tile, ++column) {
            const int i = TileIndex(column, row);
            if (!image.UploadTexture(tx, ty, tile, tile, layer.textures[i], nullptr, false, false)) return false;
            layer.textureWidths[i] = tile;
            layer.textureHeights[i] = tile;
            layer.tileWidths[i] = tile;
            layer.tileHeights[i] = tile;
        }
        layer.columnCount = std::max(layer.columnCount, column);
        layer.rowCount = row + 1;
    }
    return true;
}

void OpenGLCorvane::DrawBackgroundLayer(int n) {
    if (!IsLayerNumber(n) || layers[n].columnCount == 0) return;
    const BackgroundLayer& layer = layers[n];
    glDisable(GL_ALPHA_TEST);
    // Texturing goes off on the second unit so that only the tile's texture counts; unit 0 must be
    // current again for the binds below.
    if (GlExt.ActiveTextureARB != nullptr) {
        GlExt.ActiveTextureARB(GL_TEXTURE1_ARB);
        glDisable(GL_TEXTURE_2D);
        GlExt.ActiveTextureARB(GL_TEXTURE0_ARB);
    }
    glEnable(GL_TEXTURE_2D);
    BoundSprite = 0;
    float x = 0.0f;
    for (int column = 0; column < layer.columnCount; ++column) {
        float y = 0.0f;
        for (int row = 0; row < layer.rowCount; ++row) {
            const int i = TileIndex(column, row);
            const float tw = static_cast<float>(layer.tileWidths[i]);
            const float th = static_cast<float>(layer.tileHeights[i]);
            // Shows only the filled part of the texture: 600 rows of 1024 give v 0.586. The
            // corners put v 0 at the bottom, where the texture's first row belongs.
            const float u = tw / static_cast<float>(layer.textureWidths[i]);
            const float v = th / static_cast<float>(layer.textureHeights[i]);
            glBindTexture(GL_TEXTURE_2D, layer.textures[i]);
            const QuadVertex corners[4] = {{x, y + th, 0.0f, 0.0f}, {x + tw, y + th, u, 0.0f},
                                           {x + tw, y, u, v}, {x, y, 0.0f, v}};
            DrawTexturedQuad(corners);
            y += static_cast<float>(layer.textureHeights[i]);
        }
        x += static_cast<float>(layer.textureWidths[TileIndex(column, 0)]);
    }
    glEnable(GL_ALPHA_TEST);
    BindSpriteTextures(-1, -1, 0);
}

// A tile texture of another size is deleted before its new one is made.
void OpenGLCorvane::GrabScreenToLayer(int n) {
    if (!IsLayerNumber(n)) return;
    BackgroundLayer& layer = layers[n];
    const int maxSize = MaxTextureSide();
    // Doubles until one tile covers the longer side or the texture limit is reached: 800 x 600
    // takes one tile of 1024, or 2 x 2 tiles of 512 if that is the limit.
    int e = kFirstGrabTile;
    while (e < std::max(width, height) && e < maxSize) e *= 2;
    int row = 0;
    for (int ty = 0; ty < height && row < kLayerGridSide; ty += e, ++row) {
        int column = 0;
        for (int tx = 0; tx < width && column < kLayerGridSide; tx += e, ++column) {
            const int i = TileIndex(column, row);
            // Repeated grabs with the same tile size refill the existing textures instead of
            // making new ones.
            if (layer.textures[i] != 0 && layer.textureWidths[i] == e && layer.textureHeights[i] == e) {
                glBindTexture(GL_TEXTURE_2D, layer.textures[i]);
            } else {
                if (layer.textures[i] != 0) glDeleteTextures(1, &layer.textures[i]);
                glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
                glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
                glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
                glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
                glGenTextures(1, &layer.textures[i]);
                glBindTexture(GL_TEXTURE_2D, layer.textures[i]);
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
                glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, e, e, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
            }
            const int w = tx + e > width ? width - tx : e;
            const int h = ty + e > height ? height - ty : e;
            // GL counts screen rows from the bottom. With height 600 and tiles of 512, the top
            // tile copies from y 88, and the one below it, 88 rows high, from y 0.
            glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, tx, height - ty - h, w, h);
            layer.textureWidths[i] = e;
            layer.textureHeights[i] = e;
            layer.tileWidths[i] = w;
            layer.tileHeights[i] = h;
        }
        layer.columnCount = column;
    }
    layer.rowCount = row;
}

// The sprite table includes the font slots and the saved back buffer, so fonts must be loaded or
// installed again before text can show.
void OpenGLCorvane::ClearAllSpritesAndLayers() {
    for (int slot = 0; slot < kSpriteSlotCount; ++slot) ClearSpriteSlot(slot);
    for (int n = 0; n < kBackgroundLayerCount; ++n) DeleteBackgroundLayer(n);
}
