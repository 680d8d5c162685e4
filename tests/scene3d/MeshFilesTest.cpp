// The ".ddd" binary mesh and the "DDDA" text mesh: fixtures written by
// Python's struct module, round trips through the writer, and the damaged
// files of the corpus.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "MeshTestSupport.h"
#include "scene3d/DddNormalTable.h"
#include "scene3d/DddaMesh.h"
#include "scene3d/MeshObject.h"

namespace {

using qvxtest::AddFrame;
using qvxtest::Marker;
using qvxtest::Vertex;

// Runs python3 with struct imported; program writes the bytes b to path p.
void PythonWrites(const std::string& path, const std::string& program) {
    // The program sees p, the target path, and must leave its bytes in b; the last line of the
    // script writes them out.
    const std::string script =
        "import struct, sys\np = sys.argv[1]\n" + program + "\nopen(p, 'wb').write(b)\n";
    // The temporary stream closes at the end of this statement, so the script is complete on disk
    // before python3 starts.
    std::ofstream("writer.py") << script;
    // A failed assertion returns from this helper alone; the calling test goes on and would read
    // whatever stands at path.
    ASSERT_EQ(std::system(("python3 writer.py '" + path + "'").c_str()), 0) << program;
}

void WriteText(const std::string& path, const std::string& text) {
    // Binary mode and the string's own length carry line feeds and zero bytes into the file
    // unchanged, which the token cases below depend on.
    std::ofstream(path, std::ios::binary) << text;
}

// Reads name, capturing the engine log (the standard output here).
std::int32_t Read(MeshObjectX& mesh, const std::string& name, std::string& log) {
    // googletest allows one capture of the standard output at a time, so nothing between here and
    // the end of the capture may return early.
    testing::internal::CaptureStdout();
    const std::int32_t result = mesh.ReadDddFile(name.c_str());
    // Text still in the C library's buffer must reach the captured stream before the capture ends,
    // or it would be missing from log.
    std::fflush(stdout);
    log = testing::internal::GetCapturedStdout();
    return result;
}

// The header, then one vertex of the older layout: bytes 200, 10, 0 with
// offset 100 and scale 0.5 on x, normal 5, palette 1; texture (0.5, 0.25).
std::string OlderLayout(const std::string& version) {
    // The "<" gives little-endian fields without padding. After the magic number and the version,
    // a double, the counts 1, 2, 1 fit what follows: one frame, two palette colours, one texture
    // pair. The frame then gives its own vertex count, three offsets, three scales and five bytes
    // for its vertex.
    return "b = struct.pack('<Idiii', 0x00C6B317, " + version +
           ", 1, 2, 1) + struct.pack('<II', 0x000000FF, 0x00FF8000) + struct.pack('<ff', 0.5, 0.25)"
           " + struct.pack('<i3f3f5B', 1, 100, 0, 0, 0.5, 1, 2, 200, 10, 0, 5, 1)";
}

// Each case holds the same older-layout bytes and differs only in the version, so the version
// alone decides between loading and refusal.
TEST(DddFile, VersionsChooseTheLayout) {
    struct Case {
        const char* version;
        bool loads;
    };
    // The version is pasted into the Python source, so an expression such as float('nan') works
    // too. NaN compares false with every bound, so a range check has to be written so that NaN
    // ends in refusal.
    for (const Case c : {Case{"1.0", false}, Case{"1.02", true}, Case{"1.5", true}, Case{"2.01", false},
                         Case{"float('nan')", false}}) {
        PythonWrites("old.ddd", OlderLayout(c.version));
        MeshObjectX mesh;
        std::string log;
        EXPECT_EQ(Read(mesh, "old.ddd", log), c.loads ? 1 : 0) << c.version;
        if (!c.loads) {
            // The whole log is compared: the reason first, then the general read error with the
            // file's name.
            EXPECT_EQ(log, "Wrong .ddd version.\n# read error\nold.ddd\n") << c.version;
            EXPECT_EQ(mesh.frames.count, 0);
            continue;
        }
        ASSERT_EQ(mesh.frames.count, 1);
        const MeshVertex& v = mesh.frames[0].vertices[0];
        // The offset comes off the byte before scaling: (200 - 100) * 0.5 = 50. With offset 0, y
        // is 10 * 1 = 10.
        EXPECT_FLOAT_EQ(v.position[0], 50);
        EXPECT_FLOAT_EQ(v.position[1], 10);
        EXPECT_FLOAT_EQ(v.position[2], 0);
        EXPECT_FLOAT_EQ(v.u, 0.5f);
        // The older layout's v changes sign on reading: 0.25 in the file becomes -0.25.
        EXPECT_FLOAT_EQ(v.v, -0.25f);
        // Normal byte 5 selects the table entry (0, 0, 1).
        EXPECT_EQ(v.normal[2], 1);
        EXPECT_EQ(v.colour, 0x00FF8000u);
        // Red is the low byte of a colour: 0x00FF8000 gives red 0x00 = 0, green 0x80 = 128 / 255 =
        // 0.50196 and blue 0xFF = 1.
        EXPECT_FLOAT_EQ(v.rgb[0], 0);
        EXPECT_NEAR(v.rgb[1], 0.50196, 1e-5);
        EXPECT_FLOAT_EQ(v.rgb[2], 1);
        EXPECT_EQ(mesh.hasNormals, 1);
    }
}

TEST(DddFile, NewestLayoutFromAnIndependentWriter) {
    // In this layout a vertex is three plain floats, a normal index and a palette index, with no
    // offsets or scales. Vertex k of frame f lies at (f + k, -k, 0.5) and has normal k. Vertex 0
    // takes palette entry 0, whose value 0xFFFFFFFD is the fan marker, and the others take the red
    // entry 1.
    PythonWrites(
        "new.ddd",
        "b = struct.pack('<Idiii', 0x00C6B317, 2.0, 2, 2, 3) + struct.pack('<II', 0xFFFFFFFD, 0x000000FF)"
        " + struct.pack('<6f', 0, 0.25, 1, 0.5, 0, 1)"
        " + b''.join(struct.pack('<i', 3) + b''.join(struct.pack('<3f2B', f + k, -k, 0.5, k, 0 if k == 0 "
        "else 1) for k in range(3)) for f in range(2))");
    MeshObjectX mesh;
    std::string log;
    ASSERT_EQ(Read(mesh, "new.ddd", log), 1) << log;
    ASSERT_EQ(mesh.frames.count, 2);
    ASSERT_EQ(mesh.palette.count, 2);
    const MeshVertex& marker = mesh.frames[1].vertices[0];
    EXPECT_EQ(marker.colour, MeshStartFan);
    // A marker's rgb is not decoded from its bits: the low byte 0xFD would give 253 / 255, not 1.
    EXPECT_EQ(marker.rgb[0], 1);
    const MeshVertex& v = mesh.frames[1].vertices[2];
    // Frame 1, vertex 2: x = 1 + 2 = 3 and y = -2. Its texture pair is the third of the shared
    // table, (0, 1).
    EXPECT_EQ(v.position[0], 3);
    EXPECT_EQ(v.position[1], -2);
    EXPECT_EQ(v.v, 1) << "the newest layout keeps v";
    EXPECT_EQ(v.u, 0);
    for (int a = 0; a < 3; ++a) EXPECT_EQ(v.normal[a], DddNormalTable[2][a]);
    EXPECT_EQ(v.paletteIndex, 1);
}

TEST(DddFile, WriteThenReadGivesTheSameMesh) {
    std::mt19937 random(3);
    std::uniform_real_distribution<float> any(-50, 50);
    MeshObjectX mesh;
    for (int f = 0; f < 3; ++f) {
        // The marker takes index 0, so each frame ends up with 1 + 40 = 41 vertices.
        AddFrame(mesh, {Marker(MeshStartStrip)});
        for (int k = 0; k < 40; ++k) {
            // Texture coordinates depend on k and not on f, because the file has one texture table
            // for all frames; values that differed between frames could not survive the round
            // trip.
            MeshVertex v = Vertex(any(random), any(random), any(random), k % 3 ? 0x00123456 : 0x00FFFFFF,
                                  static_cast<float>(k) / 40, 1 - static_cast<float>(k) / 40);
            // These normals are neither unit vectors nor table entries, so the writer has to
            // choose the nearest entry for each.
            v.normal[0] = any(random);
            v.normal[1] = any(random);
            v.normal[2] = any(random);
            mesh.frames[f].vertices.Append(v);
        }
    }
    // The file stores a vertex's colour as a palette index, so the palette is built before the
    // write.
    mesh.BuildPalette();
    ASSERT_EQ(mesh.WriteDddFile("mesh.ddd"), 1);
    MeshObjectX back;
    std::string log;
    ASSERT_EQ(Read(back, "mesh.ddd", log), 1) << log;
    ASSERT_EQ(back.frames.count, 3);
    ASSERT_EQ(back.palette.count, mesh.palette.count);
    for (std::int32_t i = 0; i < mesh.palette.count; ++i) EXPECT_EQ(back.palette[i], mesh.palette[i]);
    for (int f = 0; f < 3; ++f) {
        ASSERT_EQ(back.frames[f].vertices.count, 41);
        for (int k = 0; k < 41; ++k) {
            const MeshVertex& a = mesh.frames[f].vertices[k];
            const MeshVertex& b = back.frames[f].vertices[k];
            // Exact comparison is right here: the newest layout stores positions as floats,
            // without the older layout's scaling to bytes.
            for (int i = 0; i < 3; ++i) EXPECT_EQ(a.position[i], b.position[i]);
            EXPECT_EQ(a.u, b.u);
            EXPECT_EQ(a.v, b.v);
            EXPECT_EQ(a.colour, b.colour);
            EXPECT_EQ(a.paletteIndex, b.paletteIndex);
            // Normals are the one lossy part: the file keeps an index, so what comes back is the
            // table entry chosen for the original normal.
            const float* chosen = DddNormalTable[ChooseDddNormalIndex(a.normal)];
            for (int i = 0; i < 3; ++i) EXPECT_EQ(b.normal[i], chosen[i]);
        }
    }
    // The writer works under the name with ".new" added; after a successful write nothing may be
    // left there.
    EXPECT_FALSE(std::filesystem::exists("mesh.ddd.new"));
}

TEST(DddFile, WriterRefusals) {
    // A mesh without frames is refused before a file of that name appears.
    MeshObjectX empty;
    EXPECT_EQ(empty.WriteDddFile("empty.ddd"), 0);
    EXPECT_FALSE(std::filesystem::exists("empty.ddd"));
    MeshObjectX mesh;
    // This mesh has a frame and a palette, so the refusals that follow come from the name or the
    // file system and not from an empty mesh.
    AddFrame(mesh, {Vertex(1, 2, 3)});
    mesh.BuildPalette();
    EXPECT_EQ(mesh.WriteDddFile("mem://       8.       1"), 0);
    EXPECT_EQ(mesh.WriteDddFile(std::string(1024, 'n').c_str()), 0);
    // A file that cannot be completed leaves the old one as it was.
    WriteText("kept.ddd", "old");
    // A directory that already has the temporary name keeps the writer from opening its new file,
    // which makes the write fail before kept.ddd is replaced.
    std::filesystem::create_directory("kept.ddd.new");
    // The captured text is thrown away; the capture only keeps the expected failure's messages out
    // of the test output.
    testing::internal::CaptureStdout();
    EXPECT_EQ(mesh.WriteDddFile("kept.ddd"), 0);
    testing::internal::GetCapturedStdout();
    std::ifstream kept("kept.ddd");
    std::string text;
    kept >> text;
    EXPECT_EQ(text, "old");
}

TEST(DddFile, NormalIndexIsTheMostAlignedEntry) {
    struct Case {
        float x, y, z;
        int index;
    };
    // Length does not matter: (0, 0, 1) and (0, 0, 2) both give entry 5. For the zero vector all
    // dot products are equal, and the answer is entry 0.
    for (const Case c : {Case{0, 0, 1, 5}, Case{0, 0, 0, 0}, Case{0, 0, 2, 5}, Case{0, -3, 0, 104}}) {
        const float n[3] = {c.x, c.y, c.z};
        EXPECT_EQ(ChooseDddNormalIndex(n), c.index) << c.x << " " << c.y << " " << c.z;
    }
    // Three independent normal deviates give directions spread evenly over the sphere; the fixed
    // seed repeats the same 2000 in each run.
    std::mt19937 random(11);
    std::normal_distribution<double> gauss;
    for (int i = 0; i < 2000; ++i) {
        const double d[3] = {gauss(random), gauss(random), gauss(random)};
        const double length = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
        // A cosine is at least -1, so -2 lets the first entry replace the starting value.
        double best = -2, second = -2;
        int bestIndex = -1;
        for (int e = 0; e < kDddNormalCount; ++e) {
            // Dividing by the length turns the dot product into a cosine, so the tie margin below
            // means the same for short and long vectors.
            const double dot =
                (d[0] * DddNormalTable[e][0] + d[1] * DddNormalTable[e][1] + d[2] * DddNormalTable[e][2]) /
                length;
            if (dot > best) {
                // The old best moves down before it is overwritten; in the other order second
                // would equal best and each direction would pass for a tie.
                second = best;
                best = dot;
                bestIndex = e;
            } else if (dot > second) {
                second = dot;
            }
        }
        // The tested function gets the direction rounded to float, which can tip a near tie to the
        // other entry, so such directions prove nothing.
        if (best - second < 1e-5) continue;  // a near tie
        const float n[3] = {static_cast<float>(d[0]), static_cast<float>(d[1]), static_cast<float>(d[2])};
        EXPECT_EQ(ChooseDddNormalIndex(n), bestIndex);
    }
}

// The table is the MD2 vertex-normal table: 162 unit vectors, closed under
// the sign changes and the cyclic turns of the axes, with its known entries.
TEST(DddFile, NormalTableIsTheIcosahedralSet) {
    // Rounding to whole millionths gives equal keys to values that differ only by float noise, and
    // makes -0.0 and 0 the same text.
    auto key = [](float x, float y, float z) {
        return std::to_string(std::lround(x * 1e6)) + "," + std::to_string(std::lround(y * 1e6)) + "," +
               std::to_string(std::lround(z * 1e6));
    };
    std::set<std::string> entries;
    for (const auto& e : DddNormalTable) {
        EXPECT_NEAR(e[0] * e[0] + e[1] * e[1] + e[2] * e[2], 1, 2e-6);
        entries.insert(key(e[0], e[1], e[2]));
    }
    // The set drops duplicates, so a size of 162 shows that the entries are distinct.
    EXPECT_EQ(entries.size(), 162u);
    for (const auto& e : DddNormalTable) {
        for (float s : {1.0f, -1.0f}) {
            // One sign change per axis and one cyclic turn are enough: as each entry is checked,
            // combined sign changes and the second turn follow. With s = 1 the sign lookups find
            // the entry itself.
            EXPECT_TRUE(entries.count(key(s * e[0], e[1], e[2])) &&
                        entries.count(key(e[0], s * e[1], e[2])) &&
                        entries.count(key(e[0], e[1], s * e[2])) && entries.count(key(e[1], e[2], e[0])))
                << key(e[0], e[1], e[2]);
        }
    }
    // The set checks above ignore order, so these entries pin the positions that files refer to by
    // index.
    EXPECT_EQ(key(DddNormalTable[0][0], DddNormalTable[0][1], DddNormalTable[0][2]),
              key(-0.525731f, 0, 0.850651f));
    EXPECT_EQ(key(DddNormalTable[5][0], DddNormalTable[5][1], DddNormalTable[5][2]), key(0, 0, 1));
    EXPECT_EQ(key(DddNormalTable[161][0], DddNormalTable[161][1], DddNormalTable[161][2]),
              key(-0.688191f, -0.587785f, -0.425325f));
}

// Entry by entry, in order, the table that three.js's MD2 loader (Debian's
// libjs-three) decodes MD2 normal indexes with.
TEST(DddFile, NormalTableEqualsTheMd2LoadersTable) {
    std::ifstream loader(QVX_THREE_MD2_LOADER);
    ASSERT_TRUE(loader) << QVX_THREE_MD2_LOADER;
    std::string text((std::istreambuf_iterator<char>(loader)), std::istreambuf_iterator<char>());
    const std::size_t start = text.find("normalData = [");
    ASSERT_NE(start, std::string::npos);
    const std::size_t end = text.find("];", start);
    std::vector<double> numbers;
    // The search text "normalData = [" is 14 characters long, so the scan starts just after the
    // bracket.
    for (std::size_t i = start + 14; i < end; ++i) {
        const char c = text[i];
        if (c != '-' && !std::isdigit(static_cast<unsigned char>(c))) continue;
        // The sign is taken by hand because the script may have spaces between the minus and its
        // digits, and strtod would not read a number across them.
        bool negative = c == '-';
        std::size_t digits = i + (negative ? 1 : 0);
        while (text[digits] == ' ') ++digits;
        char* after = nullptr;
        const double value = std::strtod(text.c_str() + digits, &after);
        numbers.push_back(negative ? -value : value);
        // Step to the last character of the number; the loop's own increment then moves past it.
        i = static_cast<std::size_t>(after - text.c_str()) - 1;
    }
    ASSERT_EQ(numbers.size(), 3u * kDddNormalCount);
    for (int e = 0; e < kDddNormalCount; ++e) {
        // The numbers form one flat list, three per entry: axis a of entry e is at 3 * e + a.
        for (int a = 0; a < 3; ++a) EXPECT_NEAR(DddNormalTable[e][a], numbers[3 * e + a], 1e-6) << e << "." << a;
    }
}

// After the version: one texture pair (0 1); one polygon of colour 255 0 0 with 3 corners, each a
// vertex index and a texture index (0 0, 1 0, 2 0); one frame of 3 vertices (0 0 0, 1 0 0, 0 1 0).
constexpr const char* kSample = "DDDA %s 1 0 1 1 255 0 0 3 0 0 1 0 2 0 1 3 0 0 0 1 0 0 0 1 0";

std::string Sample(const char* version) {
    char text[128];
    std::snprintf(text, sizeof text, kSample, version);
    return text;
}

TEST(DddaText, TheSampleReadsIntoOneRedTriangle) {
    WriteText("sample.ddd", Sample("1.0"));
    MeshObjectX mesh;
    std::string log;
    ASSERT_EQ(Read(mesh, "sample.ddd", log), 1) << log;
    ASSERT_EQ(mesh.frames.count, 1);
    const GrowArray<MeshVertex>& stream = mesh.frames[0].vertices;
    // The polygon becomes one fan marker followed by its three corners.
    ASSERT_EQ(stream.count, 4);
    EXPECT_EQ(stream[0].colour, MeshStartFan);
    const float positions[3][3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    for (int k = 1; k <= 3; ++k) {
        EXPECT_EQ(stream[k].colour, 0x000000FFu);
        for (int a = 0; a < 3; ++a) EXPECT_EQ(stream[k].position[a], positions[k - 1][a]);
        EXPECT_EQ(stream[k].u, 0);
        // The text's v of 1 is negated on reading, as in the older binary layout.
        EXPECT_EQ(stream[k].v, -1);
        EXPECT_EQ(stream[k].normal[0], 0);
    }
    // Version 1.0 has no normals in its text, so they stay zero and the flag stays off.
    EXPECT_EQ(mesh.hasNormals, 0);
    // Reading the text also builds the palette: the marker's value and the red, without a call to
    // BuildPalette here.
    ASSERT_EQ(mesh.palette.count, 2);
    EXPECT_EQ(mesh.palette[0], MeshStartFan);
    mesh.BuildTriangleLists();
    EXPECT_EQ(mesh.frames[0].triangles.count, 3);
}

TEST(DddaText, TokensCommentsAndVersions) {
    struct Case {
        std::string text;
        bool loads;
    };
    // For the size limit, "DDDA 1.0 0 0 1 16" has 17 bytes: one frame and 16 vertices make 17
    // items and load, while 17 vertices make 18 and fail. The strings with a zero byte are given a
    // length, because a plain literal would end at that byte.
    const Case cases[] = {
        {Sample("1.2"), false},
        {"dddA 1.0 0 0 0", false},
        {Sample("1.1"), true},  // the normals eat the numbers, the missing ones read as 0
        {"DDDA 1.1 0 0 1 1 0 0 0 0 0 1", true},
        {"DDDA 1.0 # a comment\n 0#another\n0 # and one\n0", true},
        {"DDDA 1.0 0 0 1 1 2 3 4", true},
        {"DDDA 1.0 0 0 1 1 2 3", true},
        {"DDDA", true},
        // The counts declare at most one item per byte of the text: here 17.
        {"DDDA 1.0 0 0 1 16", true},
        {"DDDA 1.0 0 0 1 17", false},
        {"DDDA 1.0 0 0 2000000000", false},
        // The first token is compared as bytes, a zero byte among them.
        {std::string("DDDA\0x", 6) + Sample("1.0").substr(4), false},
        {std::string("DDDA\0", 5) + Sample("1.0").substr(4), false},
        {std::string("DD\0DA", 5) + Sample("1.0").substr(4), false},
        {"DDDAx" + Sample("1.0").substr(4), false},
        {"DDD" + Sample("1.0").substr(4), false},
    };
    for (const Case& c : cases) {
        WriteText("case.txt", c.text);
        MeshObjectX mesh;
        std::string log;
        EXPECT_EQ(Read(mesh, "case.txt", log), c.loads ? 1 : 0) << testing::PrintToString(c.text);
        if (!c.loads) {
            // The text reader logs no line about the version, even for 1.2, unlike the binary
            // reader.
            EXPECT_EQ(log, "# read error\ncase.txt\n") << testing::PrintToString(c.text);
        }
    }
}

// The vertices of the first frame as the text reads them, numbers missing at
// the end read as 0.
TEST(DddaText, FramesOfTheFormatsEdgeCases) {
    struct Case {
        std::string text;
        std::vector<DddaVertex> vertices;
    };
    // The fields are x, y, z, nx, ny, nz. In version 1.1 a vertex takes six numbers, so the
    // sample's nine fill the first vertex and half the second. Cutting 2 characters removes the
    // last number, which was 0 anyway; cutting 6 removes the whole third vertex. A "#" ends a
    // token even without a space before it, and the comment runs to the end of the line.
    const Case cases[] = {
        {Sample("1.0"), {{0, 0, 0, 0, 0, 0}, {1, 0, 0, 0, 0, 0}, {0, 1, 0, 0, 0, 0}}},
        {Sample("1.1"), {{0, 0, 0, 1, 0, 0}, {0, 1, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}}},
        {Sample("1.0").substr(0, Sample("1.0").size() - 2), {{0, 0, 0, 0, 0, 0}, {1, 0, 0, 0, 0, 0}, {0, 1, 0, 0, 0, 0}}},
        {Sample("1.0").substr(0, Sample("1.0").size() - 6), {{0, 0, 0, 0, 0, 0}, {1, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}}},
        {"DDDA 1.1 0 0 1 2 1 2 3 4 5", {{1, 2, 3, 4, 5, 0}, {0, 0, 0, 0, 0, 0}}},
        {"DDDA 1.0 0 0 1 1 2 # a comment 9 9\n3 4#5\n", {{2, 3, 4, 0, 0, 0}}},
    };
    for (const Case& c : cases) {
        WriteText("case.txt", c.text);
        DddaMesh mesh;
        // ReadDddaText is called directly because most of these texts have no polygons, and only
        // DddaMesh shows the vertices as they were read.
        ASSERT_EQ(ReadDddaText(mesh, "case.txt"), 1) << c.text;
        ASSERT_EQ(mesh.frames.size(), 1u) << c.text;
        const std::vector<DddaVertex>& read = mesh.frames[0].vertices;
        ASSERT_EQ(read.size(), c.vertices.size()) << c.text;
        for (std::size_t i = 0; i < read.size(); ++i) {
            const DddaVertex& e = c.vertices[i];
            const DddaVertex& r = read[i];
            EXPECT_TRUE(r.x == e.x && r.y == e.y && r.z == e.z && r.nx == e.nx && r.ny == e.ny && r.nz == e.nz)
                << c.text << " vertex " << i << ": " << r.x << " " << r.y << " " << r.z << " " << r.nx << " "
                << r.ny << " " << r.nz;
        }
    }
}

TEST(DddaText, FourCornersMakeTwoTrianglesAndColoursKeepTheirLowByte) {
    WriteText("quad.txt", "DDDA 1.0 0 1 256 1 2 4 0 0 1 0 2 0 3 0 1 4 0 0 0 1 0 0 1 1 0 0 1 0");
    MeshObjectX mesh;
    std::string log;
    ASSERT_EQ(Read(mesh, "quad.txt", log), 1) << log;
    // 256 keeps its low byte, 0; with green 1 and blue 2 the colour is 0x00020100.
    EXPECT_EQ(mesh.frames[0].vertices[1].colour, 0x00020100u);
    EXPECT_EQ(mesh.frames[0].vertices[1].u, 0) << "no texture coordinates";
    mesh.BuildTriangleLists();
    const GrowArray<MeshVertex>& t = mesh.frames[0].triangles;
    ASSERT_EQ(t.count, 6);
    // The fan of corners 0 to 3 becomes triangles (0, 1, 2) and (0, 2, 3), so corners 0 and 2
    // appear twice.
    const float expectedX[6] = {0, 1, 1, 0, 1, 0};
    const float expectedY[6] = {0, 0, 1, 0, 1, 1};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(t[i].position[0], expectedX[i]) << i;
        EXPECT_EQ(t[i].position[1], expectedY[i]) << i;
    }
}

// Many small frames take only what they hold, in the streams that both
// readers build and in their triangle lists.
TEST(MeshFiles, FramesHoldOnlyWhatTheFileHas) {
    std::string text = "DDDA 1.0 0 1 255 0 0 3 0 0 1 0 2 0 3";
    // The third vertex has z = f, which tells the frames apart when they are checked below.
    for (int f = 0; f < 3; ++f) text += " 3 0 0 0 1 0 0 0 1 " + std::to_string(f);
    WriteText("frames.txt", text);
    MeshObjectX mesh;
    std::string log;
    ASSERT_EQ(Read(mesh, "frames.txt", log), 1) << log;
    ASSERT_EQ(mesh.WriteDddFile("frames.ddd"), 1);
    for (const char* name : {"frames.txt", "frames.ddd"}) {
        // Both reads go into the mesh that already holds three frames, so the exact capacities
        // must also hold after a reload.
        ASSERT_EQ(Read(mesh, name, log), 1) << name << log;
        mesh.BuildTriangleLists();
        ASSERT_EQ(mesh.frames.count, 3) << name;
        for (std::int32_t f = 0; f < mesh.frames.count; ++f) {
            const MeshFrame& frame = mesh.frames[f];
            EXPECT_EQ(frame.vertices.count, 4) << name;
            // Four is the marker and three corners; spare capacity would be repeated in each frame
            // of a long animation.
            EXPECT_EQ(frame.vertices.capacity, 4) << name << " frame " << f;
            EXPECT_EQ(frame.triangles.count, 3) << name;
            EXPECT_EQ(frame.triangles.capacity, 3) << name << " frame " << f;
            EXPECT_EQ(frame.vertices[3].position[2], static_cast<float>(f)) << name;
        }
    }
}

// Coordinates read as the C library's strtod converts their tokens, also
// next to comments.
TEST(DddaText, NumbersAgreeWithStrtod) {
    // Twelve tokens fill four vertices of three coordinates. "1.5abc" stops at 1.5 and "0x1p3" is
    // 8. As floats, 7e-46 is under half the smallest positive value and becomes 0, while
    // 3.4028236e38 rounds up to infinity.
    const char* tokens[] = {"1e5",   "-0.5",         ".25", "+3.",  "1.5abc",     "0x1p3",
                            "7e-46", "3.4028236e38", "inf", "-nan", "12345678.9", "1e-3"};
    std::string text = "DDDA 1.0 0 0 1 4";
    for (const char* token : tokens) text += std::string(" ") + token + "#comment\n";
    WriteText("numbers.txt", text);
    DddaMesh mesh;
    ASSERT_EQ(ReadDddaText(mesh, "numbers.txt"), 1);
    ASSERT_EQ(mesh.frames.size(), 1u);
    ASSERT_EQ(mesh.frames[0].vertices.size(), 4u);
    for (int i = 0; i < 12; ++i) {
        const DddaVertex& v = mesh.frames[0].vertices[static_cast<std::size_t>(i / 3)];
        // Token i belongs to vertex i / 3 and axis i % 3: token 7 is the y of vertex 2.
        const float read = i % 3 == 0 ? v.x : i % 3 == 1 ? v.y : v.z;
        const float expected = static_cast<float>(std::strtod(tokens[i], nullptr));
        // NaN is unequal to itself, so the "-nan" token needs the second test.
        EXPECT_TRUE(read == expected || (std::isnan(read) && std::isnan(expected))) << tokens[i];
    }
}

// Every file of the corpus is damaged: the load fails and the mesh is empty.
TEST(MeshFiles, DamagedFilesFailTheLoad) {
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(QVX_MESH_CORPUS "/damaged")) {
        ++files;
        MeshObjectX mesh;
        std::string log;
        EXPECT_EQ(Read(mesh, entry.path().string(), log), 0) << entry.path();
        // The log is searched and not compared whole, because a reader may print a reason before
        // the read error, as it does for a wrong version.
        EXPECT_NE(log.find("# read error\n"), std::string::npos) << entry.path();
        EXPECT_EQ(mesh.frames.count, 0) << entry.path();
        EXPECT_EQ(mesh.palette.count, 0) << entry.path();
    }
    // An empty directory would run no checks at all and still pass; this count prevents that.
    EXPECT_GT(files, 0);
    // The sound files guard the other side: a reader that refused everything would pass the loop
    // above.
    for (const auto& entry : std::filesystem::directory_iterator(QVX_MESH_CORPUS "/sound")) {
        MeshObjectX mesh;
        std::string log;
        EXPECT_EQ(Read(mesh, entry.path().string(), log), 1) << entry.path() << log;
    }
}

}  // namespace
