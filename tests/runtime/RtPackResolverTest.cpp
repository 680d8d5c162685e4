// Tests of the pack resolvers over packs that the packer tool appends to a copy
// of this test program, and over damaged packs built byte by byte.
#include <gtest/gtest.h>

#include <lzo/lzo1x.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
// POSIX leaves the declaration of environ to the program. RunProgram passes it to posix_spawn so
// that the packer tool runs with the same environment as the tests.
extern char** environ;
#endif

#include "FilesTestSupport.h"
#include "runtime/RtFile.h"
#include "runtime/RtPackResolver.h"
#include "support/Scratch.h"

namespace {

namespace fs = std::filesystem;
using qvxtest::LiveMemoryFile;
using qvxtest::ReadDiskFile;
using qvxtest::WriteDiskFile;

// Finds the file of the running test program. The tests use it as the program to pack and as the
// reference to compare the packed copy with, so it must not depend on the working directory.
fs::path SelfPath() {
#ifdef _WIN32
    char path[MAX_PATH];
    // A null module stands for the running executable. The returned count excludes the terminator,
    // so exactly n characters make the path.
    const DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
    return fs::path(std::string(path, n));
#else
    return fs::read_symlink("/proc/self/exe");
#endif
}

// Runs program with the arguments and returns its exit status (-1: did not run).
int RunProgram(const std::vector<std::string>& args) {
#ifdef _WIN32
    std::string line;
    // The quotes keep an argument with spaces in one piece. Quotes inside an argument are not
    // escaped, so the arguments must not contain them.
    for (const std::string& arg : args) line += "\"" + arg + "\" ";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    // With no application name given, the first quoted part of the command line names the program.
    // The call needs a writable command line, which is why line is a plain string and not a
    // constant.
    if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
        return -1;
    }
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = 0;
    // The exit code is read while the process handle is still open; both handles belong to the
    // caller and are closed afterwards.
    GetExitCodeProcess(process.hProcess, &status);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return static_cast<int>(status);
#else
    std::vector<char*> argv;
    // The array only borrows the strings of args, which outlive the call. The cast is there
    // because posix_spawn takes pointers to non-const characters, and the list has to end with a
    // null pointer.
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
    int status = 0;
    // A child ended by a signal has no exit status, so it counts as a failed run, just like a wait
    // that fails.
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
#endif
}

// The same seed gives the same bytes on every run, since the output of mt19937 is fixed by the
// standard. The bytes cover the whole range, zero included, and hardly compress.
std::string RandomText(std::size_t n, unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes(n, '\0');
    for (char& c : bytes) c = static_cast<char>(random());
    return bytes;
}

// Writes the low 32 bits, lowest byte first. The 64-bit parameter lets a test name a bit pattern
// directly: 0xFFFFFF00 becomes the bytes 00 FF FF FF, which ReadLe32 reads back as -256.
std::string Le32Text(std::int64_t value) {
    const auto bits = static_cast<std::uint32_t>(static_cast<std::int32_t>(value));
    std::string out;
    for (int i = 0; i < 4; ++i) out += static_cast<char>(bits >> (8 * i));
    return out;
}

// Starts at the highest byte, at + 3, and shifts the others in below it. The unsigned cast stops
// bytes from 0x80 up from being sign-extended, and at() throws instead of reading past the end.
std::int32_t ReadLe32(const std::string& bytes, std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(bytes.at(at + i));
    return static_cast<std::int32_t>(v);
}

// A method-1 entry made by liblzo2 directly: size header, then LZO1X-1.
std::string LzoEntry(const std::string& data) {
    // The library has to be initialised before it is used, and repeating the call for each entry
    // is allowed.
    EXPECT_EQ(LZO_E_OK, lzo_init());
    std::vector<unsigned char> work(LZO1X_1_MEM_COMPRESS);
    // LZO can make data that does not compress longer, so the buffer has room for the worst case:
    // 13 input bytes get 13 + 0 + 64 + 3 = 80.
    std::string packed(data.size() + data.size() / 16 + 64 + 3, '\0');
    lzo_uint size = packed.size();
    lzo1x_1_compress(reinterpret_cast<const unsigned char*>(data.data()), data.size(),
                     reinterpret_cast<unsigned char*>(packed.data()), &size, work.data());
    // The call has stored the compressed length in size; the unused rest of the buffer must not
    // become part of the entry.
    packed.resize(size);
    return Le32Text(static_cast<std::int64_t>(data.size())) + packed;
}

// The offset is kept as stored: a negative one counts from the end of the archive, another from
// its start. The packed size includes the 4-byte size header in front of the compressed stream.
struct DirectoryEntry {
    std::int32_t offset;
    std::int32_t packedSize;
};

// The directory of a pack, read straight from its bytes (first entry of a name wins).
std::map<std::string, DirectoryEntry> ReadDirectory(const std::string& archive, std::int32_t* directoryOffset) {
    std::map<std::string, DirectoryEntry> entries;
    const std::size_t size = archive.size();
    // The trailer is the last 7 bytes: the mark, then the 32-bit directory offset. The archive
    // must have at least 7 bytes, as otherwise the subtraction wraps around and substr throws.
    EXPECT_EQ("sbX", archive.substr(size - 7, 3));
    const std::int32_t d = ReadLe32(archive, size - 4);
    *directoryOffset = d;
    // A negative offset counts back from the end: -50 in an archive of 1000 bytes means byte 950.
    std::size_t at = static_cast<std::size_t>(d < 0 ? static_cast<std::int64_t>(size) + d : d);
    // Each record starts with the length of its name as an unsigned byte, and a length of zero
    // ends the directory. If that end is missing, at() finally throws instead of letting the loop
    // run on.
    while (const std::size_t length = static_cast<unsigned char>(archive.at(at))) {
        const std::string name = archive.substr(at + 1, length);
        // Two 32-bit values follow the name. For "a.txt" in a record at 200, the offset is at 206,
        // the packed size at 210 and the next record at 214.
        entries.emplace(name, DirectoryEntry{ReadLe32(archive, at + 1 + length), ReadLe32(archive, at + 5 + length)});
        at += 1 + length + 8;
    }
    return entries;
}

// Reads through RtFile, so it takes memory file names as well as disk paths. A failed open gives a
// marker text, because an empty string is the correct content of some entries and would hide the
// failure.
std::string ReadWholeFile(const char* name) {
    RtFile file;
    if (!file.OpenRead(name)) return "<does not open>";
    std::string bytes(static_cast<std::size_t>(file.size), '\0');
    EXPECT_TRUE(file.Read(bytes.data(), file.size));
    return bytes;
}

// Used to tell whether a memory file name is still valid or has been released.
bool Opens(const char* name) {
    RtFile file;
    return file.OpenRead(name);
}

// What one Resolve call gave back: its return value and the text in the destination buffer up to
// the first zero byte.
struct Resolved {
    int result;
    std::string destination;
};

// Gives each test a new pair of resolvers in the global pointers, because SetPackArchive takes no
// resolver and acts on those. A test that deletes one early must set its pointer to null.
class PackResolverTest : public ::testing::Test {
protected:
    void SetUp() override {
        scratch_ = qvxtest::ScratchDirectory();
#ifdef _WIN32
        tempFolder_ = scratch_;  // TMP and TEMP point here
#else
        // Off Windows the temporary folder is derived from this root, as "mnt/sd" below it. The
        // folder is created here so that extraction finds it.
        setenv("QVX_CONSOLE_ROOT", scratch_.string().c_str(), 1);
        tempFolder_ = scratch_ / "mnt" / "sd";
        fs::create_directories(tempFolder_);
#endif
        GeneralResolver = new RtPackResolver;
        MediaResolver = new RtPackResolver;
    }

    void TearDown() override {
        delete GeneralResolver;
        delete MediaResolver;
        // Deleting null does nothing, so tests may have deleted a resolver already. The pointers
        // are cleared because the test of the state before start-up expects null, whatever ran
        // earlier in the same process.
        GeneralResolver = nullptr;
        MediaResolver = nullptr;
    }

    // Packs files (name, bytes) into a copy of this program with the packer tool.
    fs::path PackedProgram(const std::vector<std::pair<std::string, std::string>>& files) {
        const fs::path folder = scratch_ / "assets";
        fs::create_directories(folder);
        // The tool takes the program to copy, the output file and then the files to pack. Folder
        // and output have fixed names, so a test has one packed program at a time.
        std::vector<std::string> args = {QVX_PACK_TOOL, SelfPath().string(), (scratch_ / "packed.bin").string()};
        for (const auto& [name, bytes] : files) {
            // The files must be on disk before the tool runs; the last part of each path becomes
            // the entry's name.
            WriteDiskFile((folder / name).string(), bytes);
            args.push_back((folder / name).string());
        }
        // A failed run is reported but does not stop the test, so the failures that follow may
        // only be its consequences.
        EXPECT_EQ(0, RunProgram(args));
        return scratch_ / "packed.bin";
    }

    static void PointBothAt(const std::string& archive) {
        SetPackArchive(RtString(archive.c_str()), RtString(archive.c_str()));
    }

    static Resolved Resolve(RtPackResolver* resolver, const char* name, bool memoryAllowed) {
        char destination[kPackPathBytes];
        // The filler shows up in the result if the resolver leaves the buffer untouched, so an
        // expected empty destination proves that something was written. The final zero keeps the
        // text bounded in that case.
        std::memset(destination, '#', sizeof destination);
        destination[kPackPathBytes - 1] = 0;
        const int result = resolver->Resolve(name, destination, memoryAllowed);
        return {result, destination};
    }

    // Checks that path is "sbx", two capital letters and entryName in the temporary folder.
    void ExpectTempFileName(const std::string& path, const std::string& entryName) const {
        const fs::path file(path);
        // Compares the folders themselves and not their spelling, so a symbolic link or another
        // form of the same path still passes.
        EXPECT_TRUE(fs::equivalent(file.parent_path(), tempFolder_)) << path;
        const std::string name = file.filename().string();
        // The checks below index the name and cut it at 5, so they need this length: "song.mp3"
        // gives 3 + 2 + 8 = 13. A failure here leaves only this helper, not the calling test.
        ASSERT_EQ(name.size(), 5 + entryName.size()) << path;
        EXPECT_EQ("sbx", name.substr(0, 3));
        EXPECT_TRUE(name[3] >= 'A' && name[3] <= 'Z' && name[4] >= 'A' && name[4] <= 'Z') << name;
        EXPECT_EQ(entryName, name.substr(5));
    }

    fs::path scratch_;
    fs::path tempFolder_;
};

// One content that hardly compresses and one with a long run before the noise, so the entries
// exercise both literal bytes and long matches.
const std::string kLogo = RandomText(5000, 1);
const std::string kSong = std::string(30000, 'm') + RandomText(3000, 2);

// The engine points both resolvers at the running program, which the system
// holds open while it runs.
TEST(PackArchiveTest, TheRunningProgramsOwnFileOpensForReading) {
    RtFile program;
    ASSERT_TRUE(program.OpenRead(SelfPath().string().c_str()));
    EXPECT_GT(program.size, 0);
    char header[2] = {};
    EXPECT_TRUE(program.Read(header, 2));
}

TEST_F(PackResolverTest, ToolAppendsDirectoryAndTrailerWithOffsetsFromTheEnd) {
    const fs::path packed = PackedProgram({{"Logo.png", kLogo}, {"song.mp3", kSong}, {"empty.dat", ""}});
    const std::string archive = ReadDiskFile(packed.string());
    const std::string program = ReadDiskFile(SelfPath().string());
    ASSERT_GT(archive.size(), program.size());
    // The program must come first and unchanged; the pack only follows it.
    EXPECT_EQ(program, archive.substr(0, program.size()));

    std::int32_t d = 0;
    const auto entries = ReadDirectory(archive, &d);
    // Offsets from the end do not depend on the length of the program in front of the pack.
    EXPECT_LT(d, 0);
    ASSERT_EQ(3u, entries.size());
    const std::map<std::string, std::string> contents = {{"Logo.png", kLogo}, {"song.mp3", kSong}, {"empty.dat", ""}};
    for (const auto& [name, entry] : entries) {
        SCOPED_TRACE(name);
        ASSERT_LT(entry.offset, 0);
        // The negative offset is converted to unsigned and the sum wraps to the right place:
        // 100000 with -4000 gives 96000. The check above makes sure that the offset is negative.
        const std::size_t start = archive.size() + entry.offset;
        ASSERT_GE(start, program.size());
        const std::string data = archive.substr(start, static_cast<std::size_t>(entry.packedSize));
        // The size header has to be there before it is read and before 4 is subtracted from the
        // size below.
        ASSERT_GE(data.size(), 4u);
        const std::string& expected = contents.at(name);
        EXPECT_EQ(static_cast<std::int32_t>(expected.size()), ReadLe32(data, 0));
        // liblzo2 unpacks the entry's data.
        std::string out(expected.size() + 1, '\0');
        // Holds the room on entry and the number of bytes written on return. The room is one byte
        // more than expected, so a stream that unpacks to one byte too many fails the comparison
        // instead of fitting unnoticed.
        lzo_uint produced = out.size();
        ASSERT_EQ(LZO_E_OK, lzo1x_decompress_safe(reinterpret_cast<const unsigned char*>(data.data()) + 4,
                                                  data.size() - 4, reinterpret_cast<unsigned char*>(out.data()),
                                                  &produced, nullptr));
        EXPECT_EQ(expected, out.substr(0, produced));
    }
}

TEST_F(PackResolverTest, GeneralResolverHandsOutMemoryFilesOfTheEntries) {
    PointBothAt(PackedProgram({{"Logo.png", kLogo}, {"song.mp3", kSong}, {"empty.dat", ""}}).string());
    // The requests differ from the entry names in case and carry folders with both kinds of slash;
    // only the last part counts for the pack.
    const struct {
        const char* request;
        std::string bytes;
    } cases[] = {
        {"gfx/LOGO.PNG", kLogo},
        {"Song.Mp3", kSong},
        {"a\\b/empty.dat", std::string()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.request);
        const Resolved r = Resolve(GeneralResolver, c.request, true);
        EXPECT_EQ(1, r.result);
        EXPECT_EQ(0u, r.destination.rfind("mem://", 0)) << r.destination;
        EXPECT_EQ(23u, r.destination.size());
        // The content has to be read before the next round, because the next Resolve releases this
        // memory file.
        EXPECT_EQ(c.bytes, ReadWholeFile(r.destination.c_str()));
    }
}

TEST_F(PackResolverTest, MemoryFileLivesUntilTheNextResolveOrRelease) {
    PointBothAt(PackedProgram({{"Logo.png", kLogo}, {"song.mp3", kSong}}).string());
    const Resolved first = Resolve(GeneralResolver, "logo.png", true);
    ASSERT_EQ(1, first.result);
    RtFile reader;
    ASSERT_TRUE(reader.OpenRead(first.destination.c_str()));

    const Resolved second = Resolve(GeneralResolver, "song.mp3", true);
    ASSERT_EQ(1, second.result);
    // The first name is gone as soon as the resolver has a new product, even though a reader is
    // still open on it.
    EXPECT_FALSE(Opens(first.destination.c_str()));
    // A file that opened the block keeps its bytes.
    std::string bytes(kLogo.size(), '\0');
    ASSERT_TRUE(reader.Read(bytes.data(), static_cast<std::int32_t>(bytes.size())));
    EXPECT_EQ(kLogo, bytes);

    // A resolve that does not reach the pack releases the block too.
    WriteDiskFile("here.txt", "x");
    // The disk file answers the request, yet the previous product must still be released at the
    // start of the call.
    EXPECT_EQ(1, Resolve(GeneralResolver, "here.txt", true).result);
    EXPECT_FALSE(Opens(second.destination.c_str()));

    const Resolved third = Resolve(GeneralResolver, "song.mp3", true);
    ASSERT_TRUE(Opens(third.destination.c_str()));
    delete GeneralResolver;
    // TearDown deletes the pointer again, so it must be null here.
    GeneralResolver = nullptr;
    EXPECT_FALSE(Opens(third.destination.c_str()));
}

TEST_F(PackResolverTest, MediaResolverExtractsTemporaryFilesAndDeletesThem) {
    const fs::path packed = PackedProgram({{"Logo.png", kLogo}, {"song.mp3", kSong}});
    PointBothAt(packed.string());

    // Without permission for memory files, the resolver has to write the entry to disk.
    const Resolved first = Resolve(MediaResolver, "music/SONG.mp3", false);
    ASSERT_EQ(1, first.result);
    ExpectTempFileName(first.destination, "song.mp3");
    // The letters follow the low bytes of the entry's data offset and packed size.
    std::int32_t d = 0;
    const DirectoryEntry entry = ReadDirectory(ReadDiskFile(packed.string()), &d).at("song.mp3");
    const std::string name = fs::path(first.destination).filename().string();
    // The mask comes first, so a negative offset still gives a letter: -1000 has the low byte
    // 0x18, which is 24, and 24 % 26 selects 'Y'.
    EXPECT_EQ('A' + (entry.offset & 0xFF) % 26, name[3]);
    EXPECT_EQ('A' + (entry.packedSize & 0xFF) % 26, name[4]);
    EXPECT_EQ(kSong, ReadWholeFile(first.destination.c_str()));
    EXPECT_EQ(kSong, ReadDiskFile(first.destination));

    const Resolved second = Resolve(MediaResolver, "Logo.png", false);
    ASSERT_EQ(1, second.result);
    ExpectTempFileName(second.destination, "Logo.png");
    EXPECT_FALSE(fs::exists(first.destination));
    EXPECT_EQ(kLogo, ReadDiskFile(second.destination));

    // An empty name resolves to nothing but still releases the last product. Other tests use this
    // call to delete the temporary file.
    const Resolved none = Resolve(MediaResolver, "", false);
    EXPECT_EQ(0, none.result);
    EXPECT_EQ("", none.destination);
    EXPECT_FALSE(fs::exists(second.destination));

    const Resolved third = Resolve(MediaResolver, "logo.png", false);
    ASSERT_TRUE(fs::exists(third.destination));
    delete MediaResolver;
    MediaResolver = nullptr;
    EXPECT_FALSE(fs::exists(third.destination));
}

TEST_F(PackResolverTest, ExtractionNeverReusesAnExistingFile) {
    PointBothAt(PackedProgram({{"song.mp3", kSong}}).string());
    const Resolved first = Resolve(MediaResolver, "song.mp3", false);
    ASSERT_EQ(1, first.result);
    // Release it, then put a file of someone else's under the same name.
    Resolve(MediaResolver, "", false);
    // The letters come from the entry's offset and size, so the next extraction would arrive at
    // this same name.
    WriteDiskFile(first.destination, "not yours");

    const Resolved second = Resolve(MediaResolver, "song.mp3", false);
    ASSERT_EQ(1, second.result);
    // The taken name forces other letters. Overwriting the file, or handing it out as it is, would
    // fail the checks below.
    EXPECT_NE(first.destination, second.destination);
    ExpectTempFileName(second.destination, "song.mp3");
    EXPECT_EQ(kSong, ReadDiskFile(second.destination));
    EXPECT_EQ("not yours", ReadDiskFile(first.destination));
    Resolve(MediaResolver, "", false);
    // Releasing deletes only the file that the resolver made itself, not the one that merely has
    // the name of an earlier product.
    EXPECT_TRUE(fs::exists(first.destination));
}

TEST_F(PackResolverTest, SetPackArchiveReleasesTheLastProducts) {
    const std::string packed = PackedProgram({{"song.mp3", kSong}}).string();
    PointBothAt(packed);
    const Resolved memory = Resolve(GeneralResolver, "song.mp3", true);
    const Resolved temp = Resolve(MediaResolver, "song.mp3", false);
    ASSERT_TRUE(Opens(memory.destination.c_str()));
    ASSERT_TRUE(fs::exists(temp.destination));
    // Naming the same archive again is enough; the products are released without comparing the
    // paths.
    PointBothAt(packed);
    EXPECT_FALSE(Opens(memory.destination.c_str()));
    EXPECT_FALSE(fs::exists(temp.destination));
}

TEST_F(PackResolverTest, ExistingDiskFileWinsOverThePack) {
    PointBothAt(PackedProgram({{"Logo.png", kLogo}}).string());
    fs::create_directories("gfx");
    // The pack holds an entry that matches too, so the result shows which source is asked first.
    WriteDiskFile("gfx/Logo.png", "on disk");
    for (RtPackResolver* resolver : {GeneralResolver, MediaResolver}) {
        const Resolved r = Resolve(resolver, "gfx/Logo.png", resolver == GeneralResolver);
        EXPECT_EQ(1, r.result);
        // The request comes back unchanged, with no temporary copy and no memory file.
        EXPECT_EQ("gfx/Logo.png", r.destination);
    }
}

TEST_F(PackResolverTest, OnlyTheWholeFinalNamePartMatches) {
    // Near misses of "logo.png": a longer name that ends with it, its own tail, a name that begins
    // with it, and its stem. A comparison of only the beginning or the end would pick one of them.
    PointBothAt(PackedProgram({{"xlogo.png", "x"}, {"ogo.png", "o"}, {"logo.png.bak", "b"}, {"logo", "l"}}).string());
    const struct {
        const char* request;
        const char* bytes;  // null: not in the pack
    } cases[] = {
        {"gfx/logo.png", nullptr},
        {"logo.pn", nullptr},
        {"gfx/OGO.PNG", "o"},
        {"a/b/XLOGO.png", "x"},
        {"logo.png.bak", "b"},
        {"logo", "l"},
        {"logo/", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.request);
        const Resolved r = Resolve(GeneralResolver, c.request, true);
        if (c.bytes == nullptr) {
            EXPECT_EQ(0, r.result);
            EXPECT_EQ("", r.destination);
        } else {
            EXPECT_EQ(1, r.result);
            EXPECT_EQ(c.bytes, ReadWholeFile(r.destination.c_str()));
        }
    }
    // A name that is not in a valid pack is an ordinary miss and must not switch the resolver off.
    EXPECT_EQ(1, GeneralResolver->enabled);
}

TEST_F(PackResolverTest, ArchiveWithoutPackDisablesTheResolver) {
    fs::copy_file(SelfPath(), "plain.bin");
    const std::string packed = PackedProgram({{"Logo.png", kLogo}}).string();
    // A file without a trailer, a file that does not exist and no file name at all must have the
    // same outcome.
    for (const std::string& archive : {std::string("plain.bin"), std::string("missing.bin"), std::string()}) {
        SCOPED_TRACE(archive);
        PointBothAt(archive);
        // The first attempt finds out that there is no pack; the second runs with the resolver
        // already disabled and must answer the same.
        for (int attempt = 0; attempt < 2; ++attempt) {
            const Resolved r = Resolve(GeneralResolver, "gfx/Logo.png", true);
            EXPECT_EQ(0, r.result);
            // Here the caller gets its own name back, while a miss in a valid pack gives an empty
            // destination.
            EXPECT_EQ("gfx/Logo.png", r.destination);
            EXPECT_EQ(0, GeneralResolver->enabled);
        }
        // Disabled, it still answers for files on disk.
        WriteDiskFile("disk.txt", "d");
        EXPECT_EQ(1, Resolve(GeneralResolver, "disk.txt", true).result);
    }
    PointBothAt(packed);
    // Disabling lasts only until the next SetPackArchive.
    EXPECT_EQ(1, GeneralResolver->enabled);
    EXPECT_EQ(kLogo, ReadWholeFile(Resolve(GeneralResolver, "gfx/Logo.png", true).destination.c_str()));
}

TEST_F(PackResolverTest, NamesThatCannotBeResolved) {
    PointBothAt(PackedProgram({{"Logo.png", kLogo}}).string());
    // With its terminator this name needs one byte more than the buffer has. It is a named
    // variable because the table keeps only a pointer to its text.
    const std::string tooLong(kPackPathBytes, 'a');
    const struct {
        const char* name;
        const char* request;
    } cases[] = {
        {"empty name", ""},
        {"null name", nullptr},
        {"not in the pack", "sfx/missing.wav"},
        {"longer than the buffer", tooLong.c_str()},
    };
    for (RtPackResolver* resolver : {GeneralResolver, MediaResolver}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            const Resolved r = Resolve(resolver, c.request, resolver == GeneralResolver);
            EXPECT_EQ(0, r.result);
            EXPECT_EQ("", r.destination);
        }
    }
}

TEST_F(PackResolverTest, ExtractionRefusesNamesThatLeaveTheTemporaryFolder) {
    // Both names are valid entries in the pack. Only their use as part of a file name in the
    // temporary folder is refused.
    PointBothAt(PackedProgram({{"a..b", "dots"}, {"ab:cd", "colon"}}).string());
    for (const char* name : {"a..b", "ab:cd"}) {
        SCOPED_TRACE(name);
        const Resolved media = Resolve(MediaResolver, name, false);
        EXPECT_EQ(0, media.result);
        EXPECT_EQ("", media.destination);
        // A memory file needs no file name.
        EXPECT_EQ(1, Resolve(GeneralResolver, name, true).result);
    }
}

#ifndef _WIN32
TEST_F(PackResolverTest, TemporaryPathLongerThanTheBufferIsRefused) {
    PointBothAt(PackedProgram({{"song.mp3", kSong}}).string());
    // Roots that leave the folder "<root>/mnt/sd/" 1018 bytes (too long with
    // "sbxAAsong.mp3") or longer than the buffer itself.
    for (const std::size_t rootLength : {std::size_t{1010}, std::size_t{1100}}) {
        SCOPED_TRACE(rootLength);
        const std::string base = scratch_.string() + "/";
        // Keeps the subtraction below from wrapping when the scratch path is already long.
        ASSERT_LT(base.size(), rootLength);
        // The padding becomes one long folder name. With 1010 bytes, "/mnt/sd/" makes 1018 and the
        // file name of 13 bytes makes 1031. The variable changes after the resolvers were built,
        // so the refusal relies on it being read at extraction. SetUp sets it anew for the next
        // test.
        setenv("QVX_CONSOLE_ROOT", (base + std::string(rootLength - base.size(), 'r')).c_str(), 1);
        const Resolved r = Resolve(MediaResolver, "song.mp3", false);
        EXPECT_EQ(0, r.result);
        EXPECT_EQ("", r.destination);
    }
}
#endif

TEST_F(PackResolverTest, PackInAMemoryFileResolves) {
    // The memory file has to stay in scope while the resolvers read the pack through its name.
    LiveMemoryFile archive(ReadDiskFile(PackedProgram({{"Logo.png", kLogo}}).string()));
    PointBothAt(archive.Name());
    EXPECT_EQ(kLogo, ReadWholeFile(Resolve(GeneralResolver, "logo.png", true).destination.c_str()));
}

TEST(PackResolverBeforeStartUp, DataFileNamesAreTheirOwnAnswer) {
    // This test uses no fixture, so it depends on the pointers being null. Without resolvers
    // ResolveDataFile copies the name and reports success.
    ASSERT_EQ(nullptr, GeneralResolver);
    char destination[kPackPathBytes];
    EXPECT_EQ(1, ResolveDataFile("gfx/Logo.png", destination));
    EXPECT_STREQ("gfx/Logo.png", destination);
}

// ---- damaged packs, written byte by byte (offsets from the start of the file)

// A pack of one entry "a.txt" after a 100-byte prefix: data, directory, trailer.
struct HandMadePack {
    std::string prefix = std::string(100, 'p');
    std::string data = LzoEntry("contents of a");
    std::string name = "a.txt";
    // Equals the length of the prefix; a test that changes one has to change the other to keep the
    // pack valid.
    std::int64_t dataOffset = 100;
    std::int64_t packedSize = -1;  // -1: the data's size
    // The zero length byte that ends the directory. Tests replace it to leave the directory open
    // or to start a bogus record.
    std::string directoryEnd = std::string(1, '\0');
    std::int64_t directoryOffset = -1;  // -1: right after the data

    // Joins the parts with the directory right after the data. If the data took 20 bytes, the
    // directory would start at 120, take 1 + 5 + 8 + 1 = 15 bytes, and the 7-byte trailer would
    // end the file at 142.
    std::string Build() const {
        std::string directory = std::string(1, static_cast<char>(name.size())) + name + Le32Text(dataOffset) +
                                Le32Text(packedSize < 0 ? static_cast<std::int64_t>(data.size()) : packedSize) +
                                directoryEnd;
        // The field is 64 bits wide so that 0x80000000 is not negative here and does not select
        // the default, although it is stored as a negative 32-bit offset.
        const std::int64_t d = directoryOffset < 0 ? static_cast<std::int64_t>(prefix.size() + data.size())
                                                   : directoryOffset;
        return prefix + data + directory + "sbX" + Le32Text(d);
    }
};

TEST_F(PackResolverTest, HandMadePackWithOffsetsFromTheStartResolves) {
    WriteDiskFile("pack.bin", HandMadePack().Build());
    PointBothAt("pack.bin");
    EXPECT_EQ("contents of a", ReadWholeFile(Resolve(GeneralResolver, "A.TXT", true).destination.c_str()));
    const Resolved media = Resolve(MediaResolver, "a.txt", false);
    ASSERT_EQ(1, media.result);
    EXPECT_EQ("contents of a", ReadDiskFile(media.destination));
}

TEST_F(PackResolverTest, DamagedPacksResolveNothing) {
    const std::string good = HandMadePack().Build();
    // Each damaged pack starts from a new valid one and changes only what its case is about, so
    // the refusal cannot come from anything else.
    const auto with = [](auto change) {
        HandMadePack parts;
        change(parts);
        return parts.Build();
    };
    // The directory starts here. Four more bytes keep the length byte and "a.t", so the rest of
    // the name would have to come out of the trailer.
    const std::size_t dataEnd = 100 + HandMadePack().data.size();
    // Of the offsets before the start, 0x80000000 is read as -2147483648 and 0xFFFFFF00 as -256,
    // which is more than the whole file holds. In the last case the directory offset 0 points at
    // the trailer itself.
    const struct {
        const char* name;
        std::string archive;
    } cases[] = {
        {"directory cut off", good.substr(0, dataEnd + 4) + "sbX" + Le32Text(static_cast<std::int64_t>(dataEnd))},
        {"no end of directory", with([](HandMadePack& p) {
             // With another name the search passes the first record and looks for a second one,
             // where only the trailer follows.
             p.name = "b.txt";
             p.directoryEnd = "";
         })},
        {"directory offset past the end", with([](HandMadePack& p) { p.directoryOffset = 1 << 30; })},
        {"directory offset in the trailer", with([&](HandMadePack& p) {
             // The trailer takes the last 7 bytes, so this points into its offset field.
             p.directoryOffset = static_cast<std::int64_t>(good.size()) - 3;
         })},
        {"directory offset before the start", with([](HandMadePack& p) { p.directoryOffset = 0x80000000LL; })},
        {"data offset past the end", with([](HandMadePack& p) { p.dataOffset = 1 << 30; })},
        {"data offset before the start", with([](HandMadePack& p) { p.dataOffset = 0xFFFFFF00LL; })},
        {"data running into the trailer", with([&](HandMadePack& p) {
             // The data starts at 100, so this size makes it end 6 bytes before the end of the
             // file, one byte inside the trailer.
             p.packedSize = static_cast<std::int64_t>(good.size()) - 100 - 6;
         })},
        {"huge packed size", with([](HandMadePack& p) { p.packedSize = 0x7FFFFFF0; })},
        {"negative packed size", with([](HandMadePack& p) { p.packedSize = 0xFFFFFFFFLL; })},
        {"name length past the trailer", with([](HandMadePack& p) {
             p.name = "b.txt";
             // Claims a name of 255 bytes where only the 7 bytes of the trailer are left.
             p.directoryEnd = std::string(1, '\xFF');
         })},
        {"only the trailer", "sbX" + Le32Text(0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteDiskFile("damaged.bin", c.archive);
        // The same bytes are tried as a disk file and as a memory file, so the bounds have to hold
        // for both. The object must live until the inner loops are done.
        LiveMemoryFile inMemory(c.archive);
        for (const std::string& archive : {std::string("damaged.bin"), std::string(inMemory.Name())}) {
            PointBothAt(archive);
            for (RtPackResolver* resolver : {GeneralResolver, MediaResolver}) {
                const Resolved r = Resolve(resolver, "a.txt", resolver == GeneralResolver);
                EXPECT_EQ(0, r.result) << archive;
                EXPECT_EQ("", r.destination) << archive;
            }
        }
    }
}

TEST_F(PackResolverTest, EntryWhoseDataDoesNotUnpackIsAnEmptyFile) {
    const struct {
        const char* name;
        std::string data;
    } cases[] = {
        {"shorter than the size header", "ab"},
        {"size header and broken stream", Le32Text(50) + "\x11\x22\x33\x44\x55"},
        {"absurd unpacked size", Le32Text(0x7FFFFFFF) + LzoEntry("xyz").substr(4)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HandMadePack parts;
        // The packed size follows the new data, so directory and trailer stay valid and only the
        // content of the entry is broken.
        parts.data = c.data;
        WriteDiskFile("pack.bin", parts.Build());
        PointBothAt("pack.bin");
        const Resolved memory = Resolve(GeneralResolver, "a.txt", true);
        // The entry was found, so the call succeeds; the failed unpacking shows only as a file of
        // zero bytes. This differs from a damaged directory, which gives 0.
        EXPECT_EQ(1, memory.result);
        EXPECT_EQ("", ReadWholeFile(memory.destination.c_str()));
        const Resolved media = Resolve(MediaResolver, "a.txt", false);
        EXPECT_EQ(1, media.result);
        EXPECT_EQ("", ReadDiskFile(media.destination));
    }
}

}  // namespace
