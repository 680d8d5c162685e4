// qvx_pack: copies a program and appends to the copy a pack of the given files.
//
//   qvx_pack PROGRAM OUTPUT [FILE...]
//
// Each file becomes an entry named after its file name (without folders),
// packed with codec method 1. The packed data comes first, then the directory
// (length byte, name, data offset, packed size per entry; a 0 byte ends it),
// then the trailer 's', 'b', 'X' and the directory offset. Every offset is
// negative, counted from the end of OUTPUT, so the pack works whatever the
// program's size.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "runtime/RtPackCodec.h"

namespace {

namespace fs = std::filesystem;

struct Entry {
    std::string name;
    std::int64_t dataStart = 0;  // from the start of OUTPUT
    std::int32_t packedSize = 0;
};

int Fail(const std::string& message) {
    std::fprintf(stderr, "qvx_pack: %s\n", message.c_str());
    return 1;
}

bool ReadWhole(const fs::path& path, std::vector<std::uint8_t>& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

void PutLe32(std::vector<std::uint8_t>& out, std::int64_t value) {
    const auto bits = static_cast<std::uint32_t>(static_cast<std::int32_t>(value));
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
}

bool SameNameIgnoringCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t k = 0; k < a.size(); ++k) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[k]) != lower(b[k])) return false;
    }
    return true;
}

// Builds the pack that follows a program of programSize bytes.
int BuildPack(std::int64_t programSize, const std::vector<fs::path>& files, std::vector<std::uint8_t>& pack) {
    std::vector<Entry> entries;
    auto codec = std::make_unique<RtPackCodec>();
    codec->method = kPackMethodLzo;
    for (const fs::path& file : files) {
        Entry entry{file.filename().string(), programSize + static_cast<std::int64_t>(pack.size()), 0};
        if (entry.name.empty() || entry.name.size() > 255) return Fail("bad entry name for " + file.string());
        for (const Entry& other : entries) {
            if (SameNameIgnoringCase(other.name, entry.name)) return Fail("two entries named " + entry.name);
        }
        std::vector<std::uint8_t> bytes;
        if (!ReadWhole(file, bytes)) return Fail("cannot read " + file.string());
        if (bytes.size() > static_cast<std::size_t>(kPackMaxUnpackedBytes)) return Fail("too large: " + file.string());
        codec->Reset();
        entry.packedSize = codec->Encode(bytes.data(), static_cast<std::int32_t>(bytes.size()));
        if (entry.packedSize == 0) return Fail("cannot pack " + file.string());
        pack.insert(pack.end(), codec->output.begin(), codec->output.begin() + entry.packedSize);
        entries.push_back(entry);
    }

    const std::int64_t directoryStart = programSize + static_cast<std::int64_t>(pack.size());
    std::int64_t total = directoryStart + 1 + 7;
    for (const Entry& entry : entries) total += 1 + static_cast<std::int64_t>(entry.name.size()) + 8;
    if (total > std::numeric_limits<std::int32_t>::max()) return Fail("the packed program exceeds 2 GB");

    for (const Entry& entry : entries) {
        pack.push_back(static_cast<std::uint8_t>(entry.name.size()));
        pack.insert(pack.end(), entry.name.begin(), entry.name.end());
        PutLe32(pack, entry.dataStart - total);
        PutLe32(pack, entry.packedSize);
    }
    pack.push_back(0);
    pack.insert(pack.end(), {'s', 'b', 'X'});
    PutLe32(pack, directoryStart - total);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return Fail("usage: qvx_pack PROGRAM OUTPUT [FILE...]");
    const fs::path program = argv[1];
    const fs::path output = argv[2];
    const std::vector<fs::path> files(argv + 3, argv + argc);

    std::error_code error;
    const std::uintmax_t programSize = fs::file_size(program, error);
    if (error) return Fail("cannot read " + program.string());
    std::vector<std::uint8_t> pack;
    if (const int failed = BuildPack(static_cast<std::int64_t>(programSize), files, pack)) return failed;

    // A copy keeps the program's permissions, so the output still runs.
    if (!fs::copy_file(program, output, fs::copy_options::overwrite_existing, error)) {
        return Fail("cannot write " + output.string());
    }
    std::ofstream out(output, std::ios::binary | std::ios::app);
    out.write(reinterpret_cast<const char*>(pack.data()), static_cast<std::streamsize>(pack.size()));
    out.close();
    if (!out) {
        fs::remove(output, error);
        return Fail("cannot write " + output.string());
    }
    return 0;
}
