// Shader programs of the scene object under Mesa, read back through OpenGL.
#pragma once

#include <string>

class Corvane3D;

namespace qvxtest {

// Runs the checks and returns their report lines ("name values...", see the
// .cpp); what the error callback received is written, one text after
// another, to "shader-texts.txt" of the temporary folder.
std::string CheckShaders(Corvane3D& scene);

}  // namespace qvxtest
