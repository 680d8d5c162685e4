// Runs ImageMagick's programs found at configure time.
#include "ImageMagick.h"

#include <sys/wait.h>

#include <cstdio>
#include <sstream>

namespace qvxtest {

namespace {

std::string ProgramPath(const std::string& program) {
    if (program == "convert") return QVX_IMAGEMAGICK_CONVERT;
    if (program == "identify") return QVX_IMAGEMAGICK_IDENTIFY;
    return QVX_IMAGEMAGICK_COMPARE;
}

}  // namespace

// The program's path stands in single quotes so that spaces in it survive the shell. The arguments
// are passed on as they are, so the caller quotes its own file names.
ProgramRun RunImageMagick(const std::string& program, const std::string& arguments, bool mergeErrors) {
    const std::string command = "'" + ProgramPath(program) + "' " + arguments + (mergeErrors ? " 2>&1" : "");
    ProgramRun run;
    std::FILE* pipe = popen(command.c_str(), "r");
    // A run that never started keeps status -1, which no exiting program can give.
    if (pipe == nullptr) return run;
    char block[4096];
    std::size_t got = 0;
    while ((got = std::fread(block, 1, sizeof block, pipe)) > 0) run.output.append(block, got);
    const int status = pclose(pipe);
    // A child ended by a signal has no exit status and is reported as -1 too.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

bool ImageMagickDecode(const std::string& path, Picture& out) {
    const ProgramRun size = RunImageMagick("identify", "-format '%w %h' '" + path + "[0]'");
    std::istringstream words(size.output);
    if (size.status != 0 || !(words >> out.width >> out.height)) return false;
    const ProgramRun pixels = RunImageMagick("convert", "'" + path + "[0]' -depth 8 rgba:-");
    out.rgba.assign(pixels.output.begin(), pixels.output.end());
    // The raw samples carry no size of their own, so their count is checked against identify's
    // answer: 23 x 17 pixels need 1564 bytes.
    return pixels.status == 0 && out.rgba.size() == std::size_t(out.width) * out.height * 4;
}

}  // namespace qvxtest
