// ISAAC: the published mixing step and generation pass, seeded in this engine's own way.
#include "runtime/IsaacRandom.h"

#include <cstring>

IsaacState RandomState;

namespace {

constexpr std::uint32_t kGoldenRatio = 0x9E3779B9u;

// The eight mixing words a to h.
struct MixWords {
    std::uint32_t w[8];
};

void Mix(MixWords& m) {
    std::uint32_t& a = m.w[0];
    std::uint32_t& b = m.w[1];
    std::uint32_t& c = m.w[2];
    std::uint32_t& d = m.w[3];
    std::uint32_t& e = m.w[4];
    std::uint32_t& f = m.w[5];
    std::uint32_t& g = m.w[6];
    std::uint32_t& h = m.w[7];
    a ^= b << 11; d += a; b += c;
    b ^= c >> 2;  e += b; c += d;
    c ^= d << 8;  f += c; d += e;
    d ^= e >> 16; g += d; e += f;
    e ^= f << 10; h += e; f += g;
    f ^= g >> 4;  a += f; g += h;
    g ^= h << 8;  b += g; h += a;
    h ^= a >> 9;  c += h; a += b;
}

// For each block of eight memory words: adds the matching eight source words
// to the mixing words, mixes, and stores the mixing words in that block.
void MixIntoMemory(MixWords& m, const std::uint32_t* source, IsaacState& s) {
    for (int i = 0; i < 256; i += 8) {
        for (int k = 0; k < 8; ++k) {
            m.w[k] += source[i + k];
        }
        Mix(m);
        std::memcpy(&s.memory[i], m.w, sizeof m.w);
    }
}

void GenerationPass(IsaacState& s) {
    s.counter += 1;
    std::uint32_t b = s.previous + s.counter;
    for (int i = 0; i < 256; ++i) {
        switch (i & 3) {
            case 0: s.accumulator ^= s.accumulator << 13; break;
            case 1: s.accumulator ^= s.accumulator >> 6; break;
            case 2: s.accumulator ^= s.accumulator << 2; break;
            default: s.accumulator ^= s.accumulator >> 16; break;
        }
        s.accumulator += s.memory[(i + 128) & 255];
        const std::uint32_t x = s.memory[i];
        const std::uint32_t y = s.memory[(x >> 2) & 255] + s.accumulator + b;
        s.memory[i] = y;
        b = s.memory[(y >> 10) & 255] + x;
        s.results[i] = b;
    }
    s.previous = b;
}

}  // namespace

void SeedIsaac(std::uint32_t seed) {
    IsaacState& s = RandomState;
    std::memset(&s, 0, sizeof s);
    MixWords m;
    for (std::uint32_t& word : m.w) {
        word = kGoldenRatio;
    }
    // The seed enters the first word before each of the first 32 mixes.
    for (int i = 0; i < 256; i += 8) {
        m.w[0] += seed;
        Mix(m);
        std::memcpy(&s.memory[i], m.w, sizeof m.w);
    }
    for (int i = 0; i < 4; ++i) {
        Mix(m);
    }
    MixIntoMemory(m, s.results, s);
    MixIntoMemory(m, s.memory, s);
    GenerationPass(s);
    s.count = 256;
}

std::uint32_t NextIsaacValue() {
    GenerationPass(RandomState);
    return RandomState.results[0];
}
