// Writes the assets into the program's folder.
#include "tools/assets/AssetOutput.h"

#include <cstdio>
#include <system_error>

#include "tools/assets/PngWriter.h"
#include "tools/assets/WavWriter.h"

namespace assets {

// Turns relative names into paths under the root folder, creates missing folders and writes
// pictures and sounds there. A failure is printed and clears ok_, which nothing here sets again,
// but the run goes on, so one run can report several failures.
std::filesystem::path AssetOutput::Prepare(const std::string& relative) {
    const std::filesystem::path path = root_ / relative;
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    if (error) Fail("cannot make the folder of " + relative);
    return path;
}

void AssetOutput::Fail(const std::string& what) {
    std::fprintf(stderr, "asset generator: %s\n", what.c_str());
    ok_ = false;
}

void AssetOutput::Picture(const std::string& relative, Image image, PictureKind kind) {
    // The key colour is avoided before writing, so the file and the kept picture have the same
    // pixels.
    if (kind == PictureKind::Font)
        image.AvoidFontKey();
    else
        image.AvoidSpriteKey();
    if (!WritePng(Prepare(relative).string(), image)) Fail("cannot write " + relative);
    // The image is moved only after it was written, and is kept even if writing failed.
    pictures_.push_back({relative, std::move(image)});
}

void AssetOutput::Wave(const std::string& relative, const std::vector<std::int16_t>& samples, int rate) {
    if (!WriteWav(Prepare(relative).string(), samples, 1, rate)) Fail("cannot write " + relative);
}

}  // namespace assets
