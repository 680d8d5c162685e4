// ImageMagick run as a child process: the reference that nobody here wrote
// for reading what the writers wrote and for making reader fixtures.
#pragma once

#include <string>

#include "ImageTestSupport.h"

namespace qvxtest {

struct ProgramRun {
    int status = -1;
    std::string output;  // the standard output
};

// Runs one of ImageMagick's programs ("convert", "identify", "compare") with
// the arguments (a shell word list); the standard error joins the output
// when mergeErrors is set.
ProgramRun RunImageMagick(const std::string& program, const std::string& arguments, bool mergeErrors = false);
// ImageMagick's own decode of the file to 8-bit RGBA.
bool ImageMagickDecode(const std::string& path, Picture& out);

}  // namespace qvxtest
