/*
 * Checks the score file through a second implementation: a Python script packs the default table
 * or unpacks a saved file, and the results are compared with the game's own bytes and rows.
 * EntryLine and the script's read mode print an entry in the same form, three name codes, the
 * score and seven awards, so lines from both sides compare as texts. A change to that order or to
 * the file's layout has to be made in both.
 */
#include "game/HighscoreOracle.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>

#include "game/GameGlobals.h"
#include "game/GameTestSupport.h"
#include "runtime/StringCommands.h"

namespace gametest {
namespace {

// "default OFFSET" writes the default table; "read OFFSET FILE" prints its entries.
const char* const kScript = R"(import struct, sys
mode, offset = sys.argv[1], int(sys.argv[2])
layout = '<3Bi7B'
if mode == 'default':
    table = [('RZ ', 100000, 3, 0, 3), ('RZ ', 50000, 0, 0, 0), ('RZ ', 25000, 0, 0, 0),
             ('RZ ', 15000, 0, 0, 0), ('RZ ', 5000, 0, 0, 0)] + [('...', 0, 0, 0, 0)] * 15
    out = b''
    for name, score, award_p, award_s, award_e1 in table:
        codes = [(ord(c) + offset) & 0xFF for c in name]
        awards = [(a + offset) & 0xFF for a in (award_p, award_s, award_e1, 0, 0, 0, 0)]
        out += struct.pack(layout, *codes, score + offset, *awards)
    sys.stdout.buffer.write(out)
else:
    data = open(sys.argv[3], 'rb').read()
    for k in range(20):
        fields = struct.unpack_from('<3bi7b', data, 14 * k)
        codes = [(v - offset) & 0xFF for v in fields[:3]]
        print(' '.join(str(v) for v in codes + [v - offset for v in fields[3:]]))
)";

// The script is written to the working directory at each call, and Python runs without user
// settings or site packages, so the machine's set-up has little influence.
std::string RunPython(const std::string& arguments) {
    WriteFile("oracle.py", kScript);
    const std::string command = "python3 -I -S oracle.py " + arguments;
    FILE* pipe = popen(command.c_str(), "r");
    EXPECT_NE(pipe, nullptr) << command;
    // EXPECT_NE records the failure but does not stop, so the null pipe must be kept from fread
    // here.
    if (pipe == nullptr) return "";
    std::string output;
    char buffer[4096];
    // Appends by count, because the default file's bytes may include zeros that would end a C
    // text.
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
    EXPECT_EQ(pclose(pipe), 0) << command;
    return output;
}

// The offset is passed from the game's own global, so the script follows a changed FileChanger.
std::string Offset() { return RtString(FileChanger).buf; }

}  // namespace

std::string PythonDefaultScoreFile() { return RunPython("default " + Offset()); }

// The script reads signed bytes and masks name codes alone: a stored -128 less 23 is -151, which
// gives 105, while a negative award or score stays visible as such.
std::vector<std::string> PythonScoreEntries(const std::string& file) {
    std::vector<std::string> lines;
    std::istringstream in(RunPython("read " + Offset() + " " + file));
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::string EntryLine(const HighScoreRow& row) {
    std::ostringstream line;
    for (RtInteger p = 0; p < 3; ++p) line << GetCharCode(GetSubstring(row.name, p, 1)) << ' ';
    line << RtString(row.score).buf;
    // The awards follow the file's order, awardP before awardS, not the order in which a row may
    // name them.
    for (RtNumber award :
         {row.awardP, row.awardS, row.awardE1, row.awardE2, row.awardE3, row.awardI, row.awardC}) {
        line << ' ' << RtString(award).buf;
    }
    return line.str();
}

// Entry i is at index i - 1 of the result, as row 0 is left out.
std::vector<std::string> TableLines() {
    std::vector<std::string> lines;
    for (RtInteger i = 1; i <= 20; ++i) lines.push_back(EntryLine(HighScores.At(i)));
    return lines;
}

}  // namespace gametest
