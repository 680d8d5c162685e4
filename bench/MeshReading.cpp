// Reading a 50,000-triangle mesh: the ".ddd" file and its "DDDA" text form
// are read, and the triangle lists, normals and spheres built, each beside
// the floor of just reading the file's bytes. Prints every cost as a
// multiple of its file's floor (the best of several runs).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "scene3d/MeshFileBytes.h"
#include "scene3d/MeshObject.h"

namespace {

constexpr int kSide = 160;  // 159 x 159 quads of two triangles: 50,562 triangles
constexpr int kRuns = 7;

// A rippled grid: texture coordinates, one face per triangle, one frame.
std::string GridText() {
    std::string text = "DDDA 1.1\n" + std::to_string(kSide * kSide) + "\n";
    char line[128];
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            std::snprintf(line, sizeof line, "%.6f %.6f\n", x / (kSide - 1.0), y / (kSide - 1.0));
            text += line;
        }
    }
    const int quads = (kSide - 1) * (kSide - 1);
    text += std::to_string(2 * quads) + "\n";
    for (int y = 0; y + 1 < kSide; ++y) {
        for (int x = 0; x + 1 < kSide; ++x) {
            const int a = y * kSide + x, b = a + 1, c = a + kSide, d = c + 1;
            std::snprintf(line, sizeof line, "%d 128 64 3 %d %d %d %d %d %d\n", x % 256, a, a, b, b, d, d);
            text += line;
            std::snprintf(line, sizeof line, "%d 128 64 3 %d %d %d %d %d %d\n", y % 256, a, a, d, d, c, c);
            text += line;
        }
    }
    text += "1\n" + std::to_string(kSide * kSide) + "\n";
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            std::snprintf(line, sizeof line, "%d %d %.4f 0 0 1\n", x, y, 0.25 * ((x * 7 + y * 3) % 11));
            text += line;
        }
    }
    return text;
}

double BestSeconds(const std::function<void()>& work) {
    double best = 1e30;
    for (int i = 0; i < kRuns; ++i) {
        const auto start = std::chrono::steady_clock::now();
        work();
        best =
            std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return best;
}

}  // namespace

int main() {
    const std::string text = GridText();
    std::FILE* file = std::fopen("bench-mesh.txt", "wb");
    if (file == nullptr || std::fwrite(text.data(), 1, text.size(), file) != text.size() ||
        std::fclose(file) != 0) {
        std::fprintf(stderr, "cannot write bench-mesh.txt\n");
        return 1;
    }
    MeshObjectX mesh;
    if (mesh.ReadDddFile("bench-mesh.txt") != 1 || mesh.WriteDddFile("bench-mesh.ddd") != 1) {
        std::fprintf(stderr, "cannot make the mesh files\n");
        return 1;
    }

    std::vector<std::uint8_t> bytes;
    const double dddFloor = BestSeconds([&] { ReadMeshFileBytes("bench-mesh.ddd", bytes); });
    const std::size_t dddBytes = bytes.size();
    const double textFloor = BestSeconds([&] { ReadMeshFileBytes("bench-mesh.txt", bytes); });
    const double dddRead = BestSeconds([&] { mesh.ReadDddFile("bench-mesh.ddd"); });
    const double textRead = BestSeconds([&] { mesh.ReadDddFile("bench-mesh.txt"); });
    const double passes = BestSeconds([&] {
        mesh.BuildTriangleLists();
        mesh.hasNormals = 0;
        mesh.ComputeNormals(true, true, false);
        mesh.ComputeBoundingSpheres();
    });
    mesh.BuildTriangleLists();

    std::printf("mesh: %d triangles, .ddd %zu bytes, DDDA text %zu bytes\n",
                mesh.frames[0].triangles.count / 3, dddBytes, bytes.size());
    std::printf("floor, reading the .ddd bytes:   %8.3f ms\n", dddFloor * 1e3);
    std::printf("floor, reading the text bytes:   %8.3f ms\n", textFloor * 1e3);
    std::printf(".ddd read:                       %8.1f x its floor\n", dddRead / dddFloor);
    std::printf("DDDA text read:                  %8.1f x its floor\n", textRead / textFloor);
    std::printf("lists, welded normals, spheres:  %8.1f x the .ddd floor\n", passes / dddFloor);
    return 0;
}
