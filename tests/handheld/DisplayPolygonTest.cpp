// Polygons and turned or stretched anim frames drawn by the command layer
// through SoftGl into the software screen, against Mesa drawing the same
// shapes with OpenGL's own transforms.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "DeviceFixture.h"
#include "ImageTestSupport.h"
#include "MesaReference.h"
#include "Rgb565Difference.h"
#include "SpritePictures.h"
#include "gfx2d/DrawCommands.h"
#include "gfx2d/SpriteCommands.h"
#include "handheld/Rgb565.h"

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 240;
constexpr int kSpriteSide = 64;

// The sprite's picture: colours by position, a transparent diagonal band.
qvxtest::Rgba SpriteColour(int x, int y) {
    const bool hole = (x + y) % 16 < 3;
    return {static_cast<std::uint8_t>(x * 4), static_cast<std::uint8_t>(y * 4), 200,
            static_cast<std::uint8_t>(hole ? 0 : 255)};
}

class MesaAgainstDevice : public qvxtest::OpenDevice {
protected:
    std::unique_ptr<MesaScreen> mesa;

    void SetUp() override {
        OpenDevice::SetUp();
        qvxtest::MakeSprite(device->images[4], kSpriteSide, kSpriteSide, SpriteColour);
        device->sprites[4].SetSides(kSpriteSide, kSpriteSide, kSpriteSide, kSpriteSide);
        mesa = std::make_unique<MesaScreen>();
        ASSERT_TRUE(mesa->ready());
        UploadSprite();
    }
    void TearDown() override {
        mesa.reset();
        OpenDevice::TearDown();
    }

    // The picture as a Mesa texture, its top row first: t counts downward.
    // Transparent texels fail the alpha test.
    static void UploadSprite() {
        std::vector<unsigned char> rgba;
        for (int y = 0; y < kSpriteSide; ++y) {
            for (int x = 0; x < kSpriteSide; ++x) {
                const qvxtest::Rgba c = SpriteColour(x, y);
                rgba.insert(rgba.end(), {c.r, c.g, c.b, c.a});
            }
        }
        GLuint name = 0;
        glGenTextures(1, &name);
        glBindTexture(GL_TEXTURE_2D, name);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kSpriteSide, kSpriteSide, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     rgba.data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
        glEnable(GL_TEXTURE_2D);
        glEnable(GL_ALPHA_TEST);
        glAlphaFunc(GL_GREATER, 0.5f);
    }

    // Both pictures agree but for a few edge pixels: a pixel agrees when Mesa
    // shows its colour there or next to it, as the two renderers may sample a
    // texel boundary one pixel apart. Both go to the scratch folder as PAM
    // files when they do not agree.
    void ExpectPicturesAgree(const std::string& name, int leastDrawn) {
        int drawn = 0, differing = 0;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                const std::uint16_t ours = Pixel(x, y);
                if (ours == 0 && mesa->Pixel(x, y) == 0) continue;
                ++drawn;
                bool near = false;
                for (int dy = -1; dy <= 1 && !near; ++dy) {
                    for (int dx = -1; dx <= 1 && !near; ++dx)
                        near = ChannelDifference(ours, mesa->Pixel(x + dx, y + dy)) <= 1;
                }
                differing += near ? 0 : 1;
            }
        }
        EXPECT_GT(drawn, leastDrawn) << name;
        EXPECT_LT(differing, drawn / 25) << name << ": " << differing << " of " << drawn;
        if (HasFailure()) {
            WritePam(name + "-handheld.pam", [](int x, int y) { return Pixel(x, y); });
            WritePam(name + "-mesa.pam", [this](int x, int y) { return mesa->Pixel(x, y); });
        }
    }

    static void WritePam(const std::string& name, const std::function<std::uint16_t(int, int)>& pixel) {
        qvxtest::Picture picture{kWidth, kHeight, std::vector<std::uint8_t>(kWidth * kHeight * 4)};
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                const std::uint16_t p = pixel(x, y);
                std::uint8_t* out = picture.At(x, y);
                out[0] = static_cast<std::uint8_t>((p >> 11) << 3);
                out[1] = static_cast<std::uint8_t>((p >> 3) & 0xFC);
                out[2] = static_cast<std::uint8_t>(p << 3);
                out[3] = 255;
            }
        }
        qvxtest::WriteNetpbm(name, picture, true);
    }
};

struct Corner {
    float x, y, u, v;  // u and v in texels of the picture from its top-left corner
    std::uint32_t colour;
};

void MesaVertex(const Corner& c) {
    glColor3ub(c.colour & 0xFF, (c.colour >> 8) & 0xFF, (c.colour >> 16) & 0xFF);
    glTexCoord2f(c.u / kSpriteSide, c.v / kSpriteSide);
    glVertex2f(c.x + 0.5f, c.y + 0.5f);
}

TEST_F(MesaAgainstDevice, TexturedAndColouredFan) {
    const Corner fan[] = {{160, 40, 32, 0, 0xFFFFFF},
                          {60, 120, 0, 40, 0x00FFFF},
                          {150, 220, 20, 64, 0xFF00FF},
                          {280, 130, 64, 30, 0xFFFF00}};
    BeginPolygon(4, 0);
    for (const Corner& c : fan) AddPolygonVertex(c.x, c.y, c.u, c.v, static_cast<int>(c.colour));
    FlushPolygon();
    glBegin(GL_TRIANGLE_FAN);
    for (const Corner& c : fan) MesaVertex(c);
    glEnd();
    glFinish();
    ExpectPicturesAgree("fan", 10000);
}

// Two strips joined by the break: the joining triangles have no area, so
// Mesa's two separate strips are the picture.
TEST_F(MesaAgainstDevice, StripsJoinedByABreak) {
    const Corner first[] = {{20, 20, 0, 0, 0xFFFFFF},
                            {20, 100, 0, 64, 0xFFFFFF},
                            {100, 20, 64, 0, 0xFFFFFF},
                            {100, 100, 64, 64, 0xFFFFFF}};
    const Corner second[] = {{150, 120, 0, 0, 0xFFFFFF},
                             {150, 220, 0, 64, 0xFFFFFF},
                             {300, 120, 64, 0, 0xFFFFFF},
                             {300, 220, 64, 64, 0xFFFFFF}};
    BeginPolygon(4, 2);
    NewPolygonStrip();  // nothing to repeat yet
    for (const Corner& c : first) AddPolygonVertex(c.x, c.y, c.u, c.v, static_cast<int>(c.colour));
    NewPolygonStrip();
    NewPolygonStrip();
    for (const Corner& c : second) AddPolygonVertex(c.x, c.y, c.u, c.v, static_cast<int>(c.colour));
    FlushPolygon();
    for (const auto* strip : {first, second}) {
        glBegin(GL_TRIANGLE_STRIP);
        for (int i = 0; i < 4; ++i) MesaVertex(strip[i]);
        glEnd();
    }
    glFinish();
    ExpectPicturesAgree("strips", 10000);
    // A second flush draws the same batch again; mode 3 draws nothing.
    FlushPolygon();
    ExpectPicturesAgree("strips-twice", 10000);
    TheScreen.Clear();
    BeginPolygon(4, 3);
    for (const Corner& c : first) AddPolygonVertex(c.x, c.y, c.u, c.v, static_cast<int>(c.colour));
    FlushPolygon();
    EXPECT_EQ(LitPixels(), 0);
}

// Frame 3 of a 2 x 2 grid of 32 x 32 frames, turned by 30 degrees and zoomed
// twice about its centre: Mesa places the same quad with its own rotation.
TEST_F(MesaAgainstDevice, TurnedAndZoomedFrame) {
    SetAnimFrameSize(4, 32, 32);
    DrawAnimFrameRotatedZoomed(4, 3, 100, 80, 30, 2);
    glTranslatef(100 + 16 + 0.5f, 80 + 16 + 0.5f, 0);
    glRotatef(-30, 0, 0, 1);  // counter-clockwise on a screen whose y grows downward
    glScalef(2, 2, 1);
    glBegin(GL_TRIANGLE_FAN);
    glColor3ub(255, 255, 255);
    const float cell[4][4] = {{-16, -16, 32, 32}, {-16, 16, 32, 64}, {16, 16, 64, 64}, {16, -16, 64, 32}};
    for (const auto& c : cell) {
        glTexCoord2f(c[2] / kSpriteSide, c[3] / kSpriteSide);
        glVertex2f(c[0], c[1]);
    }
    glEnd();
    glFinish();
    ExpectPicturesAgree("turned-frame", 2000);
}

TEST_F(MesaAgainstDevice, StretchedFrame) {
    SetAnimFrameSize(4, 32, 32);
    DrawAnimFrameStretched(4, 1, 40, 30, 200, 150);
    glBegin(GL_TRIANGLE_FAN);
    glColor3ub(255, 255, 255);
    const float quad[4][4] = {{40, 30, 32, 0}, {40, 180, 32, 32}, {240, 180, 64, 32}, {240, 30, 64, 0}};
    for (const auto& c : quad) {
        glTexCoord2f(c[2] / kSpriteSide, c[3] / kSpriteSide);
        glVertex2f(c[0] + 0.5f, c[1] + 0.5f);
    }
    glEnd();
    glFinish();
    ExpectPicturesAgree("stretched-frame", 10000);
}

TEST_F(MesaAgainstDevice, ThreeDimensionalTextAndBillboardsDrawNothing) {
    device->PrintText3D(0, "text", 10, 10, 0, 1);
    device->DrawSpriteBillboard(4, 10, 10, 0, 1);
    EXPECT_EQ(LitPixels(), 0);
}

}  // namespace
