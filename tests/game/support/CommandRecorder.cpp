// The recording stand-in of the command layer. Loads check that the file
// exists (error 3 when not, as the real commands do) and read a PNG's size
// and alpha, so the collision commands answer pixel-exactly.
#include "game/support/CommandRecorder.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>

#include "gfx2d/DrawCommands.h"
#include "gfx2d/InputCommands.h"
#include "gfx2d/MusicCommands.h"
#include "gfx2d/PresentFrame.h"
#include "gfx2d/ScreenCommands.h"
#include "gfx2d/SoundCommands.h"
#include "gfx2d/SpriteCommands.h"
#include "gfx2d/TextCommands.h"
#include "gfx2d/WaitCommands.h"
#include "gfx2d/media/CollisionScan.h"
#include "gfx2d/media/ImageFiles.h"
#include "gfx2d/media/RgbaImage.h"
#include "runtime/FilesAndDirectories.h"
#include "runtime/RuntimeError.h"

// Defines the drawing, sound and input commands so that the game can run without a screen, a sound
// device or real input. Most commands turn their arguments into one text line, kept in order in a
// single shared state that the tests read back. Key and mouse reads and presented frames move a
// virtual clock, and the scripted holds are answered from that clock. Image loads keep sizes and
// alpha for later size and collision queries. A test scripts its input before calling the game and
// resets the state between independent cases.
std::int32_t CurrentFont = 0;

namespace recorder {
namespace {

// The hold covers downAt up to but not including upAt: 0 to 450 is down at ticks 0 to 449.
struct Hold {
    int key;  // scan code, or -1 / -2 for mouse button 1 / 2
    long downAt;
    long upAt;
};

// A loaded sprite as the collision commands see it; frame width 0: no cells.
struct SpriteImage {
    int width = 0;
    int height = 0;
    int frameWidth = 0;
    int frameHeight = 0;
    std::vector<std::uint8_t> alpha;  // one byte per pixel, the bottom row first

    // The result points into this sprite's alpha bytes, so it must not outlive the sprite or a
    // reload of its slot.
    CollisionImage Image() const { return {alpha.data(), width, height, width, height}; }
};

// The display device's sprite key colour before any change (0x00BBGGRR).
constexpr std::int32_t kSpriteKeyColour = 0x8000ff;

// Everything a test can change through the recorder lives here, so assigning a fresh object resets
// it all. CurrentFont is outside and keeps its value.
struct State {
    std::vector<std::string> calls;
    std::vector<std::string> failedLoads;
    std::vector<Hold> holds;
    std::map<int, SpriteImage> sprites;
    long now = 0;
    // The latest release tick of any scripted hold; the clock may pass it by no more than
    // kIdleLimit.
    long lastEvent = 0;
    int frames = 0;
    int idles = 0;
    int pointerX = 0;
    int pointerY = 0;
    std::vector<std::pair<long, std::pair<int, int>>> pointerMoves;
    int musicActive = 0;
    // A slot without an entry counts as length 0, and a negative length makes playing fail.
    std::map<int, long> soundLengths;
    std::map<int, long> channelEnds;  // by channel id, the tick its sound ends
};

State& S() {
    // Built at first use, so it is ready whatever order the program's global objects are
    // initialised in.
    static State state;
    return state;
}

void Tick(long ticks) {
    S().now += ticks;
    // A game loop waiting for input that is not scripted would hang the test run; aborting with
    // the tick turns it into a visible failure.
    if (S().now > S().lastEvent + kIdleLimit) {
        std::fprintf(stderr, "recorder: the input script ran out at tick %ld (a wait that never ends)\n", S().now);
        std::abort();
    }
}

bool Held(int key) {
    // Several holds of one key may be scripted; the key is down while any of them covers the
    // current tick.
    for (const Hold& hold : S().holds) {
        if (hold.key == key && S().now >= hold.downAt && S().now < hold.upAt) return true;
    }
    return false;
}

template <typename... Args>
void Record(const char* name, const Args&... args) {
    // The stream's default of six significant digits hides small rounding errors, so a fade alpha
    // reached by repeated addition still reads as 0.95. Expected texts in the tests depend on this
    // format.
    std::ostringstream line;
    line << name;
    ((line << ' ' << args), ...);
    S().calls.push_back(line.str());
}

// Error code 0, then error 3 when the file is not there.
bool CheckLoad(const RtString& name) {
    ClearRuntimeError();
    if (DoesFileExist(name) == 1) return true;
    S().failedLoads.push_back(name.buf);
    SetRuntimeError(kErrorNoSuchFile);
    return false;
}

// Empties the slot, then keeps the PNG's size and alpha (key-colour pixels
// transparent, as the display device loads them).
void RememberImage(int sprite, const RtString& name, bool found, int frameWidth, int frameHeight) {
    // Erasing first means that a failed load leaves no picture behind: the slot then has size 0 by
    // 0 and collides with nothing.
    S().sprites.erase(sprite);
    RgbaImage image;
    if (!found || !image.ReadPng(name.buf, kSpriteKeyColour) || image.width <= 0) return;
    SpriteImage& kept = S().sprites[sprite];
    kept = {image.width, image.height, frameWidth, frameHeight, {}};
    // The cast comes before the multiplication so that the product is formed in size_t and not in
    // int.
    kept.alpha.resize(static_cast<std::size_t>(image.width) * image.height);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            // Rows are turned upside down: in an image 4 high, source row 0 lands in row 3. The
            // offset 3 picks the alpha byte of the four bytes of a pixel.
            kept.alpha[static_cast<std::size_t>(image.height - 1 - y) * image.width + x] =
                image.pixels[(static_cast<std::size_t>(y) * image.width + x) * 4 + 3];
        }
    }
}

const SpriteImage* FindSprite(int sprite) {
    const auto found = S().sprites.find(sprite);
    return found == S().sprites.end() ? nullptr : &found->second;
}

// The two frames placed at their corners share a pixel solid in both; the
// whole image is one frame of a sprite loaded without cells.
bool FramesCollide(int sprite1, int frame1, int x1, int y1, int sprite2, int frame2, int x2, int y2) {
    const SpriteImage* a = FindSprite(sprite1);
    const SpriteImage* b = FindSprite(sprite2);
    if (a == nullptr || b == nullptr) return false;
    const FrameBox box1 = AnimFrameBox(a->width, a->height, a->frameWidth, a->frameHeight, frame1);
    const FrameBox box2 = AnimFrameBox(b->width, b->height, b->frameWidth, b->frameHeight, frame2);
    const ScreenRect area = IntersectBoxes(x1, y1, box1.width, box1.height, x2, y2, box2.width, box2.height);
    // The overlap is in screen coordinates while the masks cover whole images, so each image is
    // placed back by its frame's offset: a frame at offset 32 drawn at x 100 puts the image at 68.
    return !area.IsEmpty() && MasksOverlap(area, a->Image(), x1 - box1.offsetX, y1 - box1.offsetY, b->Image(),
                                           x2 - box2.offsetX, y2 - box2.offsetY);
}

}  // namespace

// Also drops loaded sprites and scripted input and sets the clock back to 0, so holds must be
// scripted after it.
void Reset() { S() = State(); }
// Forgets the lines so far but keeps the clock, the sprites and the scripted input.
void ClearCalls() { S().calls.clear(); }

void HoldKey(int scanCode, long downAt, long upAt) {
    S().holds.push_back({scanCode, downAt, upAt});
    // Taking the maximum lets holds be added in any order.
    S().lastEvent = std::max(S().lastEvent, upAt);
}

void HoldButton(int button, int x, int y, long downAt, long upAt) {
    // Buttons become -1 and -2, which no key read can ask for, since scan codes are cut to 0 to
    // 255.
    HoldKey(-button, downAt, upAt);
    S().pointerMoves.push_back({downAt, {x, y}});
}

void SetPointer(int x, int y) {
    S().pointerX = x;
    S().pointerY = y;
}

void SetSoundLength(int slot, long ticks) { S().soundLengths[slot] = ticks; }

long Now() { return S().now; }
// A reference to the live list: it grows with later commands and is emptied by a reset.
const std::vector<std::string>& Calls() { return S().calls; }

std::vector<std::string> CallsStartingWith(const std::string& prefix) {
    std::vector<std::string> found;
    for (const std::string& call : S().calls) {
        if (call.compare(0, prefix.size(), prefix) == 0) found.push_back(call);
    }
    return found;
}

int PresentedFrames() { return S().frames; }
int Idles() { return S().idles; }
const std::vector<std::string>& FailedLoads() { return S().failedLoads; }

void SpriteSize(int sprite, int& width, int& height) {
    const SpriteImage* image = FindSprite(sprite);
    width = image == nullptr ? 0 : image->width;
    height = image == nullptr ? 0 : image->height;
}

}  // namespace recorder

using recorder::Record;

void PresentFrame() {
    Record("PresentFrame");
    ++recorder::S().frames;
    // Time passes for loops that only draw as well, so the idle limit also ends those.
    recorder::Tick(16);
}

// The virtual clock moves with the input reads; a wait's pause only counts.
void IdleWhileWaiting() { ++recorder::S().idles; }

void SetBlendMode(RtNumber mode) { Record("SetBlendMode", mode); }
void SetClearColour(std::uint32_t colour) { Record("SetClearColour", colour); }
void DrawSpriteAt(int sprite, int x, int y) { Record("DrawSpriteAt", sprite, x, y); }
void DrawSpriteRotated(int sprite, int x, int y, RtNumber angle) {
    Record("DrawSpriteRotated", sprite, x, y, angle);
}
void DrawSpriteStretched(int sprite, int x, int y, int width, int height) {
    Record("DrawSpriteStretched", sprite, x, y, width, height);
}
void DrawAnimFrame(int sprite, int frame, int x, int y) { Record("DrawAnimFrame", sprite, frame, x, y); }
void DrawAnimFrameRotatedZoomed(int sprite, int frame, int x, int y, RtNumber angle, RtNumber zoom) {
    Record("DrawAnimFrameRotatedZoomed", sprite, frame, x, y, angle, zoom);
}
void DrawLineSegment(int x1, int y1, int x2, int y2, int colour) { Record("DrawLineSegment", x1, y1, x2, y2, colour); }
void FillRectangle(int x, int y, int width, int height, int colour) {
    Record("FillRectangle", x, y, width, height, colour);
}
int GrabScreenToSprite(int sprite, int x, int y, int width, int height) {
    Record("GrabScreenToSprite", sprite, x, y, width, height);
    // Reports success but stores no picture, so the slot's size and collision data stay as they
    // were.
    return 1;
}
void SelectFont(int font) {
    // The selected font is limited to 0 to 31 while the line keeps the number asked for: font 40
    // is recorded as 40 and selected as 31.
    CurrentFont = std::clamp(font, 0, 31);
    Record("SelectFont", font);
}
// The quotes keep an empty text or outer blanks visible in the recorded line.
void PrintText(const RtString& text, RtNumber x, RtNumber y) { Record("PrintText", '"' + std::string(text.buf) + '"', x, y); }
void PrintNumber(RtNumber value, RtNumber x, RtNumber y) { Record("PrintNumber", RtString(value).buf, x, y); }

void LoadSpriteImage(const RtString& name, int sprite) {
    Record("LoadSpriteImage", name.buf, sprite);
    // CheckLoad runs before the image is remembered, and the command is already recorded by then,
    // so a failed load still shows among the calls.
    recorder::RememberImage(sprite, name, recorder::CheckLoad(name), 0, 0);
}
void LoadAnimSprite(const RtString& name, int sprite, int frameWidth, int frameHeight) {
    Record("LoadAnimSprite", name.buf, sprite, frameWidth, frameHeight);
    recorder::RememberImage(sprite, name, recorder::CheckLoad(name), frameWidth, frameHeight);
}
void QuerySpriteSize(int sprite, int& width, int& height) { recorder::SpriteSize(sprite, width, height); }
void QuerySpriteSize(RtNumber sprite, RtNumber& width, RtNumber& height) {
    int w = 0, h = 0;
    // The slot number's fraction is cut off before the lookup.
    recorder::SpriteSize(static_cast<int>(sprite), w, h);
    width = w;
    height = h;
}
// Not recorded: a test looks at what the game does with the answer.
int SpritesCollide(int sprite1, int x1, int y1, int sprite2, int x2, int y2) {
    return recorder::FramesCollide(sprite1, 0, x1, y1, sprite2, 0, x2, y2) ? 1 : 0;
}
int AnimFramesCollide(int sprite1, int frame1, int x1, int y1, int sprite2, int frame2, int x2, int y2) {
    return recorder::FramesCollide(sprite1, frame1, x1, y1, sprite2, frame2, x2, y2) ? 1 : 0;
}
void LoadFontImage(const RtString& name, int font) {
    Record("LoadFontImage", name.buf, font);
    // The font is selected before the file is checked, so a missing file still changes
    // CurrentFont.
    CurrentFont = std::clamp(font, 0, 31);
    recorder::CheckLoad(name);
}

void LoadSoundFile(const RtString& name, std::int32_t slot, std::int32_t channels) {
    Record("LoadSoundFile", name.buf, slot, channels);
}
std::int32_t PlaySoundSlot(std::int32_t slot, RtNumber pan, RtNumber volume) {
    Record("PlaySoundSlot", slot, pan, volume);
    const long length = recorder::S().soundLengths[slot];
    if (length < 0) return -1;
    // Each slot has one channel, numbered slot x 256, so slot 4 gives 1024. Playing it again
    // replaces the end tick; with length 0 the sound has already ended when it is next asked
    // about.
    recorder::S().channelEnds[slot * 256] = recorder::S().now + length;
    return slot * 256;
}
std::int32_t IsSoundChannelPlaying(std::int32_t channelId) {
    const auto found = recorder::S().channelEnds.find(channelId);
    return found != recorder::S().channelEnds.end() && recorder::S().now < found->second ? 1 : 0;
}
void StopAllSounds() { Record("StopAllSounds"); }

void PlayMusic(const RtString& name, int loop) {
    Record("PlayMusic", name.buf, loop);
    // Music counts as playing only when the file is found, so tests that rely on it need the asset
    // folders linked.
    recorder::S().musicActive = DoesFileExist(name);
}
RtNumber StopMusicPlayback() {
    Record("StopMusicPlayback");
    recorder::S().musicActive = 0;
    return 0;
}
void SetMusicVolume(RtNumber volume) { Record("SetMusicVolume", volume); }
int IsMusicActive() { return recorder::S().musicActive; }

RtInteger IsKeyDown(std::uint32_t scanCode) {
    // The clock moves before the answer, so the first read of a fresh state sees tick 1.
    recorder::Tick(1);
    return recorder::Held(static_cast<int>(scanCode & 0xFF)) ? 1 : 0;
}

void ReadMouseState(RtNumber& x, RtNumber& y, RtNumber& button1, RtNumber& button2) {
    recorder::Tick(1);
    for (const auto& move : recorder::S().pointerMoves) {
        // Every move already due is applied in the order it was added and the last one wins, so
        // clicks should be scripted in time order. A due move also overrides an earlier
        // SetPointer.
        if (recorder::S().now >= move.first) recorder::SetPointer(move.second.first, move.second.second);
    }
    x = recorder::S().pointerX;
    y = recorder::S().pointerY;
    button1 = recorder::Held(-1) ? 1 : 0;
    button2 = recorder::Held(-2) ? 1 : 0;
}

void ShowSystemPointer(RtNumber visible) { Record("ShowSystemPointer", visible); }
