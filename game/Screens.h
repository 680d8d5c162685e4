// The start-up screens, the loaders of the game's assets and centred text.
#pragma once

#include "runtime/RtString.h"
#include "runtime/RtTypes.h"

// Fades the picture from GfxDir_Str in over black, holds it LogoDelay ms and
// fades it out, then shows one black frame.
RtNumber ShowLogo(RtString FileName_Str);
// Shows "Loading: " and the text on a grey strip over the last screen.
RtNumber ShowLoading(RtString inStr_Str);
// Prints the text centred on px by the glyph advance of the game's font.
RtNumber PrintString(RtString PrintString_Str, RtNumber px, RtNumber py, RtNumber pfont);

// Names in the engine log each asset folder that AppDir_Str lacks, and
// where it was looked for.
void ReportMissingAssetFolders();
// Fonts 1 to 9, sound slots 1 to 10 and every sprite of the game.
RtNumber LoadFonts();
RtNumber LoadSounds();
RtNumber LoadSprites();
// The menus' pictures: "MenuCell.png" into sprite 0, "Menu.png" into sprite 1.
void LoadMenuPictures();
