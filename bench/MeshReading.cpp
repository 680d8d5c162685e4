// Reading a 50,000-triangle mesh: the ".ddd" file and its "DDDA" text form
// are read, and the triangle lists, normals and spheres built, each beside
// the floor of just reading the file's bytes. Prints every cost as a
// multiple of its file's floor (the best of several runs). First, while the
// process is still small, the peak resident memory of loading one triangle
// in 200,000 frames, after refusing a text that declares two billion frames.
#include <sys/resource.h>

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
constexpr int kManyFrames = 200000;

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

// One triangle, its three vertices in every frame: about 4 MB of text.
std::string ManyFramesText() {
    std::string text = "DDDA 1.0 0 1 255 0 0 3 0 0 1 0 2 0 " + std::to_string(kManyFrames) + "\n";
    for (int f = 0; f < kManyFrames; ++f) text += "3 0 0 0 1 0 0 0 1 " + std::to_string(f % 10) + "\n";
    return text;
}

bool WriteFile(const char* name, const std::string& text) {
    std::FILE* file = std::fopen(name, "wb");
    const bool written = file != nullptr && std::fwrite(text.data(), 1, text.size(), file) == text.size();
    return (file == nullptr || std::fclose(file) == 0) && written;
}

double PeakResidentMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// The peak resident memory after reading the file, and after the triangle
// lists, display lists and spheres that loading it as an object adds.
bool MeasureManyFrames() {
    const std::string text = ManyFramesText();
    if (!WriteFile("bench-frames.txt", text)) return false;
    const double before = PeakResidentMegabytes();
    MeshObjectX mesh;
    if (mesh.ReadDddFile("bench-frames.txt") != 1) return false;
    const double read = PeakResidentMegabytes();
    mesh.BuildTriangleLists();
    mesh.ComputeBoundingSpheres();
    std::printf("%d one-triangle frames, DDDA text %zu bytes: peak resident %.0f MB before, %.0f MB read, "
                "%.0f MB with triangle and display lists\n",
                mesh.frames.count, text.size(), before, read, PeakResidentMegabytes());
    return true;
}

bool MeasureHugeCount() {
    const std::string text = "DDDA 1.0 0 0 2000000000";
    if (!WriteFile("bench-huge.txt", text)) return false;
    MeshObjectX mesh;
    const auto start = std::chrono::steady_clock::now();
    const std::int32_t read = mesh.ReadDddFile("bench-huge.txt");
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("\"%s\": read %d in %.3f ms, peak resident %.0f MB\n", text.c_str(), read, seconds * 1e3,
                PeakResidentMegabytes());
    return read == 0;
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
    if (!MeasureHugeCount() || !MeasureManyFrames()) {
        std::fprintf(stderr, "cannot measure bench-frames.txt or bench-huge.txt\n");
        return 1;
    }
    if (!WriteFile("bench-mesh.txt", GridText())) {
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
