// A test fixture with the handheld display device made and its display
// opened at 320 x 240 on the console stand-in, as the engine start-up does;
// the back buffer black. The device is deleted again afterwards.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "consolesim/ConsoleSim.h"
#include "gfx2d/EngineObjects.h"
#include "gfx2d/OpenGLCorvane.h"
#include "gfx2d/ScreenCommands.h"
#include "handheld/SoftScreen.h"
#include "scene3d/Corvane3D.h"

namespace qvxtest {

class OpenDevice : public ::testing::Test {
protected:
    void SetUp() override {
        SimFailDeviceStep(SimDeviceStep::None);
        device = std::make_unique<OpenGLCorvane>();
        scene = std::make_unique<Corvane3D>(device.get());
        EngineDisplay = device.get();
        EngineScene = scene.get();
        ::testing::internal::CaptureStdout();
        opened = device->OpenDisplay(nullptr, 320, 240, 16, 60, 0, 1);
        openOutput = ::testing::internal::GetCapturedStdout();
        ASSERT_EQ(opened, 1);
        TheScreen.Clear();
    }
    void TearDown() override {
        SetBlendMode(0);
        EngineScene = nullptr;
        scene.reset();
        device.reset();
        EngineDisplay = nullptr;
        TheScreen.clearColour = 0;
        TheScreen.Close();
    }
    static std::uint16_t& Pixel(std::int32_t x, std::int32_t y) { return TheScreen.backBuffer[y * 320 + x]; }
    // The number of back-buffer pixels that are not black.
    static int LitPixels() {
        int lit = 0;
        for (int i = 0; i < 320 * 240; ++i) lit += TheScreen.backBuffer[i] != 0;
        return lit;
    }

    std::unique_ptr<OpenGLCorvane> device;
    std::unique_ptr<Corvane3D> scene;
    int opened = 0;
    std::string openOutput;
};

}  // namespace qvxtest
