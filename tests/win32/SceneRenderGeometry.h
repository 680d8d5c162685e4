// The meshes and textures that the scene render program draws twice:
// through the scene object and straight through OpenGL.
#pragma once

#include <GL/gl.h>
#include <windows.h>

#include <cstdint>
#include <vector>

namespace qvxtest {

struct Corner {
    float p[3];
    float n[3];
    float u, v;
    std::uint32_t colour;  // 0x00BBGGRR
};
// Separate triangles, clockwise seen from outside as the engine's meshes are.
using Triangles = std::vector<Corner>;

// A sphere of radius r around the origin, normals and texture coordinates
// from its angles; colour(stack, stacks) gives each corner's colour.
Triangles Sphere(float r, int slices, int stacks, std::uint32_t (*colour)(int stack, int stacks));
// A grid of cells x cells squares over x and y in -w..w, -h..h at z = 0,
// facing +z, u growing along x and v along y from 0 to 1.
Triangles Grid(float w, float h, int cells);

// Channel c of texel (x, y) of two 64 x 64 pictures: smooth waves of
// colour, and a normal map of round bumps (0.5 + 0.5 n per channel).
std::uint8_t SmoothTexel(int x, int y, int c);
std::uint8_t BumpTexel(int x, int y, int c);
// The pictures as RGB textures, linear filtering, repeating.
GLuint SmoothTexture();
GLuint BumpTexture();

}  // namespace qvxtest
