// The POSIX disk files under RtFile: a read open finds only a regular file
// and never waits, a write open replaces a regular file and nothing else, and
// a write that does not reach the file fails, seen through the channels, the
// file copy and the INI and line-file write-backs.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

#include "runtime/FileChannels.h"
#include "runtime/FilesAndDirectories.h"
#include "runtime/IniCommands.h"
#include "runtime/IniFilesTestSupport.h"
#include "runtime/RtFile.h"
#include "runtime/RuntimeError.h"
#include "runtime/RuntimeGlobals.h"
#include "support/EndReport.h"

namespace {

namespace fs = std::filesystem;
using qvxtest::ReadDiskFile;
using qvxtest::WriteDiskFile;

// What stands under a name that a write open meets, made in the scratch folder.
struct Occupant {
    const char* what;
    std::function<bool(const char* name)> make;  // false where it cannot be made here
    fs::file_type type;                          // of the name itself, which must stay
};

const Occupant kOccupants[] = {
    {"an empty folder", [](const char* name) { return mkdir(name, 0777) == 0; }, fs::file_type::directory},
    {"a FIFO", [](const char* name) { return mkfifo(name, 0666) == 0; }, fs::file_type::fifo},
    {"a character device like /dev/null",
     [](const char* name) { return mknod(name, S_IFCHR | 0666, makedev(1, 3)) == 0; },
     fs::file_type::character},
    {"a link to a folder",
     [](const char* name) { return mkdir("linked", 0777) == 0 && symlink("linked", name) == 0; },
     fs::file_type::symlink},
};

// Each writer names the occupied name as the file it creates; error is the
// code that it must leave.
struct Writer {
    const char* what;
    std::function<void(const RtString& name)> write;
    std::int32_t error;
};

const Writer kWriters[] = {
    {"a channel opened for writing", [](const RtString& name) { EXPECT_EQ(OpenFileChannel(0, name, 0), 0); }, 3},
    {"the destination of a copy", [](const RtString& name) { CopyDiskFile(RtString("source.txt"), name); }, 3},
    {"the INI write-back",
     [](const RtString& name) {
         PutIniValue(RtString("S"), RtString("k"), RtString("v"));
         CurrentIni.fileName = name;
         OpenIniFile(RtString(""));
     },
     0},
    {"the line-file write-back",
     [](const RtString& name) {
         std::strcpy(CurrentLineFile.fileName, name.buf);
         std::strcpy(CurrentLineFile.lines[0], "line");
         CurrentLineFile.changed = 1;
         CurrentLineFile.Select(nullptr);
     },
     0},
};

class RtFileDiskTest : public qvxtest::RuntimeFilesTest {
protected:
    void TearDown() override {
        for (RtFile& file : FileChannels) file.Close();
        qvxtest::RuntimeFilesTest::TearDown();
    }
};

TEST_F(RtFileDiskTest, AWriteOpenReplacesOnlyARegularFile) {
    WriteDiskFile("source.txt", "source");
    for (const Occupant& occupant : kOccupants) {
        for (const Writer& writer : kWriters) {
            SCOPED_TRACE(testing::Message() << writer.what << " on " << occupant.what);
            fs::remove_all("occupied");
            fs::remove_all("linked");
            if (!occupant.make("occupied")) {
                std::printf("skipped: %s cannot be made here\n", occupant.what);
                continue;
            }
            RtErrorState.errorCode = 0;
            writer.write(RtString("occupied"));
            EXPECT_EQ(RtErrorState.errorCode, writer.error);
            EXPECT_EQ(static_cast<int>(fs::symlink_status("occupied").type()), static_cast<int>(occupant.type));
            EXPECT_TRUE(!fs::exists("linked") || fs::is_empty("linked"));
        }
    }
    // A regular file, and a link to one, are replaced.
    WriteDiskFile("old.txt", "old contents");
    fs::create_symlink("old.txt", "link.txt");
    for (const char* name : {"old.txt", "link.txt"}) {
        ASSERT_EQ(OpenFileChannel(1, RtString(name), 0), 1) << name;
        WriteChannelText(1, RtString("new"));
        CloseFileChannel(1);
        EXPECT_EQ(ReadDiskFile(name), "new") << name;
    }
}

// Each reader opens the occupied name as the data file it reads and prints
// what it found: missing as for no file at all, found for a regular file.
struct Reader {
    const char* what;
    std::function<void(const char* name)> read;
    const char* missing;
    const char* found;
};

const Reader kReaders[] = {
    {"a file opened for reading",
     [](const char* name) {
         RtFile file;
         std::fprintf(stderr, "opened %d\n", file.OpenRead(name));
     },
     "opened 0", "opened 1"},
    {"a channel opened for reading",
     [](const char* name) {
         const RtInteger opened = OpenFileChannel(0, RtString(name), 1);
         std::fprintf(stderr, "opened %d error %d\n", static_cast<int>(opened), RtErrorState.errorCode);
     },
     "opened 0 error 3", "opened 1 error 0"},
    {"an INI file",
     [](const char* name) {
         OpenIniFile(RtString(name));
         std::fprintf(stderr, "value '%s'\n",
                      GetIniValue(RtString("S"), RtString("k"), RtString("none")).buf);
     },
     "value 'none'", "value 'v'"},
};

// A read open never waits on what stands under the name (a FIFO without a
// writer would hold it for ever): each read runs in a child that an alarm ends.
TEST_F(RtFileDiskTest, AReadOpenFindsOnlyARegularFile) {
    for (const Occupant& occupant : kOccupants) {
        fs::remove_all("occupied");
        fs::remove_all("linked");
        if (!occupant.make("occupied")) {
            std::printf("skipped: %s cannot be made here\n", occupant.what);
            continue;
        }
        for (const Reader& reader : kReaders) {
            SCOPED_TRACE(testing::Message() << reader.what << " on " << occupant.what);
            EXPECT_EXIT(
                {
                    alarm(5);
                    reader.read("occupied");
                    _exit(0);
                },
                ::testing::ExitedWithCode(0), std::string("^") + reader.missing + "\n$");
            EXPECT_EQ(static_cast<int>(fs::symlink_status("occupied").type()),
                      static_cast<int>(occupant.type));
        }
    }
    // A regular file, and a link to one, are read.
    WriteDiskFile("settings.ini", "[S]\r\nk=v\r\n");
    fs::create_symlink("settings.ini", "link.ini");
    for (const char* name : {"settings.ini", "link.ini"}) {
        for (const Reader& reader : kReaders) {
            SCOPED_TRACE(testing::Message() << reader.what << " on " << name);
            EXPECT_EXIT(
                {
                    reader.read(name);
                    _exit(0);
                },
                ::testing::ExitedWithCode(0), std::string("^") + reader.found + "\n$");
        }
    }
}

// Files cannot grow past kFileSizeLimit bytes, and a write beyond that fails
// instead of raising SIGXFSZ. For the child process of a death test only; the
// limit leaves room for the file that holds the child's error report.
constexpr rlim_t kFileSizeLimit = 1024;

void LimitFileSize() {
    signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{kFileSizeLimit, kFileSizeLimit};
    setrlimit(RLIMIT_FSIZE, &limit);
}

TEST_F(RtFileDiskTest, AChannelWriteThatDoesNotReachTheFileEndsWithErrorThree) {
    const std::string full(kFileSizeLimit, 'a');
    EXPECT_ENDS_WITH_ERROR(
        {
            LimitFileSize();
            OpenFileChannel(0, RtString("limited.bin"), 0);
            WriteChannelText(0, RtString(full.c_str()));
            WriteChannelInt8(0, 1);
        },
        3);
    EXPECT_TRUE(ReadDiskFile("limited.bin") == full);
    EXPECT_ENDS_WITH_ERROR(
        {
            LimitFileSize();
            OpenFileChannel(0, RtString("across.txt"), 0);
            WriteChannelLine(0, RtString(full.c_str()));
        },
        3);
    if (access("/dev/full", W_OK) == 0) {
        EXPECT_ENDS_WITH_ERROR(
            {
                OpenFileChannel(0, RtString("/dev/full"), -1);
                WriteChannelDouble(0, 1);
            },
            3);
    }
}

TEST_F(RtFileDiskTest, ACopyThatIsNotCompleteDeletesItsDestination) {
    WriteDiskFile("short.bin", std::string(kFileSizeLimit + 6, 's'));
    WriteDiskFile("long.bin", std::string(3 * 4096, 'l'));
    for (const char* source : {"short.bin", "long.bin"}) {
        SCOPED_TRACE(source);
        EXPECT_EXIT(
            {
                LimitFileSize();
                CopyDiskFile(RtString(source), RtString("copy.bin"));
                _exit(RtErrorState.errorCode);
            },
            ::testing::ExitedWithCode(0), "");
        EXPECT_FALSE(fs::exists("copy.bin"));
    }
}

}  // namespace
