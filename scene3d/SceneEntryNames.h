// The names of a scene file's images and meshes, which are looked up only
// inside the scene's own folder (or, for a packed scene, in the pack).
#pragma once

#include <string>

// The scene's folder: programName up to and with its last '/' or '\'; empty
// for a name without either and for a memory-file name, whose folder is no
// place on disk.
std::string SceneFolder(const char* programName);

// True when entry may be joined to the scene's folder: not a memory-file
// name, not absolute (a leading separator or a drive letter) and without a
// ".." component.
bool IsSceneEntryName(const char* entry);
