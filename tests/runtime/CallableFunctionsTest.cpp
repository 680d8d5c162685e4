// Calls by name against this test program's own table: exact names, the first
// of two equal names, the terminator and the failure text.
#include <gtest/gtest.h>

#include <string>

#include "runtime/CallableFunctions.h"

namespace {

int g_calls[4];

RtNumber First() {
    ++g_calls[0];
    // CallByName still gives 1 for this function, which shows that it reports success and not the
    // function's own result.
    return 7;
}
RtNumber Second() {
    ++g_calls[1];
    return 0;
}
RtNumber Lower() {
    ++g_calls[2];
    return 0;
}
RtNumber Hook() {
    ++g_calls[3];
    return 0;
}

class CallableFunctions : public ::testing::Test {
protected:
    void SetUp() override {
        for (int& n : g_calls) n = 0;
    }
};

// On the host build the debug text goes to the standard output; the Windows
// program sends it only to an attached debugger.
std::string SentText(const char* name) {
#ifdef _WIN32
    (void)name;
    return "";
#else
    return std::string("CALLBYNAME \"") + name + "\" *** failed ***\n";
#endif
}

TEST_F(CallableFunctions, FindsExactNamesOnly) {
    EXPECT_EQ(FindCallableFunction(RtString("Twin")), &First);
    EXPECT_EQ(FindCallableFunction(RtString("lower")), &Lower);
    EXPECT_EQ(FindCallableFunction(RtString("Lower")), nullptr);
    EXPECT_EQ(FindCallableFunction(RtString("LOWER")), nullptr);
    EXPECT_EQ(FindCallableFunction(RtString("lowe")), nullptr);
    EXPECT_EQ(FindCallableFunction(RtString("lowerr")), nullptr);
    EXPECT_EQ(FindCallableFunction(RtString("")), nullptr);
    EXPECT_EQ(FindCallableFunction(RtString("Beyond")), nullptr) << "the table ends at the null function";
}

TEST_F(CallableFunctions, CallsTheFirstOfEqualNames) {
    EXPECT_EQ(CallByName(RtString("Twin")), 1);
    EXPECT_EQ(g_calls[0], 1);
    EXPECT_EQ(g_calls[1], 0);
}

// A failed lookup gives 0 and sends the failure text, except for kQuitFunctionName, which also
// gives 0 but sends nothing.
TEST_F(CallableFunctions, ReportsAMissingFunction) {
    const struct {
        const char* name;
        std::string sent;
    } cases[] = {
        {"Foo", SentText("Foo")},
        {"LOWER", SentText("LOWER")},
        {"", SentText("")},
        {kQuitFunctionName, ""},
        {"qvx_win32_msg", SentText("qvx_win32_msg")},
    };
    for (const auto& c : cases) {
        ::testing::internal::CaptureStdout();
        const RtNumber result = CallByName(RtString(c.name));
        EXPECT_EQ(::testing::internal::GetCapturedStdout(), c.sent) << c.name;
        EXPECT_EQ(result, 0) << c.name;
    }
    for (int n : g_calls) EXPECT_EQ(n, 0);
}

TEST_F(CallableFunctions, MessageHookIsFoundAndKept) {
    EXPECT_EQ(GetMessageHook(), &Hook);
    EXPECT_EQ(GetMessageHook(), &Hook);
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(CallByName(RtString(kMessageHookName)), 1);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(g_calls[3], 1);
}

}  // namespace

// A const object at namespace scope is otherwise local to its file; extern lets other files link
// to the table. Order matters: First must precede Second for "Twin", and "Beyond" must follow the
// null entry to show that the search stops there.
extern const RtCallableFunction ProgramFunctionTable[] = {
    {First, "Twin"},
    {Second, "Twin"},
    {Lower, "lower"},
    {Hook, kMessageHookName},
    {nullptr, nullptr},
    {Second, "Beyond"},
};
