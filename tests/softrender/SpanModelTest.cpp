// The span shaders hoist what a span holds and draw a known blend function
// in a loop of their own: every span must leave the colour and depth buffers
// exactly as a plain pixel-by-pixel model of the shader does, calling an
// equivalent blend function that the shaders cannot recognise.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "PythonIntegers.h"
#include "SpanTestBuffers.h"
#include "softrender/Rgb565Blend.h"
#include "softrender/SpanShader.h"

namespace {

// Spans start at column 4 and are at most 40 pixels long, so they end before column 44 and stay
// within one row.
constexpr int kModelWidth = 48;
constexpr int kModelTexWidth = 8;
constexpr int kModelTexHeight = 8;
constexpr std::uint16_t kKey = 0xF810;

// Blend functions receive only the pixel and the colour, so the strength reaches them through this
// variable. The shaders read it through the pointer in knownBlends, so it must be set before a
// span is drawn.
std::int32_t amount = 0;
// Counts real calls of the known functions. A recognised function is replaced by the span's own
// loop, so the count stays 0.
int knownCalls = 0;

void KnownTranslucent(std::uint16_t* pixel, std::uint32_t colour) {
    ++knownCalls;
    *pixel = BlendTranslucent(*pixel, colour, amount);
}

void KnownAdditive(std::uint16_t* pixel, std::uint32_t colour) {
    ++knownCalls;
    *pixel = BlendAdditive(*pixel, colour, amount);
}

// The screen's two blends written out field by field, as its documentation
// gives them; the spans cannot tell them from any other caller's function.
constexpr std::uint32_t kFields[3] = {0xF800, 0x07E0, 0x001F};

// The amount runs from -255 to 0, and unsigned wrap turns it into two weights: -128 gives 128 for
// the source and 128 for the screen. Full red over black is then 0xF800 * 128 >> 8 = 0x7C00,
// masked to 0x7800, or 15 of 31.
void PlainTranslucent(std::uint16_t* pixel, std::uint32_t colour) {
    const auto a = static_cast<std::uint32_t>(amount);
    std::uint32_t out = 0;
    for (const std::uint32_t m : kFields) {
        out |= ((((colour & m) * (0u - a)) >> 8) + (((*pixel & m) * (256u + a)) >> 8)) & m;
    }
    *pixel = static_cast<std::uint16_t>(out);
}

// Each field saturates on its own, so a sum cannot carry into the next one. Blue 20 plus blue 31
// at amount 128 is 20 + 15 = 35, held at 31. At amount -30 the product wraps to a huge number, so
// any nonzero source field saturates.
void PlainAdditive(std::uint16_t* pixel, std::uint32_t colour) {
    const auto a = static_cast<std::uint32_t>(amount);
    std::uint32_t out = 0;
    for (const std::uint32_t m : kFields) {
        const std::uint32_t field = (*pixel & m) + (((colour & m) * a) >> 8);
        out |= field > m ? m : field & m;
    }
    *pixel = static_cast<std::uint16_t>(out);
}

// Both functions must compute the same result for every listed amount, as the pixels of one are
// checked against the other.
struct Mode {
    const char* name;
    PixelWriteFunc known;
    PixelWriteFunc plain;
    std::vector<std::int32_t> amounts;
};

// Vertex colours that take each of the loop's ways: stepped within
// 0..0x10000, stepped from or to outside it at either end, held (steps 0)
// at part, full and more than full intensity.
struct ColourCase {
    const char* name;
    std::int32_t start[3];
    std::int32_t step[3];
};

// The longer spans cross the limits: 0xF000 stepped by 0x200 is exactly 0x10000 at the ninth pixel
// and beyond it from the tenth, so a count of 8 stays inside and 13 does not.
const ColourCase kColours[] = {
    {"stepped", {0x2000, 0xF000, 0x8000}, {0x300, -0x280, 0x111}},
    {"stepped from below 0", {-0x800, 0x8000, 0x8000}, {0x400, 0, 0}},
    {"stepped from beyond full", {0x8000, 0x18000, 0x8000}, {0, -0x800, 0}},
    {"stepped beyond full", {0x8000, 0x8000, 0xF000}, {0, 0, 0x200}},
    {"stepped below 0", {0x800, 0x8000, 0x8000}, {-0x100, 0, 0}},
    {"held", {0x8000, 0x4000, 0xC000}, {0, 0, 0}},
    {"held full", {0x10000, 0x10000, 0x10000}, {0, 0, 0}},
    {"held full but green", {0x10000, 0xC000, 0x10000}, {0, 0, 0}},
    {"held beyond full", {0x18000, 0x10000, -0x100}, {0, 0, 0}},
    {"one channel stepped", {0x10000, 0x10000, 0xF000}, {0, 0, 0x100}},
};

class SpanModelTest : public ::testing::Test {
protected:
    std::vector<std::uint16_t> colour = std::vector<std::uint16_t>(kModelWidth * 2);
    std::vector<std::int16_t> depth = std::vector<std::int16_t>(kModelWidth * 2);
    std::vector<std::uint16_t> texture = std::vector<std::uint16_t>(kModelTexWidth * kModelTexHeight);

    void SetUp() override {
        for (int i = 0; i < kModelTexWidth * kModelTexHeight; ++i) {
            // Every fifth texel is the key colour, so textured spans also meet pixels that must be
            // skipped.
            texture[i] = i % 5 == 0 ? kKey : static_cast<std::uint16_t>(0x1F3B * i + 0x7A1);
        }
        BindSpanBuffers(colour, depth, kModelWidth, texture, kModelTexWidth, kModelTexHeight, kKey);
        SoftGlState.knownBlends = {&KnownTranslucent, &KnownAdditive, &amount};
    }
    void TearDown() override { UnbindSpanBuffers(); }

    // Fills both rows, not just the span, so a write outside it shows up as well. Depth 0x7000 is
    // above the largest z of 0x3FFF and always passes; the 2 at every third pixel fails once z
    // reaches 3.
    void Pattern() {
        for (int i = 0; i < kModelWidth * 2; ++i) {
            colour[i] = static_cast<std::uint16_t>(0x9E37 * i + 0x2B5);
            depth[i] = static_cast<std::int16_t>(i % 3 == 0 ? 2 : 0x7000);
        }
    }
    // Joins both buffers so one comparison covers them; in a failure message, an index of 96 or
    // more is a depth value.
    std::vector<std::uint16_t> Buffers() const {
        std::vector<std::uint16_t> both = colour;
        both.insert(both.end(), depth.begin(), depth.end());
        return both;
    }

    // One span of row 1 over a patterned screen with the given function.
    template <class S>
    std::vector<std::uint16_t> Draw(PixelWriteFunc write, const SpanValues& start, const SpanValues& step,
                                    int count) {
        // Restores the pattern first, because blending and the depth test depend on what the
        // previous span left behind.
        Pattern();
        SoftGlState.pixelWrite = write;
        S::DrawSpan(4, 1, start, &step, count);
        return Buffers();
    }

    // The same span, one pixel at a time as the shader type's switches say.
    template <class S>
    std::vector<std::uint16_t> Model(PixelWriteFunc write, SpanValues at, const SpanValues& step, int count) {
        // Starts from the same pattern as Draw, so the two results differ only if the drawing
        // does.
        Pattern();
        const auto clamp = [](std::int32_t v, std::int32_t low, std::int32_t high) {
            return static_cast<std::uint32_t>(std::clamp(v, low, high));
        };
        for (int x = 4; x < 4 + count; ++x) {
            const int i = kModelWidth + x;
            // A lambda, so a rejected pixel can return early and the stepping after the call still
            // takes place.
            const auto pixel = [&]() -> bool {
                if (S::kDepth) {
                    // Equal depth passes. The new depth is stored before the texel is looked at,
                    // so a pixel dropped by the colour key still leaves its z behind.
                    const std::int32_t z = std::clamp(at.z >> 16, 0, 0x3FFF);
                    if (depth[i] < z) return false;
                    depth[i] = static_cast<std::int16_t>(z);
                }
                std::uint32_t t = 0;
                int k = 0;
                if (S::kTexture) {
                    // Masking to 16 bits repeats the texture, also for negative coordinates. Rows
                    // count from the bottom: 0x8000 gives 8 * 0x8000 >> 16 = 4, which is row 7 - 4
                    // = 3.
                    const std::uint32_t c = (kModelTexWidth * (static_cast<std::uint32_t>(at.v[0]) & 0xFFFF)) >> 16;
                    const std::uint32_t r =
                        kModelTexHeight - 1 - ((kModelTexHeight * (static_cast<std::uint32_t>(at.v[1]) & 0xFFFF)) >> 16);
                    t = texture[r * kModelTexWidth + c];
                    if (t == kKey) return false;
                    // A texture without vertex colour is copied as it is, bypassing both light and
                    // the blend function.
                    if (!S::kColour) {
                        colour[i] = static_cast<std::uint16_t>(t);
                        return false;
                    }
                    // The values in v are packed in the order texture, colour, light, and
                    // switched-off ones take no room; k is the index of the next one.
                    k = 2;
                }
                std::uint32_t red8 = 255, green8 = 255, blue8 = 255;
                if (S::kColour) {
                    // Texel fields are widened to 8 bits by shifting: 31 becomes 248, not 255. At
                    // full intensity 248 >> 3 gives 31 again, so the texel comes through
                    // unchanged.
                    const std::uint32_t scale[3] = {S::kTexture ? (t >> 11) << 3 : 255,
                                                    S::kTexture ? ((t >> 5) & 0x3F) << 2 : 255,
                                                    S::kTexture ? (t & 0x1F) << 3 : 255};
                    red8 = (clamp(at.v[k], 0, 0x10000) * scale[0]) >> 16;
                    green8 = (clamp(at.v[k + 1], 0, 0x10000) * scale[1]) >> 16;
                    blue8 = (clamp(at.v[k + 2], 0, 0x10000) * scale[2]) >> 16;
                    k += 3;
                }
                std::uint32_t red5 = red8 >> 3, green6 = green8 >> 2, blue5 = blue8 >> 3;
                if (S::kLight) {
                    // The larger shifts divide by 256 for the light and reduce to the field width
                    // in one step. Level 40 on 255 gives 10200 >> 11 = 4 for red; shifting twice
                    // with a rounding between could differ.
                    const std::uint32_t level = clamp(at.v[k] >> 16, 0, 255);
                    red5 = (level * red8) >> 11;
                    green6 = (level * green8) >> 10;
                    blue5 = (level * blue8) >> 11;
                }
                const auto c = static_cast<std::uint16_t>((red5 << 11) + (green6 << 5) + blue5);
                if (S::kBlend) {
                    write(&colour[i], c);
                } else {
                    colour[i] = c;
                }
                return true;
            };
            pixel();
            // Values belong to positions in the span, so they advance past rejected pixels too.
            at.z += step.z;
            for (int k = 0; k < 8; ++k) at.v[k] += step.v[k];
        }
        return Buffers();
    }

    // Lays out start and step in the order Model reads them, then draws each span three times: by
    // the model, with the recognised function and with the plain one. All three must agree in
    // colour and depth.
    template <class S>
    void CheckType(const Mode& mode) {
        for (const ColourCase& c : kColours) {
            SpanValues start{}, step{};
            start.z = 1 << 16;
            // z gains a quarter per pixel: 1 for four pixels, 2 for the next four, then 3. The
            // ninth pixel is the first to fail against a stored 2, so only counts 13 and 40 see a
            // rejection.
            step.z = 0x4000;  // the depth test fails on some pixels
            int k = 0;
            if (S::kTexture) {
                start.v[0] = 0x1234;
                step.v[0] = 0x0E00;
                start.v[1] = 0x8000;
                // The row coordinate falls below 0 at the twentieth pixel, so the 40-pixel span
                // also covers repeating from the negative side.
                step.v[1] = -0x0700;
                k = 2;
            }
            if (S::kColour) {
                for (int channel = 0; channel < 3; ++channel, ++k) {
                    start.v[k] = c.start[channel];
                    step.v[k] = c.step[channel];
                }
            }
            if (S::kLight) {
                start.v[k] = 40 << 16;
                // The level passes 255 at the twenty-fifth pixel, which brings the upper clamp
                // into play in the longest span.
                step.v[k] = 9 << 16;
            }
            for (const std::int32_t a : mode.amounts) {
                amount = a;
                for (const int count : {1, 7, 8, 13, 40}) {
                    SCOPED_TRACE(std::string(c.name) + ", amount " + std::to_string(a) + ", count " +
                                 std::to_string(count));
                    const auto model = Model<S>(mode.plain, start, step, count);
                    // Reset just before the draw that is checked; the model calls only the plain
                    // function and does not touch it.
                    knownCalls = 0;
                    EXPECT_EQ(Draw<S>(mode.known, start, step, count), model);
                    EXPECT_EQ(knownCalls, 0) << "the known function was called, not recognised";
                    EXPECT_EQ(Draw<S>(mode.plain, start, step, count), model);
                }
            }
            // Without vertex colour the cases would all draw the same span, so the first is
            // enough.
            if (!S::kColour) break;
        }
    }
};

TEST_F(SpanModelTest, EveryTypeDrawsAsThePixelByPixelModel) {
    // Outside their own ranges too: the functions take any amount.
    const Mode modes[] = {
        {"translucent", &KnownTranslucent, &PlainTranslucent, {-255, -200, -128, -127, -77, -1, 0, 40}},
        {"additive", &KnownAdditive, &PlainAdditive, {1, 77, 128, 255, -30}},
    };
    for (const Mode& mode : modes) {
        SCOPED_TRACE(mode.name);
// Applied to each shader type by the list macro; the stringised switches name the failing type in
// the trace.
#define QVX_CHECK(B, T, C, L, D)                        \
    {                                                   \
        SCOPED_TRACE("SpanShader<" #B #T #C #L #D ">"); \
        CheckType<SpanShader<B, T, C, L, D>>(mode);     \
    }
        QVX_FOR_EACH_SPAN_SHADER(QVX_CHECK)
#undef QVX_CHECK
    }
}

// The blends themselves, for every pair of values of each field (the other
// fields patterned) and amounts past both ends of their ranges, against the
// field-by-field formulas computed by Python: rows of amount, source,
// destination, translucent and additive result.
TEST(Rgb565Blend, EveryFieldPairAsPythonComputesIt) {
    // Python integers do not overflow, so the script writes out each 32-bit wrap itself and does
    // not share the C++ arithmetic. The neighbouring fields are filled with varying bits to expose
    // a carry between fields.
    const auto rows = qvxtest::PythonIntegers(R"(
fields = (0xF800, 11), (0x07E0, 5), (0x001F, 0)
def translucent(d, s, amount):
    out = 0
    for mask, _ in fields:
        out |= ((((s & mask) * (-amount % 2**32)) % 2**32 >> 8) + ((d & mask) * ((256 + amount) % 2**32) % 2**32 >> 8)) & mask
    return out
def additive(d, s, amount):
    out = 0
    for mask, _ in fields:
        total = (d & mask) + (((s & mask) * (amount % 2**32)) % 2**32 >> 8)
        out |= mask if total > mask else total & mask
    return out
for amount in (-300, -256, -255, -200, -128, -77, -1, 0, 1, 40, 128, 255, 256, 300):
    for mask, shift in fields:
        for s in range((mask >> shift) + 1):
            for d in range((mask >> shift) + 1):
                others = (0x5A3C * (s + 3 * d)) & ~mask & 0xFFFF
                source = (s << shift) | others
                destination = ((d << shift) | ((others ^ 0xFFFF) & ~mask)) & 0xFFFF
                print(amount, source, destination, translucent(destination, source, amount), additive(destination, source, amount))
)");
    // 14 amounts times 6144 value pairs, five numbers each: 430080. Checked first, because the
    // loop reads five entries at a time and short output would take it past the end.
    ASSERT_EQ(rows.size(), 14u * (32 * 32 + 64 * 64 + 32 * 32) * 5);
    for (std::size_t r = 0; r < rows.size(); r += 5) {
        const auto amount = static_cast<std::int32_t>(rows[r]);
        const auto source = static_cast<std::uint32_t>(rows[r + 1]);
        const auto destination = static_cast<std::uint32_t>(rows[r + 2]);
        ASSERT_EQ(BlendTranslucent(destination, source, amount), rows[r + 3])
            << amount << " " << source << " " << destination;
        ASSERT_EQ(BlendAdditive(destination, source, amount), rows[r + 4])
            << amount << " " << source << " " << destination;
    }
}

// A function that is not known is called once per drawn pixel, even when it
// is the same code as a known one.
TEST_F(SpanModelTest, OtherFunctionsAreCalledPerPixel) {
    // Now the plain function is the registered one and KnownTranslucent is a stranger, so the
    // choice must rest on the function's address and not on what it computes.
    SoftGlState.knownBlends = {&PlainTranslucent, nullptr, &amount};
    amount = -128;
    knownCalls = 0;
    SpanValues start{}, step{};
    start.v[0] = start.v[1] = start.v[2] = 0x10000;
    // Texture and depth are off, so no pixel can be rejected and nine pixels must mean nine calls.
    Draw<SpanShader<1, 0, 1, 0, 0>>(&KnownTranslucent, start, step, 9);
    EXPECT_EQ(knownCalls, 9);
}

}  // namespace
