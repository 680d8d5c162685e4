// Runs the scene render program and checks its pictures and shader programs:
// each object that the scene object draws matches Mesa drawing the same
// triangles straight through OpenGL (away from the edges at most 1 % of the
// pixels differ by more than one step per channel), and shader programs
// compile, link, take their uniforms and report Mesa's own logs.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "support/Scratch.h"
#include "tests/win32/support/ChildProgram.h"

namespace {

constexpr unsigned kExitTimeoutMs = 60000;

using Lines = std::map<std::string, std::vector<double>>;
using Texts = std::map<std::string, std::vector<std::string>>;

// What a single run of the program left behind: the numbers of both reports and the texts, sorted
// by case.
struct Outcome {
    Lines render, shaders;
    Texts texts;
};

Lines ReadLines(const char* name) {
    Lines lines;
    for (const auto& [key, values] : qvxtest::ReadReportLines(qvxtest::ScratchDirectory() / name)) {
        // A name that occurs twice keeps the values of its last line.
        lines[key] = values;
    }
    return lines;
}

// "\x1d" NAME "\n" then texts each ended by "\x1e", per case.
Texts ReadTexts() {
    Texts texts;
    // The texts can hold line breaks of their own, as compiler logs do, so the file is read whole
    // and cut at control characters instead of by lines.
    const std::string all = qvxtest::ReadWholeFile(qvxtest::ScratchDirectory() / "shader-texts.txt");
    std::size_t at = 0;
    while ((at = all.find('\x1d', at)) != std::string::npos) {
        const std::size_t nameEnd = all.find('\n', at);
        // The last case has no marker after it; find then gives npos, and the min turns that into
        // the end of the file.
        const std::size_t caseEnd = std::min(all.find('\x1d', at + 1), all.size());
        // The entry is made even if no text follows, so a case that reported nothing has an empty
        // list.
        std::vector<std::string>& list = texts[all.substr(at + 1, nameEnd - at - 1)];
        for (std::size_t k = nameEnd + 1; k < caseEnd;) {
            const std::size_t end = all.find('\x1e', k);
            list.push_back(all.substr(k, end - k));
            k = end + 1;
        }
        // This is the next case's marker or the end of the file, where the next find fails and
        // ends the loop.
        at = caseEnd;
    }
    return texts;
}

// The static is filled on the first call, so the program runs once per test process and all tests
// here share the result. A failed exit code is charged to the test that called first; the reports
// are read regardless. The run has to come before the reads, as it writes the files.
const Outcome& Outcomes() {
    static const Outcome outcome = [] {
        const std::string command = "\"" + qvxtest::ProgramFolder() + "\\scene_render_test_program.exe\"";
        EXPECT_EQ(qvxtest::RunChildProgram(command, "", kExitTimeoutMs), 0) << command;
        return Outcome{ReadLines("render.txt"), ReadLines("shaders.txt"), ReadTexts()};
    }();
    return outcome;
}

// A name that is not in the report gives a shared empty vector, so a test fails on its size or
// value comparison instead of indexing into nothing. The reference stays valid because the outcome
// is static.
const std::vector<double>& Line(const Lines& lines, const std::string& name) {
    static const std::vector<double> none;
    const auto found = lines.find(name);
    return found == lines.end() ? none : found->second;
}

// An unknown case and one without texts both come back as an empty list.
const std::vector<std::string>& TextsOf(const std::string& name) {
    static const std::vector<std::string> none;
    const auto found = Outcomes().texts.find(name);
    return found == Outcomes().texts.end() ? none : found->second;
}

// The parameter is the name of a line in render.txt.
class SceneRenderPixels : public ::testing::TestWithParam<const char*> {};

TEST_P(SceneRenderPixels, MatchesMesaDrawingTheSameTriangles) {
    // interior, differing, our object and Mesa's, our black pixels and Mesa's
    const std::vector<double>& f = Line(Outcomes().render, GetParam());
    ASSERT_EQ(f.size(), 6u) << GetParam();
    // The lower bound keeps an empty or nearly empty picture from passing, as it would have no
    // differing pixels either.
    EXPECT_GT(f[0], 4000) << "pixels compared";
    // With 5000 pixels compared, up to 50 may differ.
    EXPECT_LE(f[1], f[0] / 100) << f[1] << " of " << f[0] << " differ";
    EXPECT_NEAR(f[2], f[3], f[3] / 100) << "object pixels";
    // The fixed 20 leaves some room where Mesa draws few or no black pixels; at 300 the tolerance
    // is 50.
    EXPECT_NEAR(f[4], f[5], 20 + f[5] / 10) << "black pixels";
}

INSTANTIATE_TEST_SUITE_P(Objects, SceneRenderPixels,
                         ::testing::Values("lit", "blended", "cel", "spheremap", "bump", "nosprite"));

TEST(SceneRenderOutline, TheCelShadedObjectHasABlackOutline) {
    const std::vector<double>& f = Line(Outcomes().render, "cel");
    ASSERT_EQ(f.size(), 6u);
    // This looks at Mesa's picture, to prove that the case has an outline at all. Together with
    // the black pixel tolerance above, it means our picture must have more than 250 black pixels
    // too.
    EXPECT_GT(f[5], 300) << "black pixels of Mesa's outline";
}

TEST(SceneShaders, AProgramCompilesLinksAndTakesItsUniforms) {
    const Lines& s = Outcomes().shaders;
    EXPECT_EQ(Line(s, "good-load"), (std::vector<double>{1}));
    EXPECT_EQ(Line(s, "good-status"), (std::vector<double>{1, 2}));
    EXPECT_EQ(Line(s, "good-current"), (std::vector<double>{1}));
    EXPECT_EQ(Line(s, "good-uniforms"), (std::vector<double>{0.75, 3}));
    // tint 0.75, steps 3 / 4 and the attribute 0.5, drawn by Mesa.
    const std::vector<double>& pixel = Line(s, "good-pixel");
    ASSERT_EQ(pixel.size(), 3u);
    // 0.75 * 255 is 191.25 and 0.5 * 255 is 127.5, which may be rounded either way, hence the
    // tolerance of one step.
    EXPECT_NEAR(pixel[0], 191, 1);
    EXPECT_NEAR(pixel[1], 191, 1);
    EXPECT_NEAR(pixel[2], 128, 1);
    EXPECT_TRUE(TextsOf("good").empty());
}

TEST(SceneShaders, MisspeltNamesAreReportedAndChangeNothing) {
    // Each report is a pair, the message and then the name as it was misspelt, with the uniform's
    // pair first.
    EXPECT_EQ(TextsOf("misspelt"),
              (std::vector<std::string>{"undefined uniform:", "tnit", "undefined attrib:", "wieght"}));
    // The value is still 0.75, the same as in the good case.
    EXPECT_EQ(Line(Outcomes().shaders, "misspelt"), (std::vector<double>{0.75}));
}

TEST(SceneShaders, AProgramOfAFragmentShaderAloneLinks) {
    // This case and the one with the unreadable vertex source must give the same three ones, so
    // both end as a program without a vertex shader.
    EXPECT_EQ(Line(Outcomes().shaders, "fragment-only"), (std::vector<double>{1, 1, 1}));
    EXPECT_TRUE(TextsOf("fragment-only").empty());
    // A vertex source that cannot be read is left out without a report.
    EXPECT_EQ(Line(Outcomes().shaders, "missing-vertex"), (std::vector<double>{1, 1, 1}));
    EXPECT_TRUE(TextsOf("missing-vertex").empty());
}

TEST(SceneShaders, AVertexCompileErrorReachesTheCallbackWithMesasLog) {
    const std::vector<std::string>& texts = TextsOf("vertex-error");
    // A failure arrives as two texts: Mesa's log first, then a fixed message that names the stage.
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_NE(texts[0].find("0:3("), std::string::npos) << texts[0];
    EXPECT_NE(texts[0].find("syntax error"), std::string::npos) << texts[0];
    EXPECT_EQ(texts[1], "vertex shader failed");
    // No program, no fragment shader; making it current selects the fixed pipeline.
    const std::vector<double>& line = Line(Outcomes().shaders, "vertex-error");
    ASSERT_EQ(line.size(), 5u);
    EXPECT_EQ(line[0], 0);
    EXPECT_EQ(line[1], 0);
    EXPECT_EQ(line[2], 0) << "compile status";
    EXPECT_EQ(line[3], 0);
    EXPECT_EQ(line[4], 0);
}

TEST(SceneShaders, FragmentAndLinkErrorsReachTheCallbackWithMesasLog) {
    const std::vector<std::string>& fragment = TextsOf("fragment-error");
    ASSERT_EQ(fragment.size(), 2u);
    // Only a part of the log is searched for, so the position and the rest of Mesa's wording may
    // vary.
    EXPECT_NE(fragment[0].find("`nothing' undeclared"), std::string::npos) << fragment[0];
    EXPECT_EQ(fragment[1], "fragment shader failed");
    EXPECT_EQ(Line(Outcomes().shaders, "fragment-error"), (std::vector<double>{0}));

    const std::vector<std::string>& link = TextsOf("link-error");
    ASSERT_EQ(link.size(), 2u);
    EXPECT_NE(link[0].find("main"), std::string::npos) << link[0];
    EXPECT_EQ(link[1], "link shader failed");
    EXPECT_EQ(Line(Outcomes().shaders, "link-error"), (std::vector<double>{0, 0}));
}

TEST(SceneShaders, NumbersOutsideTheTableAreRefusedOrSelectTheFixedPipeline) {
    // A refused number is silent: the line holds zeros and no text reaches the callback, unlike
    // the compile and link errors above.
    EXPECT_EQ(Line(Outcomes().shaders, "refused"), (std::vector<double>{0, 0}));
    EXPECT_TRUE(TextsOf("refused").empty());
    EXPECT_EQ(Line(Outcomes().shaders, "fixed"), (std::vector<double>{0, -1, 0, -1}));
}

}  // namespace
