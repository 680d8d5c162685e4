// Loading a mesh file or a ";DDW" scene file into an object slot.
//
// A scene names its images and meshes relative to its own folder. Only names
// inside that folder are taken (SceneEntryNames.h); each is resolved through
// the data resolver, so a packed scene finds its entries in the pack.
#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include "gfx2d/OpenGLCorvane.h"
#include "gfx2d/media/RgbaImage.h"
#include "runtime/MemoryFiles.h"
#include "runtime/RtFile.h"
#include "runtime/RtIni.h"
#include "runtime/RtPackResolver.h"
#include "scene3d/Corvane3D.h"
#include "scene3d/SceneDeviceSteps.h"
#include "scene3d/SceneEntryNames.h"

namespace {

// The scene's INI text. The resolver that RtIni::Load asks releases its last
// product, which may be the scene's own block: holding the block under a name
// of our own keeps it readable while it is parsed.
void LoadSceneIni(RtIni& ini, const RtString& name) {
    const std::shared_ptr<const MemoryBlock> block = FindMemoryFile(name.buf);
    if (!block) {
        ini.Load(name);
        return;
    }
    char ownName[24];
    const std::uint32_t key = RegisterMemoryFile(block, ownName);
    ini.Load(RtString(ownName));
    UnregisterMemoryFile(key);
}

std::int32_t ReadCount(const RtIni& ini, const char* section) {
    const std::int32_t count = ini.GetValue(section, "count", "0").ToInteger();
    return std::clamp(count, 0, kSceneEntryLimit);
}

// The resolved name of entry key of section, or empty when the entry names
// something outside the scene's folder.
std::string ResolveEntry(const RtIni& ini, const char* section, std::int32_t key, const std::string& folder) {
    const RtString value = ini.GetValue(section, RtString(key), "0");
    if (!IsSceneEntryName(value.buf)) return {};
    const std::string path = folder + value.buf;
    if (!FitsPathLimit(path.c_str())) return {};
    char resolved[kPackPathBytes];
    ResolveDataFile(path.c_str(), resolved);
    return resolved;
}

// Texture numbers count from 1; an index past the scene's images selects none.
std::int32_t TextureIndex(const RtIni& ini, const RtString& key, std::int32_t textures) {
    std::int32_t index = ini.GetValue("objects", key, "0").ToInteger();
    if (index > 0) --index;
    return index < textures ? index : -1;
}

void LoadSceneTexture(const std::string& name, std::uint32_t& texture, std::uint32_t keyColour) {
    if (name.empty()) return;
    RgbaImage image;
    const std::int32_t key = static_cast<std::int32_t>(keyColour);
    if (!image.ReadBmp(name.c_str(), key) && !image.ReadPng(name.c_str(), key)) return;
    UploadSceneTexture(image, texture);
}

}  // namespace

bool Corvane3D::LoadObject(const RtString& name, std::int32_t n, const RtString& programName) {
    if (!IsObjectSlotNumber(n)) return false;
    if (ObjectUnderConstruction == n) ObjectUnderConstruction = -1;
    ObjectSlot& slot = objects[n];
    slot.Release();
    char magic[4] = {};
    {
        RtFile file;
        if (!file.OpenRead(name.buf)) return false;
        if (!file.Read(magic, 4)) magic[0] = 0;
    }
    if (std::memcmp(magic, ";DDW", 4) == 0)
        return LoadSceneFile(name, slot, device->spriteKeyColour, programName);

    ResizeObjectParts(slot.parts, 1);
    slot.parts.count = 1;
    MeshObjectX& part = slot.parts[0];
    if (part.ReadDddFile(name.buf) == 1 && part.frames.count > 0 && part.frames[0].vertices.count > 0) {
        slot.loaded = 1;
        slot.scene = 0;
        part.BuildTriangleLists();
        part.ComputeBoundingSpheres();
        return true;
    }
    slot.Release();
    return false;
}

bool Corvane3D::LoadSceneFile(const RtString& name, ObjectSlot& slot, std::uint32_t keyColour,
                              const RtString& programName) {
    slot.loaded = 1;
    slot.scene = 1;
    RtIni ini;
    LoadSceneIni(ini, name);
    const std::string folder = SceneFolder(programName.buf);

    const std::int32_t textures = ReadCount(ini, "textures");
    slot.sceneTextures.count = 0;
    slot.sceneTextures.Reserve(textures);
    std::fill_n(slot.sceneTextures.data, textures, 0u);
    slot.sceneTextures.count = textures;
    for (std::int32_t k = 1; k <= textures; ++k) {
        LoadSceneTexture(ResolveEntry(ini, "textures", k, folder), slot.sceneTextures[k - 1], keyColour);
    }

    const std::int32_t objectCount = ReadCount(ini, "objects");
    ResizeObjectParts(slot.parts, objectCount);
    slot.parts.count = objectCount;
    for (std::int32_t k = 1; k <= objectCount; ++k) {
        MeshObjectX& part = slot.parts[k - 1];
        const std::string mesh = ResolveEntry(ini, "objects", k, folder);
        if (!mesh.empty()) part.ReadDddFile(mesh.c_str());
        RtString key(k);
        key += "ta";
        part.textureA = TextureIndex(ini, key, textures);
        key.Truncate(static_cast<RtInteger>(key.length - 1));
        key += "b";
        part.textureB = TextureIndex(ini, key, textures);
        part.BuildTriangleLists();
        part.ComputeBoundingSpheres();
    }
    return true;
}
