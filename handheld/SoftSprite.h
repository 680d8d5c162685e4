// SoftSprite: an RGB565 picture of the handhelds' software 2D drawing, with
// a colour key and a flag per row that says whether the row holds key pixels
// (so opaque rows copy without a key test). Drawing goes into TheScreen's
// target inside its viewport; coordinates are relative to the viewport.
//
// A record without pixels is empty: it draws nothing, takes part in no
// collision and every operation accepts it, whatever its sizes say.
#pragma once

#include <cstdint>

#include "runtime/RtTypes.h"

#include "handheld/SoftScreen.h"

class RgbaImage;

// Inclusive pixel coordinates of an RgbaImage.
struct ImageRegion {
    std::int32_t left;
    std::int32_t right;
    std::int32_t top;
    std::int32_t bottom;
};

class SoftSprite {
public:
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::uint16_t key = 0xF810;
    std::uint8_t hasTransparency = 0;  // 1: pixels equal to key are not drawn
    std::uint16_t* pixels = nullptr;   // width x height, row after row (UpperMalloc)
    std::uint8_t* rowFlags = nullptr;  // height bytes; 1: the row holds a key pixel

    SoftSprite() = default;
    SoftSprite(const SoftSprite&) = delete;
    SoftSprite& operator=(const SoftSprite&) = delete;
    ~SoftSprite() { Clear(); }

    bool IsEmpty() const { return pixels == nullptr; }
    // Frees both buffers; the key stays.
    void Clear();

    // The region of the image (the whole image without one); region's right
    // and bottom are lowered to the image's edges in place. Pixels of alpha 4
    // or less become the key; without any the key becomes 0xFFFF.
    void FromImage(const RgbaImage& image, std::uint32_t keyColour, ImageRegion* region);
    // BMP, else PNG, read with the key colour; false when neither reads.
    bool LoadFromFile(const char* name, std::uint32_t keyColour, ImageRegion* region);
    void CopyFrom(const SoftSprite& other);
    void Transpose();
    // The whole current target, without transparency.
    void GrabTarget();
    // The 14 x 14 blue picture with a white cross.
    void MakeCrossImage();
    // A 24-bit BMP of the picture; 0 for no path, a failed open or an empty record.
    std::int32_t WriteBmp(const char* path) const;

    // Source columns srcLeft <= c < srcRight and rows srcTop <= r < srcBottom,
    // source pixel (srcLeft, srcTop) at viewport point (x, y).
    void Blit(std::int32_t x, std::int32_t y, std::int32_t srcLeft, std::int32_t srcTop, std::int32_t srcRight,
              std::int32_t srcBottom) const;
    // Where Blit draws: the source rectangle cut to the sprite, the viewport
    // and the target; source pixel (c, r) lands at target pixel
    // (c + shiftX, r + shiftY). False when nothing is left.
    struct BlitRun {
        TargetRect source;
        std::int64_t shiftX;
        std::int64_t shiftY;
    };
    bool BlitArea(std::int32_t x, std::int32_t y, std::int32_t srcLeft, std::int32_t srcTop, std::int32_t srcRight,
                  std::int32_t srcBottom, BlitRun& run) const;
    // Blit by the processor into the target (the Wiz's Blit; the GP2X's
    // while blending or drawing off the screen).
    void BlitInSoftware(std::int32_t x, std::int32_t y, std::int32_t srcLeft, std::int32_t srcTop,
                        std::int32_t srcRight, std::int32_t srcBottom) const;
    // The whole sprite scaled to the rectangle between the corners, sampled
    // in 16.16 steps (the last column and row may never show).
    void BlitStretched(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1) const;
    // The background copy to the top-left corner: Wiz, into the target, a
    // block copy when the sprite has the target's size; GP2X, the top-left
    // 320 x 240 pixels into the back framebuffer by the blitter.
    void CopyToScreen() const;
    // Renders the sprite turned anticlockwise by angle degrees into work, a
    // square of about the diagonal that keeps its buffers and only grows.
    void RotateZoomInto(RtNumber angle, SoftSprite& work) const;
    // The rectangle of the viewport whose top-left corner is (x0, y0); the
    // part outside the viewport holds the key.
    void GrabFromScreen(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1, std::uint32_t keyColour);

    // Pixel-exact collision of this sprite placed at (ax, ay) and the other
    // at (bx, by): 1 when an opaque pixel of each shares a point; two sprites
    // without transparency collide wherever their boxes overlap.
    std::int32_t TestCollision(std::int32_t ax, std::int32_t ay, const SoftSprite& other, std::int32_t bx,
                               std::int32_t by) const;
    // The same for an aw x ah frame of this sprite whose top-left source pixel
    // is (afx, afy), placed at (ax, ay), and a frame of the other.
    std::int32_t TestFrameCollision(std::int32_t ax, std::int32_t ay, std::int32_t afx, std::int32_t afy,
                                    std::int32_t aw, std::int32_t ah, const SoftSprite& other, std::int32_t bx,
                                    std::int32_t by, std::int32_t bfx, std::int32_t bfy, std::int32_t bw,
                                    std::int32_t bh) const;
    // The images placed at (ax, ay) and (bx, by), examined in the screen
    // rectangle left <= px < right, top <= py < bottom.
    std::int32_t OverlapsPixels(std::int64_t ax, std::int64_t ay, const SoftSprite& other, std::int64_t bx,
                                std::int64_t by, std::int64_t left, std::int64_t right, std::int64_t top,
                                std::int64_t bottom) const;

private:
    // Buffers for w x h pixels; "Out of memory" and an empty record when
    // they cannot be had.
    bool Allocate(std::int64_t w, std::int64_t h);
};

// sin(d degrees) x 65536 by a parabola with one correction step; exactly
// 65536 at 90 and 0 at 0. Any angle is reduced in a bounded number of steps;
// NaN and infinities give 0.
std::int32_t FastSineDegrees(float d);
