// What the Windows test programs share: their temporary folder and their screen.
#pragma once

#include <string>

namespace qvxtest {

// A path in the program's temporary folder, which is the scratch directory of
// the test that started it.
std::string TempFile(const char* name);
// Writes bytes to a file of the temporary folder; mode "wb" or "ab".
void WriteTempFile(const char* name, const std::string& bytes, const char* mode = "wb");
// A 320 x 240 window at 60 frames a second with the pointer hidden.
void SetTestScreen(const char* title, int debugMode);

}  // namespace qvxtest
