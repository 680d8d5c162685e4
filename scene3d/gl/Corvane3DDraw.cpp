// Drawing objects in the Windows program: each part at the current entity,
// culled by its bounding sphere, as one frame or a blend of two, from vertex
// arrays (in buffer objects when the driver has them), with the light mode's
// normal-map, cel-shading or shadow-volume technique.
#include <algorithm>
#include <cmath>
#include <cstddef>

#include "gfx2d/OpenGLCorvane.h"
#include "scene3d/Corvane3D.h"
#include "scene3d/FrameBlend.h"
#include "scene3d/gl/MeshPartGl.h"
#include "win32/GlExtensions.h"

namespace {

// Draws an object's parts by taking each through one path: choose the frames, reject by sphere,
// prepare light data, pick a triangle list, upload it, set up textures and draw. DrawObject picks
// the parts and their textures, and DrawObjectPart does the rest. The light mode, its position and
// its on flag come from scene fields that SetLight fills for negative light numbers. Vertex
// pointers are set only after Upload, since its result decides whether they are addresses or
// buffer offsets. The OpenGL state is shared with later draws, so arrays, buffer binding, texture
// environment and matrix are put back at the end.
constexpr GLsizei kStride = sizeof(MeshVertex);
constexpr GLenum kDot3Rgb = 34624;

// Exact comparison of the rotation and scale part only; the translation in m[12] to m[14] may have
// any value.
bool IsIdentity3x3(const float* m) {
    return m[0] == 1 && m[1] == 0 && m[2] == 0 && m[4] == 0 && m[5] == 1 && m[6] == 0 && m[8] == 0 &&
           m[9] == 0 && m[10] == 1;
}

// Columns start 4 floats apart, so the result is the scale along one axis: a column of (0, 2, 0)
// gives 2.
float ColumnLength(const float* m, int column) {
    const float* c = m + 4 * column;
    return std::sqrt(c[0] * c[0] + c[1] * c[1] + c[2] * c[2]);
}

// p moved by the inverse of the rigid motion m: the 3x3 part transposed.
void InverseRigid(const float* m, const float* p, float (&out)[3]) {
    // The translation is taken off first because m adds it last: with no rotation, m at (5, 0, 0)
    // turns p (7, 0, 0) into (2, 0, 0).
    const float d[3] = {p[0] - m[12], p[1] - m[13], p[2] - m[14]};
    for (int i = 0; i < 3; ++i) out[i] = m[4 * i] * d[0] + m[4 * i + 1] * d[1] + m[4 * i + 2] * d[2];
}

// With a buffer bound, base is null and the result is just the byte offset that OpenGL expects;
// otherwise it is a real address.
const char* At(const MeshVertex* base, std::size_t offset) {
    return reinterpret_cast<const char*>(base) + offset;
}

// Both entry points are tested because SelectUnit calls both without a check; callers must ask
// here first.
bool HasMultitexture() {
    return GlExt.ActiveTextureARB != nullptr && GlExt.ClientActiveTextureARB != nullptr;
}

// Texture binding and environment follow the active unit, coordinate arrays the client unit. Both
// move together so that later calls reach the same unit.
void SelectUnit(GLenum unit) {
    GlExt.ActiveTextureARB(unit);
    GlExt.ClientActiveTextureARB(unit);
}

// Acts on the client unit selected last, and reads two consecutive floats at the offset of each
// vertex.
void TextureCoordinates(const MeshVertex* base, std::size_t offset) {
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glTexCoordPointer(2, GL_FLOAT, kStride, At(base, offset));
}

// Binds the list into the part's static buffer (filled once) or its stream
// buffer (filled every draw); the arrays then start at 0. Without buffer
// objects they point into the list itself.
const MeshVertex* Upload(MeshObjectX& part, const GrowArray<MeshVertex>& list, bool isStatic) {
    if (GlExt.BindBufferARB == nullptr) return list.data;
    const GLsizeiptrARB bytes = static_cast<GLsizeiptrARB>(list.count) * kStride;
    GLuint& buffer = isStatic ? part.vertexBuffer : part.vertexBuffer2;
    const bool fresh = buffer == 0;
    if (fresh) GlExt.GenBuffersARB(1, &buffer);
    GlExt.BindBufferARB(GL_ARRAY_BUFFER_ARB, buffer);
    // Stream contents change between draws and are sent again each time. The static buffer is sent
    // only when its name is new, so it must always be given the same list.
    if (!isStatic) {
        GlExt.BufferDataARB(GL_ARRAY_BUFFER_ARB, bytes, list.data, GL_STREAM_DRAW_ARB);
    } else if (fresh) {
        GlExt.BufferDataARB(GL_ARRAY_BUFFER_ARB, bytes, list.data, GL_STATIC_DRAW_ARB);
    }
    return nullptr;
}

void UnbindBuffer() {
    if (GlExt.BindBufferARB != nullptr) GlExt.BindBufferARB(GL_ARRAY_BUFFER_ARB, 0);
}

// The black outline of a cel-shaded part: its working corners moved out
// along their normals, drawn with the cull mode turned round.
void DrawCelOutline(Corvane3D& scene, MeshObjectX& part, const FrameBlend& blend) {
    const float* m = scene.EntityStack().Current().matrix;
    const MeshFrame& first = part.frames[blend.a];
    float eye[3];
    InverseRigid(m, scene.cameraEye, eye);
    const float e[3] = {eye[0] - first.centre[0], eye[1] - first.centre[1], eye[2] - first.centre[2]};
    const float squared = e[0] * e[0] + e[1] * e[1] + e[2] * e[2];
    // The width grows with the distance from the eye, against the shrinking of perspective:
    // distance 100 and cone factor 1 start it at 0.3.
    float width = (squared <= 0.0000001f ? 0 : std::sqrt(squared)) * scene.viewConeFactor * 0.003f;
    for (std::int32_t level = 0; level <= scene.entityIndex; ++level) {
        scene.ComposeEntityMatrix();
        const float* entry = scene.EntityStack().Current().matrix;
        if (IsIdentity3x3(entry)) continue;
        const float s = (ColumnLength(entry, 0) + ColumnLength(entry, 1) + ColumnLength(entry, 2)) / 3;
        width /= s * s;
    }
    // A part too small for its outline gets none: at radius 10, a width above 5 stops here, before
    // any OpenGL state has changed.
    if (width > first.radius * 0.5f) return;
    width = std::max(width, 0.0000001f);

    // SetCullMode stores the new sign in cullMode, so the same negation at the end restores the
    // old mode. The caller ensures that it is not 0.
    scene.SetCullMode(-scene.cullMode);
    GrowArray<MeshVertex>& work = part.workTriangles;
    // The corners move in place, so the surface must have been drawn from this list before.
    for (std::int32_t k = 0; k < work.count; ++k) {
        for (int i = 0; i < 3; ++i) work[k].position[i] += work[k].normal[i] * width;
    }
    const MeshVertex* base = Upload(part, work, false);
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(3, GL_FLOAT, kStride, At(base, offsetof(MeshVertex, position)));
    // Unit 1 goes first so that unit 0 is selected when the next glDisable turns off its
    // texturing.
    if (HasMultitexture()) {
        SelectUnit(GL_TEXTURE1_ARB);
        glDisable(GL_TEXTURE_2D);
        SelectUnit(GL_TEXTURE0_ARB);
    }
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
    glEnable(GL_COLOR_MATERIAL);
    glColor3f(0, 0, 0);
    glDepthFunc(GL_LEQUAL);
    glDrawArrays(GL_TRIANGLES, 0, work.count);
    glDepthFunc(GL_LESS);
    glDisableClientState(GL_VERTEX_ARRAY);
    OpenGLCorvane& device = *scene.device;
    device.BindSpriteTextures(device.firstBoundSprite, device.secondBoundSprite, device.boundMipmapped);
    scene.SetCullMode(-scene.cullMode);
    UnbindBuffer();
}

}  // namespace

void Corvane3D::DrawObject(std::int32_t n, std::int32_t a, std::int32_t b, float w, bool positional) {
    if (!IsObjectSlotNumber(n)) return;
    ObjectSlot& slot = objects[n];
    // Without a scene only the first part is drawn, with the sprites already bound. Scene parts
    // each bind their own pair from the slot's table, or none (-1) when the table is empty.
    if (slot.scene == 0) {
        if (slot.parts.count > 0) DrawObjectPart(slot.parts[0], a, b, w, positional, nullptr);
        return;
    }
    const std::uint32_t* table = slot.sceneTextures.count > 0 ? slot.sceneTextures.data : nullptr;
    for (std::int32_t i = 0; i < slot.parts.count; ++i) {
        MeshObjectX& part = slot.parts[i];
        if (table != nullptr) {
            device->BindSpriteTextures(part.textureA, part.textureB, 0, table);
        } else {
            device->BindSpriteTextures(-1, -1, 0);
        }
        DrawObjectPart(part, a, b, w, positional, table);
    }
}

void Corvane3D::DrawObjectPart(MeshObjectX& part, std::int32_t a, std::int32_t b, float w, bool positional,
                               const std::uint32_t* textures) {
    if (part.frames.count == 0 || part.frames[0].vertices.count == 0) return;
    const FrameBlend blend = ChooseFrames(part.frames.count, a, b, w, positional);

    // Composed before the matrix is read, since the culling test and the light position below both
    // depend on it.
    ComposeEntityMatrix();
    const float* m = EntityStack().Current().matrix;
    const MeshFrame& first = part.frames[blend.a];
    const float* c = first.centre;
    // The largest axis scale keeps the sphere around an unevenly stretched part: with scales 1, 2
    // and 3, a radius of 10 is tested as 30.
    const float scale =
        IsIdentity3x3(m) ? 1.0f : std::max({ColumnLength(m, 0), ColumnLength(m, 1), ColumnLength(m, 2)});
    if (!SphereInFrustum(m[0] * c[0] + m[4] * c[1] + m[8] * c[2] + m[12],
                         m[1] * c[0] + m[5] * c[1] + m[9] * c[2] + m[13],
                         m[2] * c[0] + m[6] * c[1] + m[10] * c[2] + m[14], first.radius * scale)) {
        return;
    }
    glColor4f(1, 1, 1, device->globalAlpha);

    const bool lit = lightModeFlag != 0;
    // The light data is prepared only after the culling test, so a part out of view costs none of
    // this work.
    if (lit) {
        if (lightMode == 1) {
            part.ComputeNormals(true, meshBuildMode == 2, true);
        } else if (lightMode == 2) {
            part.ComputeNormals(true, false, false);
            BuildShadingTexture(part);
        } else if (lightMode == 3) {
            part.ComputeNormals(true, false, false);
            BuildEdgeNeighbours(part);
        }
    }
    if (part.workTriangles.count == 0) part.BuildTriangleLists();

    PartLight light{lightMode, {}, part.shadingRowScale};
    // The light is brought into the part's coordinates, where it can be compared with corners that
    // have not been transformed.
    if (lit) InverseRigid(m, lightModePosition, light.position);
    // Shadow mode draws only the volume, no surface. ComputeSilhouette must run first, as it sets
    // the flags that DrawShadowVolume reads.
    if (lit && lightMode == 3) {
        glPushMatrix();
        ApplyEntityMatrix();
        ComputeSilhouette(part, part.frames[blend.a].triangles, light.position);
        device->BindSpriteTextures(-1, -1, 0);
        DrawShadowVolume(part, part.frames[blend.a].triangles, light.position, true);
        glPopMatrix();
        return;
    }

    const bool multitexture = HasMultitexture();
    // Without light, blending or texture offset the frame's own triangles can be drawn as they
    // are, which saves filling the working list.
    const bool unchanged = !lit && blend.weight == 0 && textureOffset[0] == 0 && textureOffset[1] == 0;
    if (!unchanged) FillWorkingList(part, blend, lit && multitexture ? &light : nullptr, textureOffset);
    const GrowArray<MeshVertex>& list = unchanged ? part.frames[blend.b].triangles : part.workTriangles;
    // Only frame 0 may use the static buffer. It is filled once, so another frame sent there would
    // show frame 0's corners.
    const MeshVertex* base = Upload(part, list, unchanged && blend.b == 0);
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(3, GL_FLOAT, kStride, At(base, offsetof(MeshVertex, position)));

    auto textureOf = [&](int sprite) {
        return device->SpriteTexture(sprite, device->boundMipmapped, textures);
    };
    const int firstSprite = device->firstBoundSprite, secondSprite = device->secondBoundSprite;
    if (!lit || !multitexture) {
        if (firstSprite >= 0) {
            // With two sprites the first goes to unit 1 and the second to unit 0, both with the
            // same coordinates. A single sprite, or a driver without multitexture, uses only the
            // first.
            if (secondSprite >= 0 && multitexture) {
                SelectUnit(GL_TEXTURE1_ARB);
                glBindTexture(GL_TEXTURE_2D, textureOf(firstSprite));
                TextureCoordinates(base, offsetof(MeshVertex, u));
            }
            if (multitexture) SelectUnit(GL_TEXTURE0_ARB);
            glBindTexture(GL_TEXTURE_2D,
                          textureOf(secondSprite >= 0 && multitexture ? secondSprite : firstSprite));
            TextureCoordinates(base, offsetof(MeshVertex, u));
        }
        if (part.hasColours != 0) {
            glEnableClientState(GL_COLOR_ARRAY);
            glColorPointer(3, GL_FLOAT, kStride, At(base, offsetof(MeshVertex, rgb)));
        }
    } else if (lightMode == 1) {
        // Unit 0 combines its texture with the vertex colour, which carries the light direction in
        // tangent space, and unit 1 multiplies the result by its own texture. No texture is bound
        // here, so both units use what was bound before.
        SelectUnit(GL_TEXTURE1_ARB);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
        TextureCoordinates(base, offsetof(MeshVertex, u));
        SelectUnit(GL_TEXTURE0_ARB);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE_ARB);
        glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_RGB_ARB, kDot3Rgb);
        glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE0_RGB_ARB, GL_PRIMARY_COLOR_ARB);
        glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND0_RGB_ARB, GL_SRC_COLOR);
        glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE1_RGB_ARB, GL_TEXTURE);
        glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND1_RGB_ARB, GL_SRC_COLOR);
        TextureCoordinates(base, offsetof(MeshVertex, u));
        glEnableClientState(GL_COLOR_ARRAY);
        glColorPointer(3, GL_FLOAT, kStride, At(base, offsetof(MeshVertex, tangentLight)));
    } else if (lightMode == 2) {
        SelectUnit(GL_TEXTURE1_ARB);
        glBindTexture(GL_TEXTURE_2D, part.shadingTexture);
        glEnable(GL_TEXTURE_2D);
        // In this mode the first two floats of binormal serve as coordinates into the shading
        // texture.
        TextureCoordinates(base, offsetof(MeshVertex, binormal));
        SelectUnit(GL_TEXTURE0_ARB);
        if (firstSprite >= 0) {
            glEnable(GL_TEXTURE_2D);
            glBindTexture(GL_TEXTURE_2D, textureOf(firstSprite));
            TextureCoordinates(base, offsetof(MeshVertex, u));
        }
    }

    glEnable(GL_COLOR_MATERIAL);
    glPushMatrix();
    ApplyEntityMatrix();
    // Normals are needed only by the fixed-function lights and by sphere mapping, which derives
    // its texture coordinates from them.
    if (lightsMask != 0 || sphereMapping != 0) {
        glEnableClientState(GL_NORMAL_ARRAY);
        glNormalPointer(GL_FLOAT, kStride, At(base, offsetof(MeshVertex, normal)));
    }
    if (sphereMapping != 0) {
        glTexGeni(GL_S, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
        glTexGeni(GL_T, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
        glEnable(GL_TEXTURE_GEN_S);
        glEnable(GL_TEXTURE_GEN_T);
    }
    glDrawArrays(GL_TRIANGLES, 0, list.count);
    if (sphereMapping != 0) {
        glDisable(GL_TEXTURE_GEN_S);
        glDisable(GL_TEXTURE_GEN_T);
    }
    // Each unit has its own coordinate array switch, so both are turned off, ending on unit 0.
    if (multitexture) {
        SelectUnit(GL_TEXTURE1_ARB);
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
        SelectUnit(GL_TEXTURE0_ARB);
    }
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
    // While a buffer stays bound, later array pointers would be taken as offsets into it.
    UnbindBuffer();

    // Drawn before glPopMatrix because the outline's corners are in the part's coordinates too,
    // and after the colour array is off, so that its black applies.
    if (lit && lightMode == 2 && cullMode != 0) DrawCelOutline(*this, part, blend);

    // Undoes the combine mode of the normal-map branch, which would otherwise affect later
    // textured drawing.
    if (multitexture) {
        SelectUnit(GL_TEXTURE1_ARB);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
        SelectUnit(GL_TEXTURE0_ARB);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    }
    glPopMatrix();
    // The current colour is undefined after drawing with a colour array, and black after an
    // outline, so it is set again.
    glColor4f(1, 1, 1, device->globalAlpha);
}
