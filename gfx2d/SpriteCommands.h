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

// 1 when the two sprites (or one frame of each), drawn with their top-left
// corners at the points given, share a pixel solid in both; else 0.
int SpritesCollide(int sprite1, int x1, int y1, int sprite2, int x2, int y2);
int AnimFramesCollide(int sprite1, int frame1, int x1, int y1, int sprite2, int frame2, int x2, int y2);
// Copies the screen rectangle with top-left pixel (x, y) into the sprite; always 1.
int GrabScreenToSprite(int sprite, int x, int y, int width, int height);
// The sprite and font key colour of later loads and of the flat drawing's key test.
void SetTransparentColour(int colour);
// Error code 0, then the image is written in the format its extension names;
// error 3 when it cannot be written.
void SaveScreenImage(const RtString& name);
void SaveSpriteImage(const RtString& name, int sprite);
