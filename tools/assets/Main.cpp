// qvx_assets: makes every picture, font, sound and music track of the game from code.
//
//   qvx_assets OUTPUT LAME SANS SANS_BOLD SERIF_BOLD MONO MONO_BOLD
//
// OUTPUT is the program's folder; LAME the MP3 encoder; the rest TrueType files. The same
// inputs always give the same files. The exit status is 1 when anything failed.
#include <cstdio>

#include "tools/assets/AssetGroups.h"

int main(int argc, char** argv) {
    using namespace assets;
    if (argc != 3 + int(Face::Count)) {
        std::fprintf(stderr, "usage: qvx_assets OUTPUT LAME SANS SANS_BOLD SERIF_BOLD MONO MONO_BOLD\n");
        return 1;
    }
    FontFiles files;
    for (int i = 0; i < int(Face::Count); ++i) files.paths[i] = argv[3 + i];
    Typefaces faces;
    if (!faces.Open(files)) return 1;
    AssetOutput out(argv[1]);
    MakeScreenPictures(out, faces);
    MakeBackgrounds(out, faces);
    MakeAircraft(out);
    MakeShotsAndEffects(out);
    MakeIcons(out);
    MakeFonts(out, faces);
    MakeSounds(out);
    MakeMusic(out, argv[2]);
    MakeContactSheet(out, faces, "contact-sheet.png");
    return out.Ok() ? 0 : 1;
}
