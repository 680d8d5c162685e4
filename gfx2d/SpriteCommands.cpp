// The sprite commands: each converts its arguments and calls the display device.
#include "gfx2d/SpriteCommands.h"

#include "gfx2d/OpenGLCorvane.h"
#include "runtime/NumberConversion.h"
#include "runtime/RtPackResolver.h"
#include "runtime/RuntimeError.h"

namespace {

void LoadSprite(const RtString& name, int sprite, bool normalMap) {
    RtErrorState.errorCode = kErrorSuccess;
    // The slot is emptied before the name is resolved, so a missing file leaves no old image
    // behind. A number outside the table skips this step but still reaches the loader, whose
    // failure sets the error code.
    if (IsSpriteNumber(sprite)) EngineDisplay->ClearSpriteSlot(sprite);
    char resolved[kPackPathBytes];
    // The order matters: the loader runs only after resolving has returned 1, because the path
    // buffer is not initialised before that. Either failure ends in the same error code.
    if (ResolveDataFile(name.buf, resolved) != 1 ||
        !EngineDisplay->LoadSpriteFromFile(sprite, resolved, static_cast<std::int32_t>(EngineDisplay->spriteKeyColour),
                                           normalMap))
        SetRuntimeError(kErrorNoSuchFile);
}

}  // namespace

void DrawSpriteAt(int sprite, int x, int y) { EngineDisplay->BlitSprite(sprite, x, y); }

void DrawSpriteStretched(int sprite, int x, int y, int width, int height) {
    EngineDisplay->BlitSpriteStretched(sprite, x, y, width, height);
}

void DrawSpriteZoomed(int sprite, int x, int y, RtNumber zoomX, RtNumber zoomY) {
    const SpriteExtent size = EngineDisplay->SpriteSize(sprite);
    const RtNumber w = size.width;
    const RtNumber h = size.height;
    // Half of the growth is taken off each side, which keeps the centre in place. A 64 x 32 sprite
    // at (100, 50) with zoom 2 is drawn at (68, 34) as 128 x 64, and its centre stays at (132,
    // 66). A zoom below 1 moves the corner inwards instead.
    const int left = TruncateToInteger(x - (zoomX * w - w) * 0.5);
    const int top = TruncateToInteger(y - (zoomY * h - h) * 0.5);
    // The cast to float rounds the product before it is truncated. Where RtNumber is a double,
    // 0.29 * 100 lies just under 29 and would truncate to 28; as a float it is 29.
    const int width = TruncateToInteger(static_cast<float>(zoomX * w));
    const int height = TruncateToInteger(static_cast<float>(zoomY * h));
    EngineDisplay->BlitSpriteStretched(sprite, left, top, width, height);
}

void DrawSpriteRotated(int sprite, int x, int y, RtNumber angle) {
    EngineDisplay->BlitSpriteRotatedZoomed(sprite, x, y, static_cast<float>(angle), 1.0f);
}

void DrawSpriteRotatedZoomed(int sprite, int x, int y, RtNumber angle, RtNumber zoom) {
    EngineDisplay->BlitSpriteRotatedZoomed(sprite, x, y, static_cast<float>(angle), static_cast<float>(zoom));
}

void SetAnimFrameSize(int sprite, int frameWidth, int frameHeight) {
    // Numbers outside the table have width 0 too, so this one test covers them as well as empty
    // slots.
    if (EngineDisplay->SpriteSize(sprite).width > 0) EngineDisplay->SetAnimFrameSize(sprite, frameWidth, frameHeight);
}

void DrawAnimFrame(int sprite, int frame, int x, int y) { EngineDisplay->BlitAnimFrame(sprite, frame, x, y); }

void DrawAnimFrameStretched(int sprite, int frame, int x, int y, int width, int height) {
    EngineDisplay->BlitAnimFrameStretched(sprite, frame, x, y, width, height);
}

void DrawAnimFrameRotatedZoomed(int sprite, int frame, int x, int y, RtNumber angle, RtNumber zoom) {
    EngineDisplay->BlitAnimFrameRotatedZoomed(sprite, frame, x, y, static_cast<float>(angle),
                                              static_cast<float>(zoom));
}

void QuerySpriteSize(RtNumber sprite, RtNumber& width, RtNumber& height) {
    const SpriteExtent size = EngineDisplay->SpriteSize(TruncateToInteger(sprite));
    width = size.width;
    height = size.height;
}

void QuerySpriteSize(int sprite, int& width, int& height) {
    const SpriteExtent size = EngineDisplay->SpriteSize(sprite);
    width = size.width;
    height = size.height;
}

int GetSpriteTexture(int sprite) {
    // The table is indexed directly here, without a device method that checks the number, so the
    // range test must come first.
    return IsSpriteNumber(sprite) ? static_cast<int>(EngineDisplay->sprites[sprite].texture) : 0;
}

int FindFreeSpriteSlot() {
    // The search starts at 0 on each call and reserves nothing: two calls without a load between
    // them return the same number. It stops below the sprites from kFontSpriteBase on.
    for (int sprite = 0; sprite < kFontSpriteBase; ++sprite)
        if (EngineDisplay->SpriteSize(sprite).width == 0) return sprite;
    return -1;
}

void LoadSpriteImage(const RtString& name, int sprite) { LoadSprite(name, sprite, false); }

void LoadNormalMapSprite(const RtString& name, int sprite) { LoadSprite(name, sprite, true); }

void LoadAnimSprite(const RtString& name, int sprite, int frameWidth, int frameHeight) {
    // Loading must come first, since SetAnimFrameSize ignores a sprite without an image. The error
    // code stays as the load left it.
    LoadSpriteImage(name, sprite);
    SetAnimFrameSize(sprite, frameWidth, frameHeight);
}

int SpritesCollide(int sprite1, int x1, int y1, int sprite2, int x2, int y2) {
    // The device takes both sprite numbers first and then both points, unlike this command and
    // TestAnimCollision, which keep each sprite next to its own point.
    return EngineDisplay->TestSpriteCollision(sprite1, sprite2, x1, y1, x2, y2) ? 1 : 0;
}

int AnimFramesCollide(int sprite1, int frame1, int x1, int y1, int sprite2, int frame2, int x2, int y2) {
    return EngineDisplay->TestAnimCollision(sprite1, frame1, x1, y1, sprite2, frame2, x2, y2) ? 1 : 0;
}

int GrabScreenToSprite(int sprite, int x, int y, int width, int height) {
    EngineDisplay->GrabScreenToSprite(sprite, x, y, width, height);
    return 1;
}

// LoadSprite reads the key colour at the moment of loading, so set it before the sprites that need
// it.
void SetTransparentColour(int colour) { EngineDisplay->SetKeyColours(static_cast<std::uint32_t>(colour)); }

void SaveScreenImage(const RtString& name) {
    RtErrorState.errorCode = kErrorSuccess;
    // The name is used as given, without the ResolveDataFile step that loading takes to find its
    // file.
    if (!EngineDisplay->WriteScreenImage(name.buf)) SetRuntimeError(kErrorNoSuchFile);
}

void SaveSpriteImage(const RtString& name, int sprite) {
    RtErrorState.errorCode = kErrorSuccess;
    if (!EngineDisplay->WriteSpriteImage(sprite, name.buf)) SetRuntimeError(kErrorNoSuchFile);
}
