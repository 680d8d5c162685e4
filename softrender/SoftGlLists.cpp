// Display lists and vertex arrays: float vertices are converted to Fixed16
// SoftGlVertex records, the primitive mode becomes index triples, and the
// result is recorded into the current list or drawn at once.
#include <cstring>

#include "softrender/SoftGl.h"

namespace {

constexpr std::int32_t kModeTriangles = 4;
constexpr std::int32_t kModeStrip = 5;
constexpr std::int32_t kModeFan = 6;

// Every DrawArrays converts into this record; it keeps its storage from call
// to call and releases it at exit.
SoftGlList immediateList;

bool IsList(std::int32_t list) { return list >= 0 && list < SoftGlState.lists.count; }

class InputReader {
public:
    explicit InputReader(const void* data) : at_(static_cast<const unsigned char*>(data)) {}

    Fixed16 NextFloat() {
        float f;
        std::memcpy(&f, at_, sizeof f);
        at_ += sizeof f;
        return FixedFromFloat(f);
    }
    void Skip(int bytes) { at_ += bytes; }
    // A colour byte 0..255 in Fixed16, by single-precision steps: 255 gives
    // 0x10000.
    Fixed16 NextColourByte() {
        constexpr float kInverse255 = 1.0f / 255.0f;
        const float intensity = static_cast<float>(*at_++) * kInverse255;
        return FixedFromFloat(intensity);
    }

private:
    const unsigned char* at_;
};

struct InputLayout {
    bool hasZ, hasNormals, hasTexCoords, hasColours, hasColourSlot;
};

// Fields the input does not carry are 0.
SoftGlVertex ReadVertex(InputReader& in, const InputLayout& layout) {
    SoftGlVertex v{};
    v.x = in.NextFloat();
    v.y = in.NextFloat();
    if (layout.hasZ) v.z = in.NextFloat();
    if (layout.hasNormals) {
        v.nx = in.NextFloat();
        v.ny = in.NextFloat();
        if (layout.hasZ) v.nz = in.NextFloat();
    }
    if (layout.hasTexCoords) {
        v.u = in.NextFloat();
        v.v = in.NextFloat();
    } else {
        in.Skip(2 * sizeof(float));  // always present in the input
    }
    if (layout.hasColours) {
        v.r = in.NextColourByte();
        v.g = in.NextColourByte();
        v.b = in.NextColourByte();
        in.Skip(1);  // alpha, never used
    } else {
        v.r = v.g = v.b = kFixedOne;
        if (layout.hasColourSlot) in.Skip(4);
    }
    return v;
}

// Appends the triangle that vertex i completes in mode, if any. Strip
// triangles alternate their first two vertices, so all keep one winding.
void AppendTriangle(GrowArray<std::int32_t>& indices, std::int32_t mode, std::int32_t i) {
    std::int32_t a, b;
    if (mode == kModeTriangles && i % 3 == 2) {
        a = i - 2;
        b = i - 1;
    } else if (mode == kModeStrip && i >= 2) {
        const std::int32_t j = i - 2;
        a = j % 2 == 0 ? j : j + 1;
        b = j % 2 == 0 ? j + 1 : j;
    } else if (mode == kModeFan && i >= 2) {
        a = 0;
        b = i - 1;
    } else {
        return;
    }
    indices.data[indices.count++] = a;
    indices.data[indices.count++] = b;
    indices.data[indices.count++] = i;
}

}  // namespace

namespace SoftGl {

std::int32_t AllocLists(std::int32_t n) {
    GrowArray<SoftGlList>& lists = SoftGlState.lists;
    const std::int32_t old = lists.count;
    if (n < 0 || n > INT32_MAX - old) return old;
    // Growing copies every list into a new table; the lists past the count
    // are empty.
    lists.Reserve(old + n);
    lists.count = old + n;
    return old;
}

void BeginList(std::int32_t list) {
    if (!IsList(list)) return;
    SoftGlState.lists[list].vertices.count = 0;
    SoftGlState.lists[list].indices.count = 0;
    SoftGlState.currentList = list;
}

void EndList() { SoftGlState.currentList = -1; }

void DrawArrays(std::int32_t mode, std::int32_t count, const void* data, int hasZ, int hasNormals,
                int hasTexCoords, int hasColours, int hasColourSlot) {
    if (count < 0 || count > INT32_MAX / 3) return;
    SoftGlList& immediate = immediateList;
    immediate.indices.Reserve(3 * count);
    immediate.indices.count = 0;
    immediate.vertices.Reserve(count);
    immediate.vertices.count = count;
    immediate.hasNormals = hasNormals;
    immediate.hasColours = hasColours;
    immediate.hasTexCoords = hasTexCoords;

    const InputLayout layout{hasZ != 0, hasNormals != 0, hasTexCoords != 0, hasColours != 0,
                             hasColourSlot != 0};
    InputReader in(data);
    for (std::int32_t i = 0; i < count; ++i) {
        AppendTriangle(immediate.indices, mode, i);
        immediate.vertices[i] = ReadVertex(in, layout);
    }

    const std::int32_t current = SoftGlState.currentList;
    if (current < 0) {
        DrawList(immediate);
    } else if (IsList(current)) {
        SoftGlState.lists[current] = immediate;
    }
}

}  // namespace SoftGl
