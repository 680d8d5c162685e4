// Parsing the "DDDA" text mesh and turning it into key frames of triangle fans.
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "scene3d/DddaMesh.h"
#include "scene3d/MeshFileBytes.h"
#include "scene3d/MeshObject.h"

namespace {

constexpr float kNormalsVersion = 1.1f;
constexpr int kCommentLookAhead = 512;

bool IsSeparator(std::uint8_t c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The text and the items that its counts may still declare. The counts of
// texture coordinates, faces, corners, frames and every frame's vertices
// together may declare no more items than the text has bytes: every item of a
// complete text takes at least one token and its separator, and a text that
// stops early reads its missing numbers as 0 without a huge count making
// records that no text stands behind.
class DddaSource {
public:
    DddaSource(const std::uint8_t* begin, const std::uint8_t* end)
        : at_(begin), end_(end), itemsLeft_(static_cast<std::size_t>(end - begin)) {}

    // The next token into token, zero-terminated; its length counts a zero
    // byte of the text as any other byte, and is 0 at the end of the text.
    // False for a token that does not fit.
    bool NextToken(char (&token)[1024], std::size_t& length) {
        length = 0;
        while (at_ != end_) {
            const std::uint8_t c = *at_++;
            if (c == '#') {
                SkipComment();
                if (length > 0) break;
            } else if (IsSeparator(c)) {
                if (length > 0) break;
            } else {
                if (length + 1 >= sizeof token) return false;
                token[length++] = static_cast<char>(c);
            }
        }
        token[length] = '\0';
        return true;
    }

    // Takes count items from what the text's size allows; false when it
    // allows fewer.
    bool Declare(std::size_t count) {
        if (count > itemsLeft_) return false;
        itemsLeft_ -= count;
        return true;
    }

private:
    // The rest of the line, up to and including its line feed, at most 512
    // characters: a longer comment goes on as text.
    void SkipComment() {
        for (int i = 0; i < kCommentLookAhead && at_ != end_; ++i) {
            if (*at_++ == '\n') return;
        }
    }

    const std::uint8_t* at_;
    const std::uint8_t* end_;
    std::size_t itemsLeft_;
};

// The next number, as the C library converts the token to a double, stored
// as a float; 0 at the end of the text. False for a token that does not fit.
bool ReadDddaNumber(DddaMesh& mesh, DddaSource& source, float& value) {
    std::size_t length;
    if (!source.NextToken(mesh.token, length)) return false;
    value = length == 0 ? 0.0f : static_cast<float>(std::strtod(mesh.token, nullptr));
    return true;
}

// A number truncated to a 32-bit integer; false when it is not finite or
// does not fit.
bool ReadInteger(DddaMesh& mesh, DddaSource& source, std::int32_t& value) {
    float number;
    if (!ReadDddaNumber(mesh, source, number)) return false;
    if (!std::isfinite(number) || number <= -2147483904.0f || number >= 2147483648.0f) return false;
    value = static_cast<std::int32_t>(number);
    return true;
}

// A count of items, declared to the source; a negative count is none.
bool ReadCount(DddaMesh& mesh, DddaSource& source, std::size_t& count) {
    std::int32_t value;
    if (!ReadInteger(mesh, source, value)) return false;
    count = value < 0 ? 0 : static_cast<std::size_t>(value);
    return source.Declare(count);
}

bool ReadFace(DddaMesh& mesh, DddaSource& source, DddaFace& face) {
    std::size_t corners;
    if (!(ReadInteger(mesh, source, face.red) && ReadInteger(mesh, source, face.green) &&
          ReadInteger(mesh, source, face.blue) && ReadCount(mesh, source, corners))) {
        return false;
    }
    face.vertexIndexes.resize(corners);
    face.uvIndexes.resize(corners);
    for (std::size_t i = 0; i < corners; ++i) {
        if (!(ReadInteger(mesh, source, face.vertexIndexes[i]) &&
              ReadInteger(mesh, source, face.uvIndexes[i]))) {
            return false;
        }
    }
    return true;
}

bool ReadFrame(DddaMesh& mesh, DddaSource& source, bool withNormals, DddaFrame& frame) {
    std::size_t count;
    if (!ReadCount(mesh, source, count)) return false;
    frame.vertices.resize(count);
    for (DddaVertex& v : frame.vertices) {
        v = {};
        if (!(ReadDddaNumber(mesh, source, v.x) && ReadDddaNumber(mesh, source, v.y) &&
              ReadDddaNumber(mesh, source, v.z))) {
            return false;
        }
        if (withNormals && !(ReadDddaNumber(mesh, source, v.nx) && ReadDddaNumber(mesh, source, v.ny) &&
                             ReadDddaNumber(mesh, source, v.nz))) {
            return false;
        }
    }
    return true;
}

// The vertex records that the text turns into: a fan marker and the corners
// of every face, in every frame. An ordinary mesh makes well under one per
// byte of its text; more is refused, as the faces of a text multiply with its
// frames.
std::size_t RecordsPerFrame(const DddaMesh& mesh) {
    std::size_t records = 0;
    for (const DddaFace& face : mesh.faces) records += 1 + face.vertexIndexes.size();
    return records;
}

bool ExpandsWithinBound(const DddaMesh& mesh, std::size_t textBytes) {
    return mesh.frames.empty() || RecordsPerFrame(mesh) <= textBytes / mesh.frames.size();
}

bool Within(std::int32_t index, std::size_t size) {
    return index >= 0 && static_cast<std::size_t>(index) < size;
}

// Every frame has the same vertices, and every corner indexes one of them and
// (when the file has any) a texture coordinate.
bool IndexesFit(const DddaMesh& mesh) {
    if (mesh.frames.empty()) return true;
    const std::size_t vertexCount = mesh.frames[0].vertices.size();
    for (const DddaFrame& frame : mesh.frames) {
        if (frame.vertices.size() != vertexCount) return false;
    }
    const std::size_t uvCount = mesh.textureCoordinates.size();
    for (const DddaFace& face : mesh.faces) {
        for (std::size_t i = 0; i < face.vertexIndexes.size(); ++i) {
            if (!Within(face.vertexIndexes[i], vertexCount)) return false;
            if (uvCount > 0 && !Within(face.uvIndexes[i], uvCount)) return false;
        }
    }
    return true;
}

}  // namespace

bool ParseDddaText(DddaMesh& mesh, const std::vector<std::uint8_t>& text) {
    mesh.faces.clear();
    mesh.textureCoordinates.clear();
    mesh.frames.clear();
    DddaSource source(text.data(), text.data() + text.size());
    std::size_t length;
    if (!source.NextToken(mesh.token, length) || std::string_view(mesh.token, length) != "DDDA") return false;
    float version;
    if (!ReadDddaNumber(mesh, source, version) || version > kNormalsVersion) return false;
    const bool withNormals = version >= kNormalsVersion;

    std::size_t count;
    if (!ReadCount(mesh, source, count)) return false;
    mesh.textureCoordinates.resize(count);
    for (TextureCoordinate& t : mesh.textureCoordinates) {
        if (!(ReadDddaNumber(mesh, source, t.u) && ReadDddaNumber(mesh, source, t.v))) return false;
    }
    if (!ReadCount(mesh, source, count)) return false;
    mesh.faces.resize(count);
    for (DddaFace& face : mesh.faces) {
        if (!ReadFace(mesh, source, face)) return false;
    }
    if (!ReadCount(mesh, source, count)) return false;
    mesh.frames.resize(count);
    for (DddaFrame& frame : mesh.frames) {
        if (!ReadFrame(mesh, source, withNormals, frame)) return false;
    }
    return IndexesFit(mesh) && ExpandsWithinBound(mesh, text.size());
}

std::int32_t ReadDddaText(DddaMesh& mesh, const char* name) {
    std::vector<std::uint8_t> text;
    return ReadMeshFileBytes(name, text) && ParseDddaText(mesh, text) ? 1 : 0;
}

void MeshObject::ConvertDddaMesh(const DddaMesh& text) {
    Clear(true);
    const bool textured = !text.textureCoordinates.empty();
    ReserveMeshFrames(frames, static_cast<std::int32_t>(text.frames.size()));
    // The parse keeps the records within 32 bits: at most one per byte of text.
    const auto records = static_cast<std::int32_t>(RecordsPerFrame(text));
    for (const DddaFrame& source : text.frames) {
        GrowArray<MeshVertex>& stream = frames[frames.count++].vertices;
        stream.ReserveExactly(records);
        for (const DddaFace& face : text.faces) {
            MeshVertex marker{};
            SetVertexColour(marker, MeshStartFan);
            stream[stream.count++] = marker;
            const std::uint32_t colour = (static_cast<std::uint32_t>(face.red) & 0xFF) |
                                         (static_cast<std::uint32_t>(face.green) & 0xFF) << 8 |
                                         (static_cast<std::uint32_t>(face.blue) & 0xFF) << 16;
            for (std::size_t i = 0; i < face.vertexIndexes.size(); ++i) {
                const DddaVertex& p = source.vertices[static_cast<std::size_t>(face.vertexIndexes[i])];
                MeshVertex corner{};
                corner.position[0] = p.x;
                corner.position[1] = p.y;
                corner.position[2] = p.z;
                corner.normal[0] = p.nx;
                corner.normal[1] = p.ny;
                corner.normal[2] = p.nz;
                if (textured) {
                    const TextureCoordinate& t =
                        text.textureCoordinates[static_cast<std::size_t>(face.uvIndexes[i])];
                    corner.u = t.u;
                    corner.v = -t.v;
                }
                SetVertexColour(corner, colour);
                stream[stream.count++] = corner;
            }
        }
    }
    BuildPalette();
}
