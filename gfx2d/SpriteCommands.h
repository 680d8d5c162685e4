// The sprite and anim-sprite commands of the 2D command layer.
//
// Sprite numbers outside 0 to 65535 draw nothing, have size 0 x 0 and load as
// a failure; the device checks them, so no caller reads outside its table.
#pragma once

#include <cstdint>

#include "runtime/RtString.h"
#include "runtime/RtTypes.h"

void DrawSpriteAt(int sprite, int x, int y);
void DrawSpriteStretched(int sprite, int x, int y, int width, int height);
// Stretched about the centre the unzoomed sprite would have.
void DrawSpriteZoomed(int sprite, int x, int y, RtNumber zoomX, RtNumber zoomY);
void DrawSpriteRotated(int sprite, int x, int y, RtNumber angle);
void DrawSpriteRotatedZoomed(int sprite, int x, int y, RtNumber angle, RtNumber zoom);
// Changes nothing while the sprite holds no image.
void SetAnimFrameSize(int sprite, int frameWidth, int frameHeight);
void DrawAnimFrame(int sprite, int frame, int x, int y);
void DrawAnimFrameStretched(int sprite, int frame, int x, int y, int width, int height);
void DrawAnimFrameRotatedZoomed(int sprite, int frame, int x, int y, RtNumber angle, RtNumber zoom);
// The image's width and height; 0 and 0 for an empty slot.
void QuerySpriteSize(RtNumber sprite, RtNumber& width, RtNumber& height);
void QuerySpriteSize(int sprite, int& width, int& height);
// The slot's GL texture name; 0 outside the table.
int GetSpriteTexture(int sprite);
// The first of sprites 0 to 65503 without an image, or -1.
int FindFreeSpriteSlot();

// Error code 0, then the slot is emptied and the resolved file loaded with the
// sprite key colour; error 3 when resolving or loading fails.
void LoadSpriteImage(const RtString& name, int sprite);
void LoadNormalMapSprite(const RtString& name, int sprite);
void LoadAnimSprite(const RtString& name, int sprite, int frameWidth, int frameHeight);
