// Edge neighbours and silhouettes: the neighbours of closed meshes against
// the halfedge adjacency of CGAL's Polyhedron_3 over the same faces, the
// welding rule, and silhouettes worked out by hand.
#include "scene3d/ShadowEdges.h"

#include <CGAL/Polyhedron_3.h>
#include <CGAL/Polyhedron_items_with_id_3.h>
#include <CGAL/Polyhedron_incremental_builder_3.h>
#include <CGAL/Simple_cartesian.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>
#include <vector>

#include "MeshTestSupport.h"

namespace {

using Kernel = CGAL::Simple_cartesian<double>;
using Polyhedron = CGAL::Polyhedron_3<Kernel, CGAL::Polyhedron_items_with_id_3>;

struct IndexedMesh {
    std::vector<std::array<float, 3>> points;
    std::vector<std::array<int, 3>> faces;
};

// A UV sphere: closed, every edge shared by exactly two triangles.
IndexedMesh Sphere(int rings, int segments) {
    IndexedMesh m;
    m.points.push_back({0, 0, 1});
    for (int r = 1; r < rings; ++r) {
        const double a = M_PI * r / rings;
        for (int s = 0; s < segments; ++s) {
            const double b = 2 * M_PI * s / segments;
            m.points.push_back({float(std::sin(a) * std::cos(b)), float(std::sin(a) * std::sin(b)), float(std::cos(a))});
        }
    }
    m.points.push_back({0, 0, -1});
    const int south = static_cast<int>(m.points.size()) - 1;
    auto at = [&](int r, int s) { return 1 + (r - 1) * segments + (s % segments); };
    for (int s = 0; s < segments; ++s) m.faces.push_back({0, at(1, s), at(1, s + 1)});
    for (int r = 1; r + 1 < rings; ++r) {
        for (int s = 0; s < segments; ++s) {
            m.faces.push_back({at(r, s), at(r + 1, s), at(r + 1, s + 1)});
            m.faces.push_back({at(r, s), at(r + 1, s + 1), at(r, s + 1)});
        }
    }
    for (int s = 0; s < segments; ++s) m.faces.push_back({south, at(rings - 1, s + 1), at(rings - 1, s)});
    return m;
}

// Every triangle as three vertex records of its own, as a frame holds them.
void Expand(const IndexedMesh& m, GrowArray<MeshVertex>& triangles) {
    for (const auto& f : m.faces) {
        for (int k : f) triangles.Append(qvxtest::Vertex(m.points[k][0], m.points[k][1], m.points[k][2]));
    }
}

template <class HDS>
struct Builder : CGAL::Modifier_base<HDS> {
    const IndexedMesh& mesh;
    explicit Builder(const IndexedMesh& m) : mesh(m) {}
    void operator()(HDS& hds) override {
        CGAL::Polyhedron_incremental_builder_3<HDS> b(hds, true);
        b.begin_surface(mesh.points.size(), mesh.faces.size());
        for (const auto& p : mesh.points) b.add_vertex({p[0], p[1], p[2]});
        for (const auto& f : mesh.faces) {
            b.begin_facet();
            for (int k : f) b.add_vertex_to_facet(k);
            b.end_facet();
        }
        b.end_surface();
    }
};

TEST(ShadowEdges, NeighboursOfClosedMeshesEqualCgalsHalfedgeAdjacency) {
    for (const auto& [rings, segments] : {std::pair{2, 3}, std::pair{6, 9}, std::pair{12, 17}}) {
        const IndexedMesh mesh = Sphere(rings, segments);
        Polyhedron polyhedron;
        Builder<Polyhedron::HalfedgeDS> builder(mesh);
        polyhedron.delegate(builder);
        ASSERT_TRUE(polyhedron.is_closed());
        CGAL::set_halfedgeds_items_id(polyhedron);

        // CGAL's neighbour across the edge from corner a to corner b of each face.
        std::map<std::pair<int, int>, int> across;
        for (auto h = polyhedron.halfedges_begin(); h != polyhedron.halfedges_end(); ++h) {
            if (h->is_border() || h->opposite()->is_border()) continue;
            const int from = static_cast<int>(h->opposite()->vertex()->id());
            const int to = static_cast<int>(h->vertex()->id());
            across[{from, to}] = static_cast<int>(h->opposite()->facet()->id());
        }

        GrowArray<MeshVertex> triangles{128, 512};
        Expand(mesh, triangles);
        GrowArray<ShadowEdge> edges{128, 512};
        FindEdgeNeighbours(triangles, edges);
        ASSERT_EQ(edges.count, 3 * static_cast<int>(mesh.faces.size()));
        for (std::size_t t = 0; t < mesh.faces.size(); ++t) {
            for (int e = 0; e < 3; ++e) {
                const auto key = std::pair{mesh.faces[t][e], mesh.faces[t][(e + 1) % 3]};
                EXPECT_EQ(edges[3 * static_cast<int>(t) + e].neighbour, across.at(key)) << t << " " << e;
            }
        }

        // Lit from outside, the silhouette is a closed loop: every corner
        // that a silhouette edge leaves, one enters.
        GrowArray<std::uint8_t> facing{128, 512};
        const float light[3] = {3, 1.5f, 2};
        MarkSilhouette(triangles, light, edges, facing);
        std::map<int, int> balance;
        int silhouette = 0;
        for (std::size_t t = 0; t < mesh.faces.size(); ++t) {
            for (int e = 0; e < 3; ++e) {
                if (edges[3 * static_cast<int>(t) + e].silhouette != 1) continue;
                ++silhouette;
                ++balance[mesh.faces[t][e]];
                --balance[mesh.faces[t][(e + 1) % 3]];
            }
        }
        EXPECT_GE(silhouette, 3);
        for (const auto& [corner, b] : balance) EXPECT_EQ(b, 0) << corner;
    }
}

TEST(ShadowEdges, WeldingAndSingleTriangles) {
    // Two triangles over the edge (0,0,0)-(1,0,0), the second's copy of one
    // end moved by 0.000005 (welded) or 0.00002 (not).
    for (const auto& [shift, neighbour] : {std::pair{0.000005f, 1}, std::pair{0.00002f, -1}}) {
        GrowArray<MeshVertex> triangles{128, 512};
        for (const MeshVertex& v : {qvxtest::Vertex(0, 0, 0), qvxtest::Vertex(1, 0, 0), qvxtest::Vertex(0, 1, 0),
                                    qvxtest::Vertex(1 + shift, 0, 0), qvxtest::Vertex(0, 0, 0),
                                    qvxtest::Vertex(0, -1, 0)}) {
            triangles.Append(v);
        }
        GrowArray<ShadowEdge> edges{128, 512};
        FindEdgeNeighbours(triangles, edges);
        EXPECT_EQ(edges[0].neighbour, neighbour) << shift;
        EXPECT_EQ(edges[3].neighbour, neighbour == 1 ? 0 : -1) << shift;
        EXPECT_EQ(edges[1].neighbour, -1);
    }

    GrowArray<MeshVertex> one{128, 512};
    for (const MeshVertex& v : {qvxtest::Vertex(0, 0, 0), qvxtest::Vertex(1, 0, 0), qvxtest::Vertex(0, 1, 0)}) one.Append(v);
    GrowArray<ShadowEdge> edges{128, 512};
    GrowArray<std::uint8_t> facing{128, 512};
    FindEdgeNeighbours(one, edges);
    // n = (A - B) x (C - B) points to -z here: a light below faces it, one
    // in its plane counts as facing, one above does not.
    for (const auto& [z, faces] : {std::pair{-2.0f, 1}, std::pair{0.0f, 1}, std::pair{2.0f, 0}}) {
        const float light[3] = {0.2f, 0.2f, z};
        MarkSilhouette(one, light, edges, facing);
        EXPECT_EQ(facing[0], faces) << z;
        for (int e = 0; e < 3; ++e) EXPECT_EQ(edges[e].silhouette, faces) << z;
    }
}

}  // namespace
