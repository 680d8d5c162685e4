// The "DDDA" text mesh: texture coordinates, polygon faces that index the
// vertices and texture coordinates, and key frames of vertex positions and,
// from version 1.1, normals, all as whitespace-separated tokens; "#" starts
// a comment that runs to the end of its line.
#pragma once

#include <cstdint>
#include <vector>

class MeshObject;

struct DddaFace {
    std::int32_t red, green, blue;
    std::vector<std::int32_t> vertexIndexes;  // one per corner, in file order
    std::vector<std::int32_t> uvIndexes;
};

struct DddaVertex {
    float x, y, z, nx, ny, nz;
};

struct DddaFrame {
    std::vector<DddaVertex> vertices;
};

struct TextureCoordinate {
    float u, v;
};

struct DddaMesh {
    char token[1024];  // the token being read, with its terminating zero
    std::vector<DddaFace> faces;
    std::vector<TextureCoordinate> textureCoordinates;
    std::vector<DddaFrame> frames;
};

// Parses the text into mesh; 1 when the whole structure was read. Numbers
// missing at the end of the text read as 0, so a text that stops early still
// parses. The text is outside input: a token longer than the token buffer, a
// count, component or index that is not a finite number within 32 bits,
// counts that together declare more items (texture coordinates, faces,
// corners, frames and every frame's vertices) than the text has bytes, an
// index outside its list, a vertex count that differs between frames and
// faces that would make more vertex records than the text has bytes all
// fail it.
std::int32_t ReadDddaText(DddaMesh& mesh, const char* name);
// The same over bytes already read.
bool ParseDddaText(DddaMesh& mesh, const std::vector<std::uint8_t>& text);
