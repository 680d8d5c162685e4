// The shading ramp and the shading texture's texels.
#include "scene3d/ShadingRamp.h"

#include "scene3d/MeshObject.h"

// Multiplies palette colours by the brightness steps of one shared ramp to fill an RGBA texture.
// ReplaceShadingRamp writes the ramp and BuildShadingTexels reads it; a default installed for one
// part stays in force for later ones until it is replaced. Texels already built do not follow a
// change of the ramp.
GrowArray<std::uint8_t> ShadingRamp{128, 512};

namespace {

constexpr std::uint8_t kDefaultRamp[16] = {100, 160, 160, 160, 160, 160, 160, 207,
                                           255, 255, 255, 255, 255, 255, 255, 255};

// 1, doubled while below the palette count; the count itself past 0x7FFF.
std::int32_t RowsFor(std::int32_t paletteCount) {
    std::int32_t rows = 1;
    while (rows < paletteCount) {
        // 5 entries give 8 rows, and 0 or 1 give a single row. 20000 entries stop at 16384 and
        // return 20000 itself.
        if (rows * 2 > 0x7FFF) return paletteCount;
        rows *= 2;
    }
    return rows;
}

std::int32_t ColumnsFor(std::int32_t rampLength) {
    // Aims at four columns per ramp byte: 16 bytes fit in 64 columns, 20 bytes need 128. Beyond
    // 512 bytes the capped width skips some of them.
    std::int32_t columns = 64;
    while (4 * rampLength > columns && columns < 512) columns *= 2;
    return columns;
}

}  // namespace

void ReplaceShadingRamp(const std::uint8_t* bytes, std::int32_t n) {
    ShadingRamp.count = 0;
    if (n <= 0) {
        ShadingRamp.Append(255);
        return;
    }
    ShadingRamp.Reserve(n);
    for (std::int32_t i = 0; i < n; ++i) ShadingRamp[i] = bytes[i];
    ShadingRamp.count = n;
}

ShadingTexels BuildShadingTexels(const GrowArray<std::uint32_t>& palette) {
    if (ShadingRamp.count == 0) ReplaceShadingRamp(kDefaultRamp, 16);
    ShadingTexels texels{RowsFor(palette.count), ColumnsFor(ShadingRamp.count), {}};
    texels.rgba.resize(std::size_t{4} * texels.rows * texels.columns);
    std::uint8_t* out = texels.rgba.data();
    const auto length = static_cast<std::uint32_t>(ShadingRamp.count);
    for (std::int32_t i = 0; i < texels.rows; ++i) {
        // A part without palette entries gets one grey row.
        const std::uint32_t entry = i < palette.count   ? palette[i]
                                    : palette.count > 0 ? palette[0]
                                                        : MeshStartList;
        for (std::int32_t k = 0; k < texels.columns; ++k) {
            // Spreads the ramp evenly without blending: with 16 bytes and 64 columns, column 30
            // reads byte 30 * 16 / 64 = 7, which is 207 in the default ramp.
            const std::uint32_t v = ShadingRamp[static_cast<std::int32_t>(
                static_cast<std::uint32_t>(k) * length / static_cast<std::uint32_t>(texels.columns))];
            // A component of 128 at brightness 160 becomes 128 * 160 / 255 = 80; a reserved entry
            // takes the brightness itself as grey.
            for (int c = 0; c < 3; ++c) {
                *out++ = static_cast<std::uint8_t>(
                    IsReservedColour(entry) ? v : ((entry >> (8 * c)) & 255) * v / 255);
            }
            *out++ = 255;
        }
    }
    return texels;
}
