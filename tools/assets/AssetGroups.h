// The asset groups, each writing its files into the program's folder.
#pragma once

#include <string>

#include "tools/assets/AssetOutput.h"
#include "tools/assets/Typefaces.h"

namespace assets {

void MakeFonts(AssetOutput& out, const Typefaces& faces);
void MakeScreenPictures(AssetOutput& out, const Typefaces& faces);
void MakeAircraft(AssetOutput& out);
void MakeShotsAndEffects(AssetOutput& out);
void MakeIcons(AssetOutput& out);
void MakeBackgrounds(AssetOutput& out, const Typefaces& faces);
void MakeSounds(AssetOutput& out);
// lame: the encoder program.
void MakeMusic(AssetOutput& out, const std::string& lame);
// One picture with every picture and font of the set, labelled.
void MakeContactSheet(AssetOutput& out, const Typefaces& faces, const std::string& relative);

}  // namespace assets
