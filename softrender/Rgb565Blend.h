// The handhelds' two blends of an RGB565 source colour over a destination
// pixel, field by field (red 0xF800, green 0x07E0, blue 0x001F, each
// multiplied in place as unsigned 32-bit values).
#pragma once

#include <cstdint>

// The factors of source and destination for a translucent amount.
struct TranslucentFactors {
    std::uint32_t source;
    std::uint32_t destination;
    explicit TranslucentFactors(std::int32_t amount)
        : source(0u - static_cast<std::uint32_t>(amount)), destination(256u + static_cast<std::uint32_t>(amount)) {}
};

// Each field ((source * -amount) >> 8) + ((destination * (256 + amount)) >> 8),
// cut to the field: amount -255..-1 gives source an opacity of -amount / 256.
inline std::uint16_t BlendTranslucent(std::uint32_t destination, std::uint32_t source, TranslucentFactors f) {
    const auto field = [&](std::uint32_t m) {
        return ((((source & m) * f.source) >> 8) + (((destination & m) * f.destination) >> 8)) & m;
    };
    return static_cast<std::uint16_t>(field(0xF800) | field(0x07E0) | field(0x001F));
}

inline std::uint16_t BlendTranslucent(std::uint32_t destination, std::uint32_t source, std::int32_t amount) {
    return BlendTranslucent(destination, source, TranslucentFactors(amount));
}

// Each field destination + ((source * amount) >> 8), held at the field's
// maximum: amount 1..255 adds source at a strength of amount / 256.
inline std::uint16_t BlendAdditive(std::uint32_t destination, std::uint32_t source, std::int32_t amount) {
    const auto a = static_cast<std::uint32_t>(amount);
    const auto field = [&](std::uint32_t m) {
        const std::uint32_t sum = (destination & m) + (((source & m) * a) >> 8);
        return sum > m ? m : sum & m;
    };
    return static_cast<std::uint16_t>(field(0xF800) | field(0x07E0) | field(0x001F));
}
