// The Wiz program's platform query, answered from system files in the formats
// that the console's kernel writes, below a console root in the scratch folder.
#include "runtime/PlatformQuery.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// Keys are put to QueryPlatformValue and its text answers compared, with the system files and
// environment variables behind them set up by each test. The fixture creates the console folders
// and points QVX_CONSOLE_ROOT at them before a test runs, so queries read the files that
// WriteSystemFile leaves there. The environment belongs to the whole process, so changed variables
// are put back afterwards. The key is copied into an RtString first because the query changes its
// argument.
std::string Query(const char* key) {
    RtString text(key);
    const RtString answer = QueryPlatformValue(text);
    return std::string(answer.buf, answer.length);
}

// An empty optional removes the variable, which is a different state from an empty value; the LANG
// and HOME tables try both.
void SetOrUnset(const char* name, const std::optional<std::string>& value) {
    if (value) {
        setenv(name, value->c_str(), 1);
    } else {
        unsetenv(name);
    }
}

class PlatformQueryWizTest : public testing::Test {
protected:
    void SetUp() override {
        fs::create_directories("console/etc");
        fs::create_directories("console/proc");
        const char* root = std::getenv("QVX_CONSOLE_ROOT");
        // The text is copied before setenv runs, since that call may invalidate the pointer from
        // getenv.
        if (root != nullptr) savedRoot_ = root;
        setenv("QVX_CONSOLE_ROOT", "console/", 1);
    }
    void TearDown() override { SetOrUnset("QVX_CONSOLE_ROOT", savedRoot_); }

    static void WriteSystemFile(const std::string& path, const std::string& bytes) {
        // The temporary stream closes at the end of this statement, so the bytes are in the file
        // before the next query reads it.
        std::ofstream("console" + path, std::ios::binary) << bytes;
    }
    static std::string ReadSystemFile(const std::string& path) {
        std::ostringstream bytes;
        // A file that cannot be opened adds nothing, so the result is then an empty string.
        bytes << std::ifstream("console" + path, std::ios::binary).rdbuf();
        return bytes.str();
    }

    // Stays empty when the variable was not set, which makes TearDown unset it again.
    std::optional<std::string> savedRoot_;
};

TEST_F(PlatformQueryWizTest, FixedKeysAndKeyCase) {
    const struct {
        const char* key;
        // "GLEXT:" is matched as a prefix, so whatever follows it gives "0". The other keys must
        // match whole: "DEVICE " with its trailing space gives NO_DATA.
        const char* answer;
    } cases[] = {
        {"", "GP2X"},          {"device", "WIZ"},    {"DEVICE", "WIZ"}, {"GLEXT:", "0"},
        {"glext:glBegin", "0"}, {"GLEX", "NO_DATA"}, {"WIZ", "NO_DATA"}, {"DEVICE ", "NO_DATA"},
    };
    for (const auto& c : cases) EXPECT_EQ(Query(c.key), c.answer) << '"' << c.key << '"';
    // The key is converted to upper case in the caller's own string, not in a copy.
    RtString key("Device");
    QueryPlatformValue(key);
    EXPECT_STREQ(key.buf, "DEVICE");
}

TEST_F(PlatformQueryWizTest, TheIdentityComesFromTheDeviceFile) {
    const struct {
        // The identity is a signed 32-bit number, low byte first: 0x39 + 0x30 x 256 = 57 + 12288 =
        // 12345. Texts with zero bytes need the explicit length, or the string would end at the
        // first zero. A fifth byte is ignored.
        std::string bytes;
        const char* answer;
    } cases[] = {
        {std::string("\x39\x30\x00\x00", 4), "12345"},
        {"\xFF\xFF\xFF\xFF", "-1"},
        {std::string("\x00\x00\x00\x80", 4), "-2147483648"},
        {std::string("\x01\x00\x00\x00\x7F", 5), "1"},
    };
    for (const auto& c : cases) {
        WriteSystemFile("/etc/devid", c.bytes);
        EXPECT_EQ(Query("ID"), c.answer);
        // Answering must not rewrite the file, not even to drop the extra byte.
        EXPECT_EQ(ReadSystemFile("/etc/devid"), c.bytes);
    }
}

TEST_F(PlatformQueryWizTest, AShortDeviceFileGivesAMadeIdentityAndStaysAsItIs) {
    WriteSystemFile("/etc/devid", "\x39\x30");
    // Two bytes are too few for an identity, so one from 0 to 65535 is made up, and the short file
    // is not replaced by it.
    const int identity = std::stoi(Query("ID"));
    EXPECT_GE(identity, 0);
    EXPECT_LE(identity, 65535);
    EXPECT_EQ(ReadSystemFile("/etc/devid"), "\x39\x30");
}

TEST_F(PlatformQueryWizTest, AMissingDeviceFileIsCreatedAndKeepsTheIdentity) {
    // This query creates the file, so it has to come before the read below.
    const std::string first = Query("ID");
    const std::string stored = ReadSystemFile("/etc/devid");
    ASSERT_EQ(stored.size(), 4u);
    // The casts keep bytes of 0x80 and above from turning negative where char is signed. The upper
    // two bytes must be zero because a made identity fits in 16 bits.
    const int value = static_cast<unsigned char>(stored[0]) | static_cast<unsigned char>(stored[1]) << 8;
    EXPECT_EQ(stored.substr(2), std::string(2, '\0'));
    EXPECT_EQ(first, std::to_string(value));
    // The second query finds the stored number, so it repeats the first answer.
    EXPECT_EQ(Query("id"), first);

    fs::remove_all("console/etc");  // nowhere to store it: still answered
    const int made = std::stoi(Query("ID"));
    EXPECT_GE(made, 0);
    EXPECT_LE(made, 65535);
    EXPECT_FALSE(fs::exists("console/etc/devid"));
}

TEST_F(PlatformQueryWizTest, TheBatteryIsThePercentageOfTheApmLine) {
    const struct {
        // The charge is the seventh field, and no value here means no file at all. A missing or
        // malformed line gives 100, and so does a charge such as 101%. A bad earlier field spoils
        // the line too: "zz" gives 100 although 87% follows.
        std::optional<std::string> apm;
        const char* answer;
    } cases[] = {
        {"1.16ac 1.2 0x02 0x01 0x00 0x01 87% 125 min\n", "87"},
        {"1.16ac 1.2 0x02 0x00 0x03 0x08 100% -1 ?\n", "100"},
        {"1.16ac 1.2 0x02 0x00 0x02 0x04 5%", "5"},
        // The kernel's "unknown" and other charges outside 0..100 read as no answer.
        {"1.16ac 1.2 0x02 0xff 0xff 0xff -1% -1 ?\n", "100"},
        {"1.16ac 1.2 0x02 0x01 0x00 0x01 101% 125 min\n", "100"},
        {"1.16ac 1.2 0x02 0x01 0x00 0x01 0% 0 min\n", "0"},
        {std::nullopt, "100"},
        {"", "100"},
        {"garbage\n", "100"},
        {"1.16ac 1.2 0x02 0x01 0x00 0x01 min\n", "100"},
        {"1.16ac 1.2 0x02 zz 0x00 0x01 87% 125 min\n", "100"},
        // Fields of any length are skipped whole; the line may run past 4 KiB.
        {std::string(40, 'd') + " 1.2 0x02 0x01 0x00 0x01 57% 1 min\n", "57"},
        {std::string(5000, 'a') + " 1.2 0x02 0x01 0x00 0x01 42% 1 min\n", "42"},
        {"1.16ac 1.2 0x02 0x01 0x00 0x01 42% " + std::string(5000, '9') + " min\n", "42"},
    };
    for (const auto& c : cases) {
        // Without this the case with no file would read the line of the case before it.
        fs::remove("console/proc/apm");
        if (c.apm) WriteSystemFile("/proc/apm", *c.apm);
        // The message is cut to 60 characters because some lines are over 5000 long.
        EXPECT_EQ(Query("BATTERY"), c.answer) << c.apm.value_or("(no file)").substr(0, 60);
    }
}

TEST_F(PlatformQueryWizTest, TheLocaleComesFromLang) {
    const struct {
        // Letter case does not matter, as FR_fr gives fr. en_GB gives us just like en_US, while
        // "eng" and "English-UK" give uk. Unset, empty and one-letter values fall back to us.
        std::optional<std::string> lang;
        const char* answer;
    } cases[] = {
        {std::nullopt, "us"}, {"C", "us"},     {"de_DE.UTF-8", "de"}, {"en_GB", "us"}, {"English-UK", "uk"},
        {"el_GR", "gr"},      {"ja_JP", "jp"}, {"POSIX", "pl"},       {"x", "us"},     {"", "us"},
        {"en_US", "us"},      {"eng", "uk"},   {"du", "nl"},          {"FR_fr", "fr"},
    };
    const char* saved = std::getenv("LANG");
    // Copied before the loop, as changing LANG may invalidate the pointer.
    const std::optional<std::string> before = saved ? std::optional<std::string>(saved) : std::nullopt;
    for (const auto& c : cases) {
        SetOrUnset("LANG", c.lang);
        EXPECT_EQ(Query("LOCALE"), c.answer) << c.lang.value_or("(unset)");
    }
    // The fixture restores only the console root, so LANG is put back here. The expectations above
    // do not leave the test when they fail, so this line is still reached.
    SetOrUnset("LANG", before);
}

TEST_F(PlatformQueryWizTest, TheDocumentsFolderIsHome) {
    const char* saved = std::getenv("HOME");
    const std::optional<std::string> before = saved ? std::optional<std::string>(saved) : std::nullopt;
    const struct {
        std::optional<std::string> home;
        // An empty HOME counts as unset, and both give "~".
        const char* answer;
    } cases[] = {{"/mnt/sd/game", "/mnt/sd/game"}, {"", "~"}, {std::nullopt, "~"}};
    for (const auto& c : cases) {
        SetOrUnset("HOME", c.home);
        EXPECT_EQ(Query("DOCUMENTS"), c.answer);
    }
    SetOrUnset("HOME", before);
}

}  // namespace
