// The handheld movie commands only say that movies are not played.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "gfx2d/MusicCommands.h"

namespace {

// Each movie command runs with standard output captured, and both the printed notice and the
// returned number are compared.
const std::string kNotice = "PLAYMOVIE + LOOPMOVIE only on Win32 so far...\n";

TEST(MovieCommands, WriteTheNoticeAndReturnAtOnce) {
    struct Case {
        const char* command;
        std::function<int()> call;
        int result;
    };
    const RtString name("Intro.avi");
    // PlayMovie and LoopMovie return the number of characters written, 46 here, while
    // PlayMovieFile prints the same text but returns 0.
    const int written = static_cast<int>(kNotice.size());
    for (const Case& c : {Case{"PlayMovie", [&] { return PlayMovie(name); }, written},
                          Case{"LoopMovie", [&] { return LoopMovie(name); }, written},
                          Case{"PlayMovieFile", [&] { return PlayMovieFile(name, 1); }, 0}}) {
        ::testing::internal::CaptureStdout();
        // The capture must already be running here.
        const int result = c.call();
        EXPECT_EQ(::testing::internal::GetCapturedStdout(), kNotice) << c.command;
        EXPECT_EQ(result, c.result) << c.command;
    }
}

}  // namespace
