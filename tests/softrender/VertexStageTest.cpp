// The vertex shaders and the vertex cache of the vertex stage.
#include <gtest/gtest.h>

#include <cstring>

#include "PipelineTestSupport.h"
#include "softrender/SoftGlState.h"
#include "softrender/VertexShader.h"

namespace {

SoftGlVertex Vertex(double x, double y, double z) {
    SoftGlVertex v{};
    v.x = Fx(x);
    v.y = Fx(y);
    v.z = Fx(z);
    v.r = 11;
    v.g = 12;
    v.b = 13;
    v.u = 21;
    v.v = 22;
    return v;
}

void SetCombined(std::initializer_list<double> rows) {
    int i = 0;
    for (double value : rows) SoftGlState.combined[i++] = Fx(value);
}

struct Shaded {
    ClipVertex out;
    ClipPosition position;
};

template <class Shader>
Shaded Shade(const SoftGlVertex& v) {
    Shaded s;
    std::memset(&s.out, 0x5A, sizeof s.out);
    const void* attributes[3] = {&v, nullptr, nullptr};
    Shader::Shade(attributes, s.out, s.position);
    return s;
}

constexpr std::int32_t kUntouched = 0x5A5A5A5A;

TEST(VertexStage, CombinedMatrixTransformsThePosition) {
    SetCombined({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1});
    Shaded s = Shade<VertexShader<0, 0, 0>>(Vertex(1.5, -2.0, 0.25));
    EXPECT_EQ(s.position.x, Fx(1.5));
    EXPECT_EQ(s.position.y, Fx(-2.0));
    EXPECT_EQ(s.position.z, Fx(0.25));
    EXPECT_EQ(s.position.w, Fx(1.0));
    EXPECT_EQ(s.out.v[0], kUntouched);

    SetCombined({1, 0, 0, 5, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1});
    s = Shade<VertexShader<0, 0, 0>>(Vertex(1.5, -2.0, 0.25));
    EXPECT_EQ(s.position.x, Fx(6.5));
    EXPECT_EQ(s.position.w, Fx(1.0));

    SetCombined({0, 2, 0, 0, 0, 0, 3, 0, 1, 0, 0, 0, 0, 0, -1, 0});
    s = Shade<VertexShader<0, 0, 0>>(Vertex(1.5, -2.0, 0.25));
    EXPECT_EQ(s.position.x, Fx(-4.0));
    EXPECT_EQ(s.position.y, Fx(0.75));
    EXPECT_EQ(s.position.z, Fx(1.5));
    EXPECT_EQ(s.position.w, Fx(-0.25));

    // Past the 32-bit range, as the x of a ground's corner 30000 units to the
    // side at a 60-degree field of view.
    SetCombined({1.299, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1});
    s = Shade<VertexShader<0, 0, 0>>(Vertex(-30000, -2.0, 0.25));
    EXPECT_EQ(s.position.x, (std::int64_t{Fx(1.299)} * Fx(-30000)) >> 16);
    EXPECT_LT(s.position.x, INT32_MIN);
}

TEST(VertexStage, VaryingsArePackedInTheFixedOrder) {
    SetCombined({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1});
    struct Case {
        Shaded (*shade)(const SoftGlVertex&);
        std::int32_t (*count)();
        std::vector<std::int32_t> slots;  // -1: the light value
    };
    const Case cases[] = {
        {Shade<VertexShader<0, 0, 0>>, VertexShader<0, 0, 0>::VaryingCount, {}},
        {Shade<VertexShader<0, 0, 1>>, VertexShader<0, 0, 1>::VaryingCount, {-1}},
        {Shade<VertexShader<0, 1, 0>>, VertexShader<0, 1, 0>::VaryingCount, {11, 12, 13}},
        {Shade<VertexShader<0, 1, 1>>, VertexShader<0, 1, 1>::VaryingCount, {11, 12, 13, -1}},
        {Shade<VertexShader<1, 0, 0>>, VertexShader<1, 0, 0>::VaryingCount, {21, 22}},
        {Shade<VertexShader<1, 0, 1>>, VertexShader<1, 0, 1>::VaryingCount, {21, 22, -1}},
        {Shade<VertexShader<1, 1, 0>>, VertexShader<1, 1, 0>::VaryingCount, {21, 22, 11, 12, 13}},
        {Shade<VertexShader<1, 1, 1>>, VertexShader<1, 1, 1>::VaryingCount, {21, 22, 11, 12, 13, -1}},
    };
    const std::int32_t lightAtZeroDirection = 31 * 0x8000;  // 15.5
    for (const Case& c : cases) {
        const ClipVertex out = c.shade(Vertex(0, 0, 0)).out;
        ASSERT_EQ(c.count(), static_cast<std::int32_t>(c.slots.size()));
        for (std::size_t i = 0; i < 8; ++i) {
            const std::int32_t expected =
                i < c.slots.size() ? (c.slots[i] == -1 ? lightAtZeroDirection : c.slots[i]) : kUntouched;
            EXPECT_EQ(out.v[i], expected) << "count " << c.count() << " slot " << i;
        }
    }
}

TEST(VertexStage, LightFollowsTheNormalAgainstTheDirection) {
    SoftGlVertex v = Vertex(0, 0, 0);
    v.nz = Fx(1);
    struct Case {
        double dz;
        double light;
    };
    for (const Case c : {Case{1, 31}, Case{-1, 0}, Case{0, 15.5}, Case{2, 46.5}}) {
        SoftGlState.lightDirection[2] = Fx(c.dz);
        EXPECT_EQ((Shade<VertexShader<0, 0, 1>>(v).out.v[0]), Fx(c.light)) << c.dz;
    }
    SoftGlState.lightDirection[2] = 0;
}

// Shades a vertex stream of distinct x values and reports, per batch entry,
// the x that the rasterizer saw: which vertices were shaded into which entries.
struct CacheCase {
    std::vector<int> indices;
    int shaded;
    std::vector<int> batch;
};

TEST(VertexStage, EveryIndexDrawsItsOwnVertex) {
    const CacheCase cases[] = {
        {{0, 1, 2, 2, 1, 3}, 4, {0, 1, 2, 2, 1, 3}},
        {{0, 16, 0}, 3, {0, 1, 2}},  // 16 evicts 0 from entry 0
        {{}, 0, {}},
    };
    for (const CacheCase& c : cases) {
        std::vector<ClipVertex> stream;
        for (int i = 0; i < 20; ++i) stream.push_back(Clip(i / 32.0, 0, 0));
        StageFixture f(stream);
        // Points keep the batch visible: record which pool entries were used.
        f.stage->mode = GeometryStage::kPoints;
        f.stage->ProcessVertices<PassThroughShader>(static_cast<int>(c.indices.size()), c.indices.data());
        ASSERT_EQ(f.recorder.drawn.size(), c.indices.size());
        for (std::size_t k = 0; k < c.indices.size(); ++k) {
            // Each drawn point is the vertex of its own index.
            EXPECT_EQ(f.recorder.drawn[k].vertices[0].x, 2560 + c.indices[k] * 5 * 16) << k;
        }
        EXPECT_EQ(f.stage->clipVertexCount, 0);
    }
}

// Stands in for a vertex shader that counts its calls, and a stage whose
// batch is observed before each flush empties it.
struct CountingShader {
    static int calls;
    static std::int32_t VaryingCount() { return 0; }
    static void Shade(const void* const* attributes, ClipVertex& out, ClipPosition& position) {
        ++calls;
        PassThroughShader::Shade(attributes, out, position);
    }
};
int CountingShader::calls = 0;

TEST(VertexStage, PoolNumbersFollowTheShadingOrder) {
    for (const CacheCase& c :
         {CacheCase{{0, 1, 2, 2, 1, 3}, 4, {0, 1, 2, 2, 1, 3}}, CacheCase{{0, 16, 0}, 3, {0, 1, 2}}}) {
        std::vector<ClipVertex> stream(20, Clip(0, 0, 0));
        StageFixture f(stream);
        f.stage->mode = 7;  // a mode that never flushes, so the batch stays to be read
        CountingShader::calls = 0;
        f.stage->ProcessVertices<CountingShader>(static_cast<int>(c.indices.size()), c.indices.data());
        EXPECT_EQ(CountingShader::calls, c.shaded);
        EXPECT_EQ(f.Batch(), c.batch);
    }
}

TEST(VertexStage, FlushInsideACallRestartsTheCache) {
    // 99 triangle indices cycling over 0..2: the 96th flushes, the 97th is
    // shaded afresh into pool entry 0.
    std::vector<ClipVertex> stream = {Clip(0, 0, 0), Clip(0.5, 0, 0), Clip(0, -0.5, 0)};
    StageFixture f(stream);
    std::vector<int> indices;
    for (int i = 0; i < 99; ++i) indices.push_back(i % 3);
    CountingShader::calls = 0;
    f.stage->mode = GeometryStage::kTriangles;
    f.stage->ProcessVertices<CountingShader>(99, indices.data());
    EXPECT_EQ(CountingShader::calls, 6);
    EXPECT_EQ(f.recorder.drawn.size(), 33u);
}

}  // namespace
