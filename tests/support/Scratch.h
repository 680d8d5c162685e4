// The scratch directory of the running test (also its working directory).
#pragma once

#include <filesystem>

namespace qvxtest {

void SetScratchDirectory(const std::filesystem::path& dir);
const std::filesystem::path& ScratchDirectory();

}  // namespace qvxtest
