// Streams of lists, strips and fans expand into the triangles, corner order
// included, that Mesa assembles from the same vertices in feedback mode.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "MeshTestSupport.h"
#include "scene3d/MeshObject.h"
#include "softrender/MesaReference.h"

namespace {

using qvxtest::Marker;
using qvxtest::Vertex;

// Builds each stream twice from the same numbered vertices, once as a MeshObjectX frame with
// marker records and once as glBegin runs for Mesa. BuildTriangleLists expands the first, and
// MesaTriangles reads the second back from feedback mode. Both end as lists of vertex numbers,
// three per triangle, so they can be compared directly.
struct StreamRun {
    std::uint32_t marker;  // 0: no marker before it
    int vertices;
};

GLenum ModeOf(std::uint32_t marker) {
    return marker == MeshStartStrip ? GL_TRIANGLE_STRIP
           : marker == MeshStartFan ? GL_TRIANGLE_FAN
                                    : GL_TRIANGLES;
}

// Every vertex is numbered in u; positions lie inside the view volume.
class StreamBuilder {
public:
    explicit StreamBuilder(unsigned seed) : random_(seed) {}

    MeshVertex Next() {
        // Under the identity matrices this range keeps each triangle off the clipping planes; a
        // clipped one would come back with corners that no vertex number matches.
        std::uniform_real_distribution<float> inside(-0.9f, 0.9f);
        const float number = static_cast<float>(next_++);
        return Vertex(inside(random_), inside(random_), inside(random_), 0x00FFFFFF, number, 0);
    }

private:
    std::mt19937 random_;
    int next_ = 0;
};

std::vector<std::vector<int>> MesaTriangles(
    MesaReference& mesa, const std::vector<std::pair<GLenum, std::vector<MeshVertex>>>& runs) {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // The random positions give triangles of either winding, and culling would drop some of them
    // from the feedback.
    glDisable(GL_CULL_FACE);
    std::vector<std::vector<int>> triangles;
    for (const auto& polygon : mesa.Feedback([&] {
             for (const auto& [mode, vertices] : runs) {
                 glBegin(mode);
                 for (const MeshVertex& v : vertices) {
                     // The number must be set before glVertex3f, which takes the texture
                     // coordinate current at that moment.
                     glTexCoord2f(v.u, 0);
                     glVertex3f(v.position[0], v.position[1], v.position[2]);
                 }
                 glEnd();
             }
         })) {
        std::vector<int> corners;
        // Adding a half rounds to the nearest number, so a 4 that comes back as 3.9999 still
        // counts as vertex 4.
        for (const FeedbackVertex& f : polygon) corners.push_back(static_cast<int>(f.s + 0.5f));
        triangles.push_back(corners);
    }
    return triangles;
}

TEST(StreamTriangles, ListsStripsAndFansAsMesaAssemblesThem) {
    MesaReference mesa;
    ASSERT_TRUE(mesa.ready());
    // A run with marker 0 may only open a stream or be empty. After another run its vertices would
    // continue that primitive in the frame, while Mesa would begin a new list.
    const std::vector<std::vector<StreamRun>> streams = {
        {{MeshStartStrip, 5}},
        {{MeshStartFan, 5}},
        {{0, 7}},                                   // the seventh vertex is dropped
        {{MeshStartList, 2}, {MeshStartStrip, 9}},  // two corners before a marker give nothing
        {{MeshStartFan, 4},
         {MeshStartStrip, 4},
         {MeshStartList, 6},
         {MeshStartFan, 12},
         {MeshStartStrip, 11}},
        {{MeshStartStrip, 2}, {MeshStartFan, 3}, {MeshStartStrip, 3}, {MeshStartFan, 1}, {0, 0}},
    };
    for (std::size_t s = 0; s < streams.size(); ++s) {
        StreamBuilder builder(static_cast<unsigned>(s));
        MeshObjectX mesh;
        qvxtest::AddFrame(mesh, {});
        std::vector<std::pair<GLenum, std::vector<MeshVertex>>> runs;
        for (const StreamRun& run : streams[s]) {
            // A marker takes up a record in the frame but gets no number, so the numbering of the
            // real vertices runs on across it.
            if (run.marker != 0) mesh.frames[0].vertices.Append(Marker(run.marker));
            runs.push_back({ModeOf(run.marker), {}});
            for (int i = 0; i < run.vertices; ++i) {
                runs.back().second.push_back(builder.Next());
                mesh.frames[0].vertices.Append(runs.back().second.back());
            }
        }
        mesh.BuildPalette();
        mesh.BuildTriangleLists();

        std::vector<std::vector<int>> ours;
        const GrowArray<MeshVertex>& t = mesh.frames[0].triangles;
        for (std::int32_t i = 0; i + 2 < t.count; i += 3) {
            ours.push_back(
                {static_cast<int>(t[i].u), static_cast<int>(t[i + 1].u), static_cast<int>(t[i + 2].u)});
        }
        EXPECT_EQ(t.count % 3, 0);
        // The order of the triangles and the first corner of each count too: the same triangle
        // listed from another corner is a mismatch.
        EXPECT_EQ(ours, MesaTriangles(mesa, runs)) << "stream " << s;
        ASSERT_EQ(mesh.workTriangles.count, t.count);
    }
}

}  // namespace
