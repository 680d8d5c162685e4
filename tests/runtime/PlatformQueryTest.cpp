// Tests of the platform query, the language codes and the environment commands.
#include "runtime/PlatformQuery.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "runtime/ConsoleCommands.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace {

// Works on an RtString of its own, because QueryPlatformValue rewrites the key it is given. Tests
// that check that rewriting call the function directly instead.
std::string Query(const char* key) {
    RtString text(key);
    const RtString answer = QueryPlatformValue(text);
    return std::string(answer.buf, answer.length);
}

// The key is an in-out argument: after the call the caller's text holds the upper-case form,
// whatever case it had before. A caller that still needs the original spelling has to keep a copy.
TEST(PlatformQueryTest, UpperCasesTheKeyInPlace) {
    RtString key("compiled");
    const RtString answer = QueryPlatformValue(key);
    EXPECT_STREQ(key.buf, "COMPILED");
    EXPECT_STREQ(answer.buf, "Jan 02 2003-04:05:06");
    RtString mixed("HostId");
    EXPECT_STREQ(QueryPlatformValue(mixed).buf, "0a1b2c3d");
    EXPECT_STREQ(mixed.buf, "HOSTID");
}

TEST(PlatformQueryTest, AnswersTheBuildIdentityOfTheGameUnit) {
    EXPECT_EQ(Query("COMPILED"), "Jan 02 2003-04:05:06");
    EXPECT_EQ(Query("HOSTID"), "0a1b2c3d");
}

// Keys match as a whole. A blank before or after, a missing last letter or one character more
// makes a different key, so HOST and COMPILED2 get the same answer as a key that resembles
// nothing.
TEST(PlatformQueryTest, UnknownKeysAnswerNoData) {
    for (const char* key : {"NOSUCHKEY", "BATTERY ", " TIME", "TIMES", "GLEX", "HOST", "COMPILED2", "x"}) {
        EXPECT_EQ(Query(key), "NO_DATA") << key;
    }
}

// The second check compares addresses: upper-casing an empty text must neither write to the shared
// empty buffer nor swap it for an allocated one. The answer is left unchecked because it depends
// on the platform; on Windows the empty key gives WIN32.
TEST(PlatformQueryTest, LeavesTheEmptyKeyEmpty) {
    RtString key;
    QueryPlatformValue(key);
    EXPECT_EQ(key.length, 0u);
    EXPECT_EQ(key.buf, SharedEmptyText);
}

// The prefix alone decides that the answer is 0 or 1 and not NO_DATA, even with no name after it.
// The prefix is accepted in lower case too, and no OpenGL context is current during this test.
TEST(PlatformQueryTest, UnknownEntryPointsAnswerZero) {
    for (const char* key : {"GLEXT:", "GLEXT:glQvxNoSuchFunction", "glext:glQvxNoSuchFunction"}) {
        EXPECT_EQ(Query(key), "0") << key;
    }
}

// year-month-day hour:minute:second, as the C library's own strftime writes it.
std::string Strftime(const std::tm& time) {
    char text[64];
    // A four-digit year gives 19 characters and the terminator, well within the 64 bytes.
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &time);
    return text;
}

// The table has one-digit and two-digit values for the fields after the year, so a missing zero
// and a surplus one both show.
TEST(FormatDateTimeTest, PadsEveryFieldAfterTheYear) {
    struct Case {
        int year, month, day, hour, minute, second;
        const char* expected;
    };
    const Case cases[] = {
        {2010, 3, 3, 7, 5, 9, "2010-03-03 07:05:09"},
        {2010, 3, 31, 9, 5, 5, "2010-03-31 09:05:05"},
        {1999, 12, 31, 23, 59, 59, "1999-12-31 23:59:59"},
        {2024, 1, 1, 0, 0, 0, "2024-01-01 00:00:00"},
        {2038, 10, 10, 10, 10, 10, "2038-10-10 10:10:10"},
    };
    for (const Case& c : cases) {
        std::tm time = {};
        // std::tm counts years from 1900 and months from 0, so March 2010 is stored as 110 and 2.
        // The weekday and the day of the year stay 0, as the compared texts do not show them.
        time.tm_year = c.year - 1900;
        time.tm_mon = c.month - 1;
        time.tm_mday = c.day;
        time.tm_hour = c.hour;
        time.tm_min = c.minute;
        time.tm_sec = c.second;
        EXPECT_STREQ(FormatDateTime(time).buf, c.expected);
        // Checks the table itself against the C library, so a mistyped expectation is not blamed
        // on FormatDateTime.
        EXPECT_EQ(Strftime(time), c.expected);
    }
}

#ifndef _WIN32

// The local time as Python's time module formats it, in a process of its own.
std::string PythonLocalTime() {
    // popen goes through the shell, so it succeeds even where python3 is not installed; the
    // failure then shows as a pipe without output.
    FILE* python = popen("python3 -c 'import time; print(time.strftime(\"%Y-%m-%d %H:%M:%S\"))'", "r");
    if (python == nullptr) return "";
    char line[64] = {};
    // With no output the result is the empty text, which the caller's size check turns into a
    // readable failure.
    if (std::fgets(line, sizeof line, python) == nullptr) line[0] = '\0';
    pclose(python);
    // Without a line feed strcspn returns the full length, and the assignment just rewrites the
    // terminator.
    line[std::strcspn(line, "\n")] = '\0';
    return line;
}

TEST(PlatformQueryTest, TimeAgreesWithPython) {
    // Fixed-width texts: a later time sorts after an earlier one.
    const std::string before = Query("TIME");
    // Python's time is taken between two queries, so the comparison holds even when the second
    // changes midway. Demanding equality would fail now and then. A local clock set back between
    // the readings would break the order.
    const std::string python = PythonLocalTime();
    const std::string after = Query("TIME");
    // Stops here on a wrong size, since an ordering against an empty or foreign text would say
    // nothing about the query.
    ASSERT_EQ(python.size(), 19u) << "python3 gave '" << python << "'";
    EXPECT_EQ(before.size(), 19u);
    EXPECT_LE(before, python);
    EXPECT_LE(python, after);
}

#else

// Builds the same 19-character layout directly from the system call, so its result can be compared
// as text with the answer of the query.
std::string SystemLocalTime() {
    SYSTEMTIME now;
    GetLocalTime(&now);
    char text[64];
    std::snprintf(text, sizeof text, "%d-%02d-%02d %02d:%02d:%02d", now.wYear, now.wMonth, now.wDay, now.wHour,
                  now.wMinute, now.wSecond);
    return text;
}

// The query is enclosed by two readings of the system clock, which allows for a second that
// changes in between. The lower-case key also checks that TIME is found in either case.
TEST(PlatformQueryTest, TimeAgreesWithTheSystemClock) {
    const std::string before = SystemLocalTime();
    const std::string query = Query("time");
    const std::string after = SystemLocalTime();
    EXPECT_EQ(query.size(), 19u);
    EXPECT_LE(before, query);
    EXPECT_LE(query, after);
}

#endif

// A Windows language identifier is sublanguage * 1024 + primary language. German is primary
// language 7: 1031 = 1 * 1024 + 7 and 5127 = 5 * 1024 + 7 give de, while 6151 = 6 * 1024 + 7 lies
// past the last known sublanguage and falls back to us. The Spanish and Arabic rows test the same
// kind of limit at 20 and 16. For Chinese the sublanguage also selects between ch and zh.
TEST(LocaleCodeTest, MapsLanguageIdentifiers) {
    struct Case {
        std::uint32_t id;
        const char* expected;
    };
    const Case cases[] = {
        {1032, "gr"},  {1033, "uk"},  {2057, "us"},  {1041, "jp"},  {0, "us"},     {65535, "us"},
        {1058, "uk"},  {3081, "us"},  {13321, "us"}, {1031, "de"},  {5127, "de"},  {6151, "us"},
        {1025, "ar"},  {16385, "ar"}, {17409, "us"}, {1034, "es"},  {20490, "es"}, {21514, "us"},
        {1036, "fr"},  {6156, "fr"},  {7180, "us"},  {2052, "ch"},  {3076, "zh"},  {5124, "zh"},
        {6148, "us"},  {1043, "nl"},  {2067, "nl"},  {1045, "pl"},  {1059, "be"},  {1093, "be"},
        {2074, "sr"},  {3098, "sr"},  {1050, "hr"},  {1027, "ca"},  {1029, "cs"},  {1049, "ru"},
        {1114, "sy"},  {1125, "di"},  {2115, "uz"},  {1044, "no"},  {1040, "it"},  {3088, "us"},
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(LocaleCodeForLanguageId(c.id).buf, c.expected) << c.id;
    }
}

// A longer text such as fr_CA is cut to its first two letters, which is why c.UTF-8 gives "c.".
// Some pairs are then exchanged, such as ja for jp and du for nl. The English names are compared
// as a whole: English-UK gives uk, but one more letter in english-ukx gives us. Empty and
// one-letter texts fall back to us.
TEST(LocaleCodeTest, NormalizesLanguageTexts) {
    struct Case {
        const char* language;
        const char* expected;
    };
    const Case cases[] = {
        {"us", "us"},          {"C", "us"},     {"de_DE.UTF-8", "de"}, {"en_GB", "us"}, {"English-UK", "uk"},
        {"eng", "uk"},         {"el_GR", "gr"}, {"ja_JP", "jp"},       {"POSIX", "pl"}, {"x", "us"},
        {"", "us"},            {"du", "nl"},    {"am", "us"},          {"EN", "us"},    {"c.UTF-8", "c."},
        {"english-ukx", "us"}, {"UK", "uk"},    {"fr_CA", "fr"},
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(NormalizeLocaleCode(RtString(c.language)).buf, c.expected) << c.language;
    }
}

// An unset variable cannot be told from one set to nothing by this result, as the text is empty
// and no error is raised.
TEST(EnvironmentTest, AnUnsetNameGivesTheEmptyText) {
    const RtString value = GetEnvironmentValue(RtString("QVX_SURELY_UNSET_VARIABLE"));
    EXPECT_EQ(value.length, 0u);
}

// The name argument is in-out and comes back as the whole name=value setting, while the value
// stays as it was. A caller that wants the bare name again has to build it anew.
TEST(EnvironmentTest, PutExtendsTheNameInPlaceAndSetsTheVariable) {
    RtString name("QVX_TEST_PUT");
    RtString value("first value");
    PutEnvironmentValue(name, value);
    EXPECT_STREQ(name.buf, "QVX_TEST_PUT=first value");
    EXPECT_STREQ(value.buf, "first value");
    EXPECT_STREQ(GetEnvironmentValue(RtString("QVX_TEST_PUT")).buf, "first value");
    // Reading through getenv shows that the setting reached the process environment itself. The
    // null check comes first so that a missing variable stops the test here.
    ASSERT_NE(std::getenv("QVX_TEST_PUT"), nullptr);
    EXPECT_STREQ(std::getenv("QVX_TEST_PUT"), "first value");
}

TEST(EnvironmentTest, TheEnvironmentKeepsItsOwnCopy) {
    {
        RtString name("QVX_TEST_COPY");
        RtString value("kept");
        PutEnvironmentValue(name, value);
        // putenv on POSIX systems keeps the pointer it is given. If the environment pointed into
        // the caller's text, the variable would be spoiled by this overwriting, by the assignment
        // after it or by the release of the buffer at the end of the block.
        std::memset(name.buf, 'z', name.length);
        name = "QVX_TEST_COPY=changed";
    }
    // Fresh allocations may reuse the freed buffers.
    std::vector<RtString> filler(32, RtString("QVX_TEST_COPY=reused buffer text"));
    EXPECT_STREQ(GetEnvironmentValue(RtString("QVX_TEST_COPY")).buf, "kept");
}

// Name and value are the same object here, so the value changes while the name grows. If the
// equals sign were appended first and the value read afterwards, the result would be
// QVX_TEST_SELF=QVX_TEST_SELF= with a second sign at the end.
TEST(EnvironmentTest, ANameMayBeItsOwnValue) {
    RtString text("QVX_TEST_SELF");
    PutEnvironmentValue(text, text);
    EXPECT_STREQ(text.buf, "QVX_TEST_SELF=QVX_TEST_SELF");
    EXPECT_STREQ(GetEnvironmentValue(RtString("QVX_TEST_SELF")).buf, "QVX_TEST_SELF");
}

TEST(EnvironmentTest, AnotherSettingReplacesTheValue) {
    RtString name("QVX_TEST_TWICE");
    PutEnvironmentValue(name, RtString("one"));
    // A new name is needed, because the first call turned the old one into QVX_TEST_TWICE=one.
    RtString again("QVX_TEST_TWICE");
    PutEnvironmentValue(again, RtString("two"));
    EXPECT_STREQ(GetEnvironmentValue(RtString("QVX_TEST_TWICE")).buf, "two");
}

// Each line of the full listing is name=value of a variable that getenv knows.
std::vector<std::string> SplitLines(const RtString& text) {
    std::vector<std::string> lines;
    std::string current;
    // Runs by length, and a line is stored when its line feed is met. Characters after the last
    // line feed stay in current and are reported below; they do not become a line.
    for (std::uint32_t i = 0; i < text.length; ++i) {
        if (text.buf[i] == '\n') {
            lines.push_back(current);
            current.clear();
        } else {
            current += text.buf[i];
        }
    }
    EXPECT_TRUE(current.empty()) << "the listing does not end with a line feed";
    return lines;
}

// Setting one known variable first makes sure the listing has a line whose exact text can be
// counted.
TEST(EnvironmentTest, TheEmptyNameListsEveryVariable) {
    RtString name("QVX_TEST_LISTED");
    PutEnvironmentValue(name, RtString("yes"));
    const std::vector<std::string> lines = SplitLines(GetEnvironmentValue(RtString()));
    int listed = 0;
    for (const std::string& line : lines) {
        // The search starts at the second character because Windows keeps hidden variables whose
        // names begin with an equals sign, such as =C:. From position 0 such a line would split
        // into an empty name.
        const std::size_t separator = line.find('=', 1);
        ASSERT_NE(separator, std::string::npos) << line;
        const std::string variable = line.substr(0, separator);
        const char* value = std::getenv(variable.c_str());
        ASSERT_NE(value, nullptr) << line;
        EXPECT_EQ(line.substr(separator + 1), value);
        // The comparison adds 1 for a match, so the final count also catches a variable that is
        // listed twice.
        listed += line == "QVX_TEST_LISTED=yes";
    }
    EXPECT_EQ(listed, 1);
}

#ifndef _WIN32

// POSIX leaves this declaration to the program. C linkage makes it name the C library's variable
// although it stands in an unnamed namespace.
extern "C" char** environ;

// What env(1) prints when it gets this process's environment unchanged.
std::string EnvProgramListing() {
    // A pipe, spawn or read failure yields an empty or shortened listing, which the comparison in
    // the test then reports.
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return "";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // In the child, standard output becomes the write end of the pipe; the read end is closed
    // there because the parent alone reads.
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 1);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    char program[] = "/usr/bin/env";
    char* arguments[] = {program, nullptr};
    pid_t child = 0;
    // The environment is passed on as it is, with its order. The result is 0 on success and an
    // error number otherwise, and child is meaningful on success alone.
    const int spawned = posix_spawn(&child, program, &actions, nullptr, arguments, environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent's write end must be closed before reading. While it is open the pipe has a writer
    // left, so read would wait for more instead of returning 0, and the loop would hang.
    close(pipeEnds[1]);
    std::string listing;
    char chunk[4096];
    ssize_t n = 0;
    while (spawned == 0 && (n = read(pipeEnds[0], chunk, sizeof chunk)) > 0) listing.append(chunk, n);
    close(pipeEnds[0]);
    // Waits after the pipe has been drained. Waiting first could block both sides, since a listing
    // larger than the pipe's buffer keeps the child from exiting.
    if (spawned == 0) waitpid(child, nullptr, 0);
    return listing;
}

// Compares the texts as a whole, so the order of the variables and the line feed after the last
// one must agree as well as the contents.
TEST(EnvironmentTest, TheEmptyNameListsAsTheEnvProgramDoes) {
    RtString name("QVX_TEST_ORDER");
    PutEnvironmentValue(name, RtString("last"));
    const RtString all = GetEnvironmentValue(RtString());
    EXPECT_EQ(std::string(all.buf, all.length), EnvProgramListing());
}

TEST(EnvironmentTest, StartedProgramsSeeTheVariable) {
    RtString name("QVX_TEST_CHILD");
    PutEnvironmentValue(name, RtString("seen"));
    RtString command("test \"$QVX_TEST_CHILD\" = seen");
    // Starts at a value that the test does not accept, so an exit code that was left unwritten
    // fails.
    RtNumber exitCode = 99;
    RunProcess(command, 1, 0, exitCode);
    EXPECT_EQ(exitCode, 0);
}

#else

TEST(EnvironmentTest, StartedProgramsSeeTheVariable) {
    RtString name("QVX_TEST_CHILD");
    PutEnvironmentValue(name, RtString("seen"));
    // The interpreter replaces the name between percent signs from the environment it inherited.
    // It exits with 5 on a match, a code that an ordinary success or a common failure would not
    // produce by chance.
    RtString command("cmd /c if \"%QVX_TEST_CHILD%\"==\"seen\" exit 5");
    RtNumber exitCode = 0;
    ASSERT_EQ(RunProcess(command, 1, 0, exitCode), 1);
    EXPECT_EQ(exitCode, 5);
}

// Here the empty key has an answer of its own, the platform name. The device key is written in
// lower case to check that it is matched after upper-casing and that the caller sees the change.
TEST(WindowsQueryTest, AnswersThePlatformAndTheDevice) {
    EXPECT_EQ(Query(""), "WIN32");
    RtString key("device");
    EXPECT_STREQ(QueryPlatformValue(key).buf, "DESKTOP");
    EXPECT_STREQ(key.buf, "DEVICE");
}

TEST(WindowsQueryTest, TheMachineIdIsEightCapitalHexDigits) {
    const std::string id = Query("ID");
    ASSERT_EQ(id.size(), 8u);
    // The cast is needed because isdigit is undefined for negative values, which a plain char may
    // hold. Lower-case hexadecimal digits are refused.
    for (char c : id) EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(c)) || (c >= 'A' && c <= 'F')) << id;
    EXPECT_EQ(Query("id"), id);
}

// The serial number of volume "C:" as the command interpreter's vol shows it.
bool VolumeSerialFromVol(std::uint32_t& serial) {
    // The redirection needs the command interpreter and leaves vol.txt in the working directory,
    // where it is opened below.
    RtString command("cmd /c vol c:>vol.txt");
    RtNumber exitCode = 0;
    if (RunProcess(command, 1, 0, exitCode) != 1) return false;
    std::FILE* file = std::fopen("vol.txt", "r");
    if (file == nullptr) return false;
    char line[256];
    bool found = false;
    while (!found && std::fgets(line, sizeof line, file) != nullptr) {
        const char* dash = std::strchr(line, '-');
        unsigned high = 0, low = 0;
        // The label line may hold a hyphen too, so a hyphen counts when hexadecimal digits are
        // read on both sides of it. The distance check comes before the subtraction, to keep dash
        // - 4 inside the line. Otherwise the loop tries the next line.
        found = dash != nullptr && dash - line >= 4 && std::sscanf(dash - 4, "%4x-%4x", &high, &low) == 2;
        // A shown 1A2B-3C4D gives 0x1A2B3C4D. Lines without a match store 0 here, so serial has a
        // meaning only when the function returns true.
        serial = (high << 16) | low;
    }
    std::fclose(file);
    return found;
}

TEST(WindowsQueryTest, TheMachineIdMixesTheVolumeSerial) {
    std::uint32_t serial = 0;
    ASSERT_TRUE(VolumeSerialFromVol(serial));
    const std::uint32_t id = serial ^ kMachineIdConstant;
    char expected[16];
    // The bytes are printed lowest first: an id of 0x12345678 gives 78563412. Two digits for each
    // byte keep leading zeros, so the text stays eight characters long.
    std::snprintf(expected, sizeof expected, "%02X%02X%02X%02X", id & 0xFF, (id >> 8) & 0xFF, (id >> 16) & 0xFF,
                  id >> 24);
    EXPECT_EQ(Query("ID"), expected);
}

// 255 is the value Windows itself reports when the charge is unknown, as on a machine without a
// battery.
TEST(WindowsQueryTest, TheBatteryIsAPercentOr255) {
    const std::string battery = Query("BATTERY");
    char* end = nullptr;
    const long percent = std::strtol(battery.c_str(), &end, 10);
    EXPECT_EQ(*end, '\0') << battery;
    // An empty text would pass the other checks, because strtol then returns 0 and leaves end at
    // the terminator.
    EXPECT_FALSE(battery.empty());
    EXPECT_TRUE((percent >= 0 && percent <= 100) || percent == 255) << battery;
}

TEST(WindowsQueryTest, TheLocaleIsTwoLowerCaseLetters) {
    const std::string locale = Query("LOCALE");
    // Must stop the test on a wrong size, since both characters are read by index below.
    ASSERT_EQ(locale.size(), 2u);
    EXPECT_TRUE(std::islower(static_cast<unsigned char>(locale[0])) &&
                std::islower(static_cast<unsigned char>(locale[1])))
        << locale;
}

TEST(WindowsQueryTest, TheDocumentsFolderUsesSlashesWithoutOneAtTheEnd) {
    const std::string documents = Query("DOCUMENTS");
    ASSERT_NE(documents, "NO_DATA");
    // back() needs at least one character, so an empty answer has to end the test here.
    ASSERT_FALSE(documents.empty());
    EXPECT_EQ(documents.find('\\'), std::string::npos) << documents;
    EXPECT_NE(documents.back(), '/') << documents;
    const DWORD attributes = GetFileAttributesA(documents.c_str());
    // INVALID_FILE_ATTRIBUTES has its bits all set, the directory bit included. Without this check
    // a folder that does not exist would pass the next one.
    EXPECT_NE(attributes, INVALID_FILE_ATTRIBUTES) << documents;
    EXPECT_TRUE(attributes & FILE_ATTRIBUTE_DIRECTORY) << documents;
}

// A hidden window with an OpenGL context made current, for the entry-point keys.
class GlContextTest : public ::testing::Test {
protected:
    // wglGetProcAddress looks names up for the context that is current on the calling thread,
    // hence the window. The steps depend on one another: the pixel format belongs to the window's
    // device context and must be set before the OpenGL context is created from it.
    void SetUp() override {
        WNDCLASSA windowClass = {};
        windowClass.lpfnWndProc = DefWindowProcA;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.lpszClassName = "QvxQueryGlTest";
        // Gives the window one device context for its whole life, so the pixel format and the
        // OpenGL context stay tied to the same dc_.
        windowClass.style = CS_OWNDC;
        RegisterClassA(&windowClass);
        window_ = CreateWindowA("QvxQueryGlTest", "", WS_OVERLAPPEDWINDOW, 0, 0, 64, 64, nullptr, nullptr,
                                windowClass.hInstance, nullptr);
        ASSERT_NE(window_, nullptr);
        dc_ = GetDC(window_);
        PIXELFORMATDESCRIPTOR format = {};
        format.nSize = sizeof format;
        format.nVersion = 1;
        format.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
        format.iPixelType = PFD_TYPE_RGBA;
        format.cColorBits = 24;
        format.cDepthBits = 16;
        ASSERT_TRUE(SetPixelFormat(dc_, ChoosePixelFormat(dc_, &format), &format));
        context_ = wglCreateContext(dc_);
        ASSERT_NE(context_, nullptr);
        ASSERT_TRUE(wglMakeCurrent(dc_, context_));
    }
    // GoogleTest calls this even when an assertion in SetUp failed, so handles may still be null.
    // The release runs in reverse order: the context is made not current before it is deleted, and
    // the device context is released before its window is destroyed.
    void TearDown() override {
        wglMakeCurrent(nullptr, nullptr);
        if (context_ != nullptr) wglDeleteContext(context_);
        if (dc_ != nullptr) ReleaseDC(window_, dc_);
        if (window_ != nullptr) DestroyWindow(window_);
    }

private:
    HWND window_ = nullptr;
    HDC dc_ = nullptr;
    HGLRC context_ = nullptr;
};

// Both spellings of the prefix must lead to the same lookup. Only the key part before the colon is
// matched without regard to case, since OpenGL entry-point names are case-sensitive.
TEST_F(GlContextTest, AnswersWhetherTheDriverHasTheEntryPoint) {
    EXPECT_EQ(Query("GLEXT:glActiveTextureARB"), "1");
    EXPECT_EQ(Query("glext:glActiveTextureARB"), "1");
    EXPECT_EQ(Query("GLEXT:glGenBuffersARB"), "1");
    // The name keeps the case the caller wrote.
    EXPECT_EQ(Query("GLEXT:GLACTIVETEXTUREARB"), "0");
    EXPECT_EQ(Query("GLEXT:glQvxNoSuchFunction"), "0");
}

#endif

}  // namespace
