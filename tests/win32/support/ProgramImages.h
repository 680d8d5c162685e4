// What the Windows test programs write of pixels: test pictures and the back buffer.
#pragma once

#include <functional>
#include <string>

#include "tests/win32/support/TestScreen.h"

namespace qvxtest {

// An 8-bit RGB PNG (no alpha) of width x height through libpng, pixel (x, y)
// from the top-left; false when it cannot be written.
bool WriteRgbPng(const std::string& path, int width, int height, const std::function<Rgb(int, int)>& pixel);
// The whole back buffer of the test screen as RGB bytes, bottom row first.
std::string ReadBackBuffer();
// ReadBackBuffer into a file of the temporary folder.
void DumpBackBuffer(const char* name);

}  // namespace qvxtest
