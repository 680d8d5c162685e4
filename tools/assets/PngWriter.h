// Writes an Image as an 8-bit RGBA PNG through libpng, with no time or text chunks.
#pragma once

#include <string>

#include "tools/assets/Image.h"

namespace assets {

// False when the file cannot be created or libpng reports an error.
bool WritePng(const std::string& path, const Image& image);

}  // namespace assets
