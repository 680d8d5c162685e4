// Tests of the outside-library binding against the project's own test library.
#include "runtime/LibraryBinding.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <string>

#include "support/Scratch.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

namespace fs = std::filesystem;

using AddFunction = int (*)(int, int);

// A function pointer that holds something, so that clearing it shows.
void Placeholder() {}

std::string UpperCased(std::string text) {
    // The cast to unsigned char is needed because toupper is undefined for negative values other
    // than EOF, which a plain char above 127 may be.
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// Gives the form in which the binding is expected to leave the caller's library name.
std::string LowerCased(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Every test starts and ends with no library loaded.
class LibraryBindingTest : public ::testing::Test {
protected:
    // The lists of handles and names are global, so a library left by one test would upset the
    // exact counts that the next one checks.
    void SetUp() override { ReleaseOutsideLibraries(); }
    void TearDown() override { ReleaseOutsideLibraries(); }

    // Binds and returns the pointer; the library name comes back in name.
    RtOutsideFunction Bind(RtString& name, const char* function) {
        RtOutsideFunction bound = Placeholder;
        // The binding rewrites name in place, which is why Bind takes it by reference and the
        // tests read it afterwards.
        BindLibraryFunction(name, RtString(function), &bound);
        return bound;
    }
};

#ifndef _WIN32

// The handhelds never load a library, not even one that exists.
TEST_F(LibraryBindingTest, NeverLoadsALibraryAndSaysSo) {
    const std::string path = QVX_OUTSIDE_LIBRARY_PATH;
    // Capitals go in so that the lower case in the message and in name can only come from the
    // binding.
    RtString name(UpperCased(path).c_str());
    ::testing::internal::CaptureStdout();
    const RtOutsideFunction bound = Bind(name, "QvxOutsideAdd");
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "DECLARE module not found: " + LowerCased(path) + "\n");
    EXPECT_EQ(bound, nullptr);
    EXPECT_EQ(std::string(name.buf), LowerCased(path));
    EXPECT_EQ(OutsideLibraryHandles.count, 0);
    EXPECT_EQ(OutsideLibraryNames.count, 0);
}

// A failed binding is not remembered, so the second call reports again. It receives the name
// already lowered by the first call, and the two messages are identical.
TEST_F(LibraryBindingTest, SaysSoOnEveryBinding) {
    RtString name("Some.Library");
    ::testing::internal::CaptureStdout();
    Bind(name, "f");
    Bind(name, "g");
    EXPECT_EQ(::testing::internal::GetCapturedStdout(),
              "DECLARE module not found: some.library\nDECLARE module not found: some.library\n");
}

#else

// The path of the test library as written, in capitals; the file system of
// Windows ignores the case.
std::string LibraryPath() { return fs::path(QVX_OUTSIDE_LIBRARY_PATH).make_preferred().string(); }

TEST_F(LibraryBindingTest, BindsAFunctionByTheLibrarysNameInCapitals) {
    RtString name(UpperCased(LibraryPath()).c_str());
    const RtOutsideFunction bound = Bind(name, "QvxOutsideAdd");
    // An assertion that stops the test, since the next line calls through the pointer.
    ASSERT_NE(bound, nullptr);
    EXPECT_EQ(reinterpret_cast<AddFunction>(bound)(2, 40), 42);
    EXPECT_EQ(std::string(name.buf), LowerCased(LibraryPath()));
    ASSERT_EQ(OutsideLibraryHandles.count, 1);
    ASSERT_EQ(OutsideLibraryNames.count, 1);
    EXPECT_STREQ(OutsideLibraryNames[0].buf, name.buf);
    // GetModuleHandleA finds a module that is already loaded and adds no reference, so it confirms
    // the handle without keeping the library alive.
    EXPECT_EQ(OutsideLibraryHandles[0], GetModuleHandleA(LibraryPath().c_str()));
}

// The three names differ only in case and must share one entry. The failed lookup in the middle
// must neither drop the library nor add a second entry for it.
TEST_F(LibraryBindingTest, LoadsALibraryOnceForAllItsFunctions) {
    RtString first(LibraryPath().c_str());
    RtString second(UpperCased(LibraryPath()).c_str());
    RtString third(LibraryPath().c_str());
    EXPECT_NE(Bind(first, "QvxOutsideAdd"), nullptr);
    EXPECT_EQ(Bind(second, "QvxNoSuchFunction"), nullptr);
    EXPECT_NE(Bind(third, "QvxOutsideAdd"), nullptr);
    EXPECT_EQ(OutsideLibraryHandles.count, 1);
    EXPECT_EQ(OutsideLibraryNames.count, 1);
}

TEST_F(LibraryBindingTest, AMissingFunctionKeepsTheLibraryLoaded) {
    RtString name(LibraryPath().c_str());
    // Windows looks up exported names with their case, so this spelling finds no function although
    // the library itself loads.
    EXPECT_EQ(Bind(name, "qvxoutsideadd"), nullptr);
    ASSERT_EQ(OutsideLibraryHandles.count, 1);
    EXPECT_NE(GetModuleHandleA(LibraryPath().c_str()), nullptr);
}

TEST_F(LibraryBindingTest, AMissingLibraryIsTriedAgainLater) {
    const fs::path late = qvxtest::ScratchDirectory() / "late library.dll";
    RtString name(late.string().c_str());
    // The file does not exist yet. The failure must leave no entry behind, or the later attempt
    // could be answered from the lists instead of the disk.
    EXPECT_EQ(Bind(name, "QvxOutsideAdd"), nullptr);
    EXPECT_EQ(OutsideLibraryHandles.count, 0);
    EXPECT_EQ(OutsideLibraryNames.count, 0);
    fs::copy_file(QVX_OUTSIDE_LIBRARY_PATH, late);
    // The same name works now, although the first attempt lowered it, because the Windows file
    // system ignores case.
    const RtOutsideFunction bound = Bind(name, "QvxOutsideAdd");
    ASSERT_NE(bound, nullptr);
    EXPECT_EQ(reinterpret_cast<AddFunction>(bound)(-1, 1), 0);
    EXPECT_EQ(OutsideLibraryHandles.count, 1);
}

TEST_F(LibraryBindingTest, ReleaseUnloadsEveryLibraryAndEmptiesTheLists) {
    const fs::path copy = qvxtest::ScratchDirectory() / "second.dll";
    // A copy under another path counts as a separate module, which gives the release two libraries
    // to unload.
    fs::copy_file(QVX_OUTSIDE_LIBRARY_PATH, copy);
    RtString first(LibraryPath().c_str());
    RtString second(copy.string().c_str());
    Bind(first, "QvxOutsideAdd");
    Bind(second, "QvxOutsideAdd");
    ASSERT_EQ(OutsideLibraryHandles.count, 2);
    ReleaseOutsideLibraries();
    EXPECT_EQ(OutsideLibraryHandles.count, 0);
    // Null data shows that the list gave up its storage and did not merely reset its count.
    EXPECT_EQ(OutsideLibraryHandles.data, nullptr);
    EXPECT_EQ(OutsideLibraryNames.count, 0);
    EXPECT_EQ(OutsideLibraryNames.data, nullptr);
    // A module disappears only when its last reference is freed, so a null handle also shows that
    // the binding left no extra reference behind.
    EXPECT_EQ(GetModuleHandleA(LibraryPath().c_str()), nullptr);
    EXPECT_EQ(GetModuleHandleA(copy.string().c_str()), nullptr);
}

#endif

}  // namespace
