// The main window's procedure on the system keys, in a window of the test's own.
#include <gtest/gtest.h>
#include <windows.h>

#include "win32/MainWindowProc.h"

namespace {

// WM_SYSKEYDOWN's lparam for F4 with Alt held: scan code 0x3E, one repeat.
constexpr LPARAM kAltF4 = 0x203E0001;

class MainWindowProcTest : public ::testing::Test {
protected:
    void SetUp() override {
        window = CreateWindowExA(0, "STATIC", "keys", WS_OVERLAPPEDWINDOW, 0, 0, 64, 64, nullptr, nullptr,
                                 GetModuleHandleA(nullptr), nullptr);
        ASSERT_NE(window, nullptr);
    }
    void TearDown() override { DestroyWindow(window); }

    // Whether a close command was posted to the window (taken from the queue).
    bool CloseRequested() {
        MSG message;
        bool close = false;
        while (PeekMessageA(&message, window, WM_SYSCOMMAND, WM_SYSCOMMAND, PM_REMOVE)) {
            close = close || (message.wParam & 0xFFF0) == SC_CLOSE;
        }
        return close;
    }

    HWND window = nullptr;
};

// The system's default procedure asks the window to close on Alt+F4.
TEST_F(MainWindowProcTest, TheDefaultProcedureClosesOnAltF4) {
    DefWindowProcA(window, WM_SYSKEYDOWN, VK_F4, kAltF4);
    EXPECT_TRUE(CloseRequested());
}

// The main window's procedure leaves Alt+F4 to the frame end.
TEST_F(MainWindowProcTest, AltF4AsksForNoClose) {
    EXPECT_EQ(MainWindowProc(window, WM_SYSKEYDOWN, VK_F4, kAltF4), 0);
    EXPECT_FALSE(CloseRequested());
}

}  // namespace
