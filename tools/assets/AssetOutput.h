// The program's folder being filled with assets.
// Writes each asset under its exact name and keeps the pictures for the contact sheet.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/assets/Image.h"

namespace assets {

// How a picture is protected from the loaders' key colours.
enum class PictureKind { Sprite, Font };

struct SheetEntry {
    std::string name;
    Image image;
};

class AssetOutput {
public:
    explicit AssetOutput(std::filesystem::path root) : root_(std::move(root)) {}

    const std::filesystem::path& Root() const { return root_; }
    // relative: "Folder/Name"; the folder is made when missing.
    void Picture(const std::string& relative, Image image, PictureKind kind = PictureKind::Sprite);
    // 16-bit mono PCM at the given rate.
    void Wave(const std::string& relative, const std::vector<std::int16_t>& samples, int rate);
    // Makes the folder of a file and returns its full path.
    std::filesystem::path Prepare(const std::string& relative);
    // Records a failure (printed on stderr).
    void Fail(const std::string& what);

    bool Ok() const { return ok_; }
    const std::vector<SheetEntry>& Pictures() const { return pictures_; }

private:
    std::filesystem::path root_;
    std::vector<SheetEntry> pictures_;
    bool ok_ = true;
};

}  // namespace assets
