// The loaders of the game's fonts, sound effects and sprites, each into a
// fixed number; a file that is missing leaves its slot empty and loading goes on.
#include <iterator>

#include "game/GameFrame.h"
#include "game/GameGlobals.h"
#include "game/GameLog.h"
#include "game/Screens.h"
#include "gfx2d/SoundCommands.h"
#include "gfx2d/SpriteCommands.h"
#include "gfx2d/TextCommands.h"
#include "runtime/FilesAndDirectories.h"
#include "runtime/RuntimeError.h"

namespace {

// Loads fonts, sounds and sprites into numbered slots from tables that pair each number with its
// file. Sounds and sprites are named without a folder, so the working directory moves to their
// folder first and back to AppDir_Str afterwards, while fonts are named with their folder.
// LoadSpritePass chooses the plain or the anim loader by a row's frame width. The order and number
// of table rows also fix the line numbers given to GameFrame.
struct SpriteFile {
    int sprite;
    const char* file;
    int frameWidth = 0;  // 0: a plain sprite, else an anim sprite of this frame size
    int frameHeight = 0;
};

// Loads each sprite of the pass from the folder, entered from the current
// directory, then returns to AppDir_Str.
void LoadSpritePass(GameFrame& f, std::int32_t& line, const RtString& folder, const SpriteFile* first,
                    const SpriteFile* last) {
    // The counter is the caller's, so each pass carries on where the last one stopped and uses two
    // numbers more than it has sprites.
    f.Line(line++);
    Null = SetWorkingDir(folder);
    for (const SpriteFile* entry = first; entry != last; ++entry) {
        f.Line(line++);
        if (entry->frameWidth == 0) {
            LoadSpriteImage(entry->file, entry->sprite);
        } else {
            LoadAnimSprite(entry->file, entry->sprite, entry->frameWidth, entry->frameHeight);
        }
    }
    f.Line(line++);
    // Folder names are relative to AppDir_Str; without this return the next pass would look for
    // its folder inside this one.
    Null = SetWorkingDir(AppDir_Str);
}

// Sprites 10 to 16 are the icons that AwardsScreen draws by number, so the two tables must agree.
const SpriteFile kGfxSprites[] = {
    {8, "Target.png"},   {9, "TargetM.png"},  {10, "AwardP.png"}, {11, "AwardS.png"}, {12, "AwardE1.png"},
    {13, "AwardE2.png"}, {14, "AwardE3.png"}, {15, "AwardI.png"}, {16, "AwardC.png"},
};

const SpriteFile kAircraftSprites[] = {
    {18, "heli.png"}, {19, "heliw.png"}, {20, "air1.png"},  {21, "air2.png"},  {22, "air3.png"},
    {23, "air4.png"}, {24, "air5.png"},  {25, "air6.png"},  {26, "air7.png"},  {27, "air8.png"},
    {28, "air9.png"}, {30, "boss1.png"}, {31, "boss2.png"}, {32, "boss3.png"},
};

const SpriteFile kBackgroundSprites[] = {
    {33, "Background1.png"},
    {34, "Background2.png"},
    {42, "Paused.png"},
};

// Rows without a frame size are plain sprites. Number 44 stands out of sequence, and moving a row
// changes the line number reported for it. AwardsScreen draws number 43.
const SpriteFile kPlaySprites[] = {
    {35, "Gun1.png", 32, 12},      {36, "Gun2.png", 24, 24}, {37, "Gun3.png", 32, 32},
    {38, "Gun4.png", 48, 48},      {39, "Gun5.png", 64, 64}, {44, "Explosions.png", 59, 90},
    {40, "Lives.png"},             {41, "Missle.png"},       {43, "LevelComplete.png"},
    {45, "Sheild.png"},            {46, "item_Ammo.png"},    {47, "item_Health.png"},
    {48, "item_Speed.png"},        {49, "item_Weapon.png"},
};

}  // namespace

void ReportMissingAssetFolders() {
    for (const RtString* folder :
         {&GfxDir_Str, &SoundDir_Str, &MusicDir_Str, &BackgroundDir_Str, &AircraftDir_Str, &FontsDir_Str}) {
        // The names are joined without a separator, so one of the two has to bring it. A missing
        // folder is only logged, and the remaining ones are still checked.
        if (IsDirectory(AppDir_Str + *folder) == 0) {
            const RtString line = "Asset folder \"" + *folder + "\" not found in \"" + AppDir_Str + "\"";
            AppendErrorLog(line.buf);
        }
    }
}

RtNumber LoadFonts() {
    // The position decides the font number, starting at 1: "/Book" is 1 and "/LucidasW" is 9.
    // Screens select fonts by these numbers, so a new name belongs at the end.
    static const char* const kFontNames[] = {"/Book",    "/BArialW", "/BArialY",  "/VrindaW",  "/Carbon",
                                             "/Consolas", "/LucidaC", "/LucidasC", "/LucidasW"};
    GameFrame f;
    f.Line(484);
    WriteLog("Loading Fonts");
    int font = 1;
    for (const char* name : kFontNames) {
        f.Line(484 + font);
        LoadFontImage(FontsDir_Str + name, font);
        ++font;
    }
    return 0;
}

RtNumber LoadSounds() {
    // Siren.wav fills two slots, 6 and 10. Slot 3 is the sound that AwardsScreen plays.
    static const struct {
        int slot;
        const char* file;
        int channels;
    } kSounds[] = {
        {1, "Click.wav", 1},     {2, "ClickLoud.wav", 1}, {3, "Music_Level_Done.wav", 1}, {4, "Fire1.wav", 4},
        {5, "Missle.wav", 1},    {6, "Siren.wav", 1},     {7, "Vornex.wav", 1},           {8, "NewLife.wav", 1},
        {9, "Explosion.wav", 2}, {10, "Siren.wav", 1},
    };
    GameFrame f;
    f.Line(463);
    WriteLog("Loading SFX");
    f.Line(464);
    Null = SetWorkingDir(SoundDir_Str);
    std::int32_t line = 465;
    for (const auto& sound : kSounds) {
        f.Line(line++);
        LoadSoundFile(sound.file, sound.slot, sound.channels);
    }
    // The ten sounds take numbers 465 to 474, so this one is set outright instead of coming from
    // the counter.
    f.Line(476);
    Null = SetWorkingDir(AppDir_Str);
    return 0;
}

RtNumber LoadSprites() {
    GameFrame f;
    // The first pass has nine sprites and runs from 388 to 398, so the second begins at 399; the
    // last pass ends at 435.
    std::int32_t line = 387;
    f.Line(line++);
    WriteLog("Loading Sprites");
    LoadSpritePass(f, line, GfxDir_Str, std::begin(kGfxSprites), std::end(kGfxSprites));
    LoadSpritePass(f, line, AircraftDir_Str, std::begin(kAircraftSprites), std::end(kAircraftSprites));
    LoadSpritePass(f, line, BackgroundDir_Str, std::begin(kBackgroundSprites), std::end(kBackgroundSprites));
    LoadSpritePass(f, line, GfxDir_Str, std::begin(kPlaySprites), std::end(kPlaySprites));
    return 0;
}

void LoadMenuPictures() {
    Null = SetWorkingDir(GfxDir_Str);
    LoadSpriteImage("MenuCell.png", 0);
    Null = SetWorkingDir(AppDir_Str);
    // Entered from AppDir_Str again, as the folder before it was. Slots 0 and 1 are in none of the
    // sprite tables above.
    Null = SetWorkingDir(BackgroundDir_Str);
    LoadSpriteImage("Menu.png", 1);
    Null = SetWorkingDir(AppDir_Str);
}
