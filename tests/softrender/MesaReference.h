// Mesa's off-screen renderer as the reference: matrices read back, feedback
// of projected and clipped primitives, which pixels a draw covers, and a
// screen of the same shapes drawn in colour.
#pragma once

#include <GL/osmesa.h>

#include <cstdint>
#include <functional>
#include <vector>

// A window-space vertex from GL_FEEDBACK: y upwards, z in 0..1.
struct FeedbackVertex {
    float x, y, z;
    float s, t;  // texture coordinates
};

class MesaReference {
public:
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 240;

    MesaReference();
    ~MesaReference();
    MesaReference(const MesaReference&) = delete;
    MesaReference& operator=(const MesaReference&) = delete;

    bool ready() const { return context_ != nullptr; }

    // 16 floats in OpenGL's column order.
    std::vector<float> Matrix(unsigned int which) const;
    // The polygons that draw() produces in feedback mode, in order.
    std::vector<std::vector<FeedbackVertex>> Feedback(const std::function<void()>& draw) const;
    // Number of pixels that draw() colours, on a cleared buffer.
    int CoveredPixels(const std::function<void()>& draw);

private:
    OSMesaContext context_ = nullptr;
    std::vector<unsigned char> buffer_;
};

// A 320 x 240 RGB565 screen drawn by Mesa's softpipe, set up as the 2D layers
// draw: y downward with pixel centres at whole coordinates + 0.5, no
// dithering, cleared to black.
class MesaScreen {
public:
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 240;

    MesaScreen();
    ~MesaScreen();
    MesaScreen(const MesaScreen&) = delete;
    MesaScreen& operator=(const MesaScreen&) = delete;

    bool ready() const { return context_ != nullptr; }

    // The pixel at (x, y) from the top-left corner; 0 outside the screen.
    std::uint16_t Pixel(int x, int y) const;

private:
    OSMesaContext context_ = nullptr;
    std::vector<std::uint16_t> pixels_;  // GL's order: the bottom row first
};

// Makes size x size RGB565 texels (our row 0 at the top) Mesa's bound 2D
// texture with nearest texels; texels equal to key (when key is 0 or more)
// get alpha 0. Returns the texture's name.
unsigned int UploadRgb565Texture(const std::vector<std::uint16_t>& texels, int size, int key = -1);
