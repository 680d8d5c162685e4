// Where an anim frame lies in its image when it is drawn.
#pragma once

#include <cstdint>

// The frame's left column and the image row of its bottom edge, counted up
// from the image's bottom row (negative below the image).
struct FrameTexels {
    std::int64_t left;
    std::int64_t bottom;
};

// Frames run left to right, imageWidth / frameWidth of them per row, then row
// by row from the image's top; an image narrower than one frame holds every
// frame in row 0, the frame number being its column. frameWidth must not be
// 0. In 64 bits, so that no frame number or frame size can overflow (the
// lowest frame number over -1 frames per row included).
constexpr FrameTexels AnimFrameTexels(std::int32_t imageWidth, std::int32_t imageHeight,
                                      std::int32_t frameWidth, std::int32_t frameHeight, std::int32_t frame) {
    const std::int64_t perRow = std::int64_t{imageWidth} / frameWidth;
    const std::int64_t row = perRow != 0 ? frame / perRow : 0;
    const std::int64_t column = perRow != 0 ? frame % perRow : frame;
    return {column * frameWidth, imageHeight - frameHeight * (row + 1)};
}
