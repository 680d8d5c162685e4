// Ray and sphere queries against one object, this engine's beside CGAL's
// AABB tree on the same triangles and the same queries: queries per second
// of each and the ratio, for each triangle count given.
//
//   bench_collision_queries [triangles ...]   (50000 by default)
//
// The object is a rippled sphere. Rays start outside it and aim at random
// points inside its bounds (the engine's answer is the nearest crossing,
// CGAL's first_intersection); spheres of radius 0.5 % to 3 % of its size sit
// at random points of its bounds (CGAL's do_intersect with the sphere). The
// tree is built, and its distance structure made, before its clock starts.
// Times are the process's processor time.
#include <CGAL/AABB_traits.h>
#include <CGAL/AABB_tree.h>
#include <CGAL/AABB_triangle_primitive.h>
#include <CGAL/Simple_cartesian.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

#include "ProcessCpuTime.h"
#include "scene3d/CollisionQueries.h"
#include "scene3d/MeshObject.h"

namespace {

using Kernel = CGAL::Simple_cartesian<double>;
using Triangle = Kernel::Triangle_3;
using Iterator = std::vector<Triangle>::const_iterator;
using Tree = CGAL::AABB_tree<CGAL::AABB_traits<Kernel, CGAL::AABB_triangle_primitive<Kernel, Iterator>>>;

const float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

struct Ray {
    Vec3 origin, direction;
};
struct Ball {
    Vec3 centre;
    float radius;
};

Vec3 SpherePoint(int ring, int rings, int segment, int segments) {
    const double a = M_PI * ring / rings, b = 2 * M_PI * segment / segments;
    const double r = 10 * (1 + 0.08 * std::sin(5 * a) * std::cos(7 * b));
    return {float(r * std::sin(a) * std::cos(b)), float(r * std::sin(a) * std::sin(b)), float(r * std::cos(a))};
}

// About `wanted` triangles of a rippled sphere as separate triangles, none degenerate.
std::vector<Vec3> RippledSphere(int wanted) {
    const int segments = std::max(8, static_cast<int>(std::sqrt(wanted)));
    const int rings = std::max(4, wanted / (2 * segments));
    std::vector<Vec3> corners;
    for (int r = 0; r < rings; ++r) {
        for (int s = 0; s < segments; ++s) {
            const Vec3 a = SpherePoint(r, rings, s, segments), b = SpherePoint(r + 1, rings, s, segments);
            const Vec3 c = SpherePoint(r + 1, rings, s + 1, segments), d = SpherePoint(r, rings, s + 1, segments);
            // The poles' fans have one triangle of each quad collapsed: left out.
            if (r > 0) corners.insert(corners.end(), {a, c, d});
            if (r + 1 < rings) corners.insert(corners.end(), {a, b, c});
        }
    }
    return corners;
}

Kernel::Point_3 P(const Vec3& v) { return {v.x, v.y, v.z}; }

void Measure(int wanted) {
    const std::vector<Vec3> corners = RippledSphere(wanted);
    const int triangles = static_cast<int>(corners.size() / 3);
    MeshObjectX part;
    ReserveMeshFrames(part.frames, 1);
    MeshFrame& frame = part.frames[part.frames.count++];
    frame.triangles.Reserve(static_cast<std::int32_t>(corners.size()));
    for (const Vec3& c : corners) {
        MeshVertex v{};
        v.position[0] = c.x;
        v.position[1] = c.y;
        v.position[2] = c.z;
        frame.triangles.Append(v);
    }
    part.ComputeBoundingSpheres();

    std::vector<Triangle> soup;
    for (std::size_t k = 0; k < corners.size(); k += 3) soup.emplace_back(P(corners[k]), P(corners[k + 1]), P(corners[k + 2]));
    Tree tree(soup.begin(), soup.end());
    tree.build();
    tree.accelerate_distance_queries();

    // Enough queries for about a second of the engine's linear scan.
    const int count = std::max(20, static_cast<int>(4e7 / triangles));
    std::mt19937 random(1);
    std::uniform_real_distribution<float> inside(-10, 10), unit(-1, 1), size(0.1f, 0.6f);
    std::vector<Ray> rays;
    std::vector<Ball> balls;
    for (int i = 0; i < count; ++i) {
        Vec3 from{unit(random), unit(random), unit(random)};
        const float length = std::sqrt(from.x * from.x + from.y * from.y + from.z * from.z) + 1e-3f;
        from = {from.x * 30 / length, from.y * 30 / length, from.z * 30 / length};
        const Vec3 to{inside(random), inside(random), inside(random)};
        rays.push_back({from, {to.x - from.x, to.y - from.y, to.z - from.z}});
        balls.push_back({{inside(random), inside(random), inside(random)}, size(random)});
    }

    std::int32_t lastHit = -1;
    const PartQuery query{kIdentity, 0, lastHit};
    double sum = 0;
    double start = ProcessCpuMilliseconds();
    for (const Ray& r : rays) sum += RayDistanceToPart(part, query, r.origin, r.direction);
    const double engineRays = ProcessCpuMilliseconds() - start;
    start = ProcessCpuMilliseconds();
    double cgalSum = 0;
    for (const Ray& r : rays) {
        const Kernel::Ray_3 ray(P(r.origin), Kernel::Vector_3(r.direction.x, r.direction.y, r.direction.z));
        const auto hit = tree.first_intersection(ray);
        if (hit) {
            if (const auto* point = boost::get<Kernel::Point_3>(&hit->first)) {
                cgalSum += std::sqrt(CGAL::squared_distance(ray.source(), *point));
            }
        }
    }
    const double cgalRays = ProcessCpuMilliseconds() - start;

    int engineHits = 0, cgalHits = 0;
    start = ProcessCpuMilliseconds();
    for (const Ball& b : balls) engineHits += PartHitsSphere(part, query, b.radius, b.centre);
    const double engineBalls = ProcessCpuMilliseconds() - start;
    start = ProcessCpuMilliseconds();
    for (const Ball& b : balls) {
        cgalHits += tree.do_intersect(Kernel::Sphere_3(P(b.centre), double(b.radius) * b.radius));
    }
    const double cgalBalls = ProcessCpuMilliseconds() - start;

    const auto perSecond = [&](double ms) { return ms > 0 ? count * 1000.0 / ms : 0.0; };
    std::printf("%7d triangles, %6d queries\n", triangles, count);
    std::printf("  ray     engine %10.0f/s  CGAL AABB tree %10.0f/s  engine/CGAL %.4f  (distance sums %.1f, %.1f)\n",
                perSecond(engineRays), perSecond(cgalRays), cgalRays / engineRays, sum, cgalSum);
    std::printf("  sphere  engine %10.0f/s  CGAL AABB tree %10.0f/s  engine/CGAL %.4f  (hits %d, %d)\n",
                perSecond(engineBalls), perSecond(cgalBalls), cgalBalls / engineBalls, engineHits, cgalHits);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        Measure(50000);
        return 0;
    }
    for (int k = 1; k < argc; ++k) Measure(std::atoi(argv[k]));
    return 0;
}
