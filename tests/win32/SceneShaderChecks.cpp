// Report lines of CheckShaders:
//   good-load RESULT, good-status LINKED ATTACHED,
//   good-current SAME_PROGRAM, good-uniforms TINT STEPS, good-pixel R G B
//     (a square drawn with the program: tint, steps / 4 and the attribute);
//   misspelt TINT_AFTER; fragment-only RESULT LINKED ATTACHED;
//   missing-vertex RESULT LINKED ATTACHED; vertex-error RESULT PROGRAM
//     COMPILED FRAGMENT CURRENT_PROGRAM; fragment-error RESULT;
//   link-error RESULT LINKED; refused RESULT_255 RESULT_NEGATIVE;
//   fixed PROGRAM_300 CURRENT_300 PROGRAM_NEGATIVE CURRENT_NEGATIVE.
// Each case's callback texts go to "shader-texts.txt" as "\x1d" NAME "\n"
// followed by the texts, each ended by "\x1e".
#include "tests/win32/SceneShaderChecks.h"

#include <GL/gl.h>
#include <GL/glext.h>
#include <windows.h>

#include <sstream>
#include <string>
#include <vector>

#include "scene3d/Corvane3D.h"
#include "tests/win32/support/TestProgram.h"
#include "tests/win32/support/TestScreen.h"
#include "win32/GlExtensions.h"

namespace qvxtest {

namespace {

// ftransform applies the fixed pipeline's matrices, so the identity matrices that CentrePixel
// loads make the square's coordinates clip coordinates. The attribute reaches the fragment shader
// only through the varying.
const char* const kVertex =
    "attribute float weight;\n"
    "varying float passed;\n"
    "void main() {\n"
    "    passed = weight;\n"
    "    gl_Position = ftransform();\n"
    "}\n";
// Each input has its own colour channel, so a wrong pixel tells which one failed: tint 0.75, steps
// 3 and weight 0.5 give (0.75, 0.75, 0.5), about 191 191 128 in bytes.
const char* const kFragment =
    "uniform float tint;\n"
    "uniform int steps;\n"
    "varying float passed;\n"
    "void main() {\n"
    "    gl_FragColor = vec4(tint, float(steps) / 4.0, passed, 1.0);\n"
    "}\n";
// Reads no varying, so it can link without a vertex shader.
const char* const kPlainFragment = "void main() { gl_FragColor = vec4(0.5, 0.25, 1.0, 1.0); }\n";
// A syntax error on line 3.
const char* const kBrokenVertex =
    "void main() {\n"
    "    gl_Position = ftransform();\n"
    "    gl_Position.x = ;\n"
    "}\n";
// Fails to compile, since the name it assigns is declared nowhere.
const char* const kUndeclaredFragment = "void main() { gl_FragColor = nothing; }\n";
// Valid to compile, as a shader object may lack main; the error comes only when the program is
// linked.
const char* const kFragmentWithoutMain = "uniform float tint;\nfloat scaled(float x) { return x * tint; }\n";

// Gathers the texts of all cases. It stands outside the functions because Collect is passed as a
// plain function and has nowhere else to keep them; nothing here clears it.
std::string Texts;

// The callback handed to the loader and the setters. The end mark keeps texts apart even when one
// spans several lines; text must not be null.
void Collect(const char* text) {
    Texts += text;
    Texts += '\x1e';
}

// Call this before a case's first loader or setter call: Collect does not know the case, so a text
// belongs to the last name written.
void StartCase(const char* name) {
    Texts += '\x1d';
    Texts += name;
    Texts += '\n';
}

// Returns the path rather than the text, because LoadShaderProgram is given file names.
std::string Source(const char* name, const char* text) {
    WriteTempFile(name, text);
    return TempFile(name);
}

// Queries that read the state back from OpenGL itself, so the report does not rest on what the
// scene object says. An entry point may be null; CheckShaders tests all five before using one.
struct Gl {
    PFNGLGETOBJECTPARAMETERIVARBPROC GetObjectParameteriv;
    PFNGLGETHANDLEARBPROC GetHandle;
    PFNGLGETUNIFORMFVARBPROC GetUniformfv;
    PFNGLGETUNIFORMIVARBPROC GetUniformiv;
    PFNGLGETUNIFORMLOCATIONARBPROC GetUniformLocation;

    Gl()
        : GetObjectParameteriv(
              GetGlEntryPoint<PFNGLGETOBJECTPARAMETERIVARBPROC>("glGetObjectParameterivARB")),
          GetHandle(GetGlEntryPoint<PFNGLGETHANDLEARBPROC>("glGetHandleARB")),
          GetUniformfv(GetGlEntryPoint<PFNGLGETUNIFORMFVARBPROC>("glGetUniformfvARB")),
          GetUniformiv(GetGlEntryPoint<PFNGLGETUNIFORMIVARBPROC>("glGetUniformivARB")),
          GetUniformLocation(GetGlEntryPoint<PFNGLGETUNIFORMLOCATIONARBPROC>("glGetUniformLocationARB")) {}

    // The -1 survives when the query fails, as for object 0, and so stands apart from a false
    // status or a count of 0.
    int Parameter(std::uint32_t object, GLenum name) const {
        GLint value = -1;
        GetObjectParameteriv(object, name, &value);
        return value;
    }
};

// The centre pixel of a square over the middle of the screen, drawn with
// whatever program is current and nothing else of the fixed pipeline.
void CentrePixel(std::ostream& out) {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_LIGHTING);
    glDisable(GL_BLEND);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // Cleared to black, so a square that was not drawn reads as 0 0 0.
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glBegin(GL_QUADS);
    glVertex2f(-0.5f, -0.5f);
    glVertex2f(0.5f, -0.5f);
    glVertex2f(0.5f, 0.5f);
    glVertex2f(-0.5f, 0.5f);
    glEnd();
    glFinish();
    unsigned char rgb[3] = {};
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(kTestScreenWidth / 2, kTestScreenHeight / 2, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, rgb);
    // Without the casts the stream would write the bytes as characters.
    out << int(rgb[0]) << " " << int(rgb[1]) << " " << int(rgb[2]);
}

}  // namespace

std::string CheckShaders(Corvane3D& scene) {
    const Gl gl;
    std::ostringstream out;
    // The empty report means that the checks could not run; no shader file or text file is written
    // then.
    if (gl.GetObjectParameteriv == nullptr || gl.GetHandle == nullptr || gl.GetUniformfv == nullptr ||
        gl.GetUniformiv == nullptr || gl.GetUniformLocation == nullptr) {
        return out.str();
    }
    const std::string vertex = Source("good.vert", kVertex), fragment = Source("good.frag", kFragment);
    const std::string plain = Source("plain.frag", kPlainFragment);

    StartCase("good");
    out << "good-load " << scene.LoadShaderProgram(3, vertex.c_str(), fragment.c_str(), Collect) << "\n";
    // In a slot, entry 0 is read as the program, 1 as the vertex shader and 2 as the fragment
    // shader.
    const std::uint32_t program = scene.shaderPrograms[3][0];
    out << "good-status " << gl.Parameter(program, GL_OBJECT_LINK_STATUS_ARB) << " "
        << gl.Parameter(program, GL_OBJECT_ATTACHED_OBJECTS_ARB) << "\n";
    // The setters below take no slot number, so the program must be current first.
    scene.UseShaderProgram(3);
    // With no program bound the handle is 0 too, so a program of 0 would match without the first
    // test.
    out << "good-current " << (program != 0 && gl.GetHandle(GL_PROGRAM_OBJECT_ARB) == program) << "\n";
    scene.SetShaderUniformFloat("tint", 0.75f, Collect);
    scene.SetShaderUniformInt("steps", 3, Collect);
    scene.SetShaderAttributeFloat("weight", 0.5f, Collect);
    GLfloat tint = -1;
    GLint steps = -1;
    gl.GetUniformfv(program, gl.GetUniformLocation(program, "tint"), &tint);
    gl.GetUniformiv(program, gl.GetUniformLocation(program, "steps"), &steps);
    out << "good-uniforms " << tint << " " << steps << "\n";
    out << "good-pixel ";
    CentrePixel(out);
    out << "\n";

    StartCase("misspelt");
    // Slot 3's program is still the selected one. Reading tint back as 0.75 shows that the unknown
    // name changed nothing; 0.25 would show that it landed there.
    scene.SetShaderUniformFloat("tnit", 0.25f, Collect);
    scene.SetShaderAttributeFloat("wieght", 0.25f, Collect);
    gl.GetUniformfv(program, gl.GetUniformLocation(program, "tint"), &tint);
    out << "misspelt " << tint << "\n";

    StartCase("fragment-only");
    // The slot is read in the same statement that fills it. This relies on << evaluating its left
    // side first, as C++17 guarantees.
    out << "fragment-only " << scene.LoadShaderProgram(4, nullptr, plain.c_str(), Collect) << " "
        << gl.Parameter(scene.shaderPrograms[4][0], GL_OBJECT_LINK_STATUS_ARB) << " "
        << gl.Parameter(scene.shaderPrograms[4][0], GL_OBJECT_ATTACHED_OBJECTS_ARB) << "\n";

    StartCase("missing-vertex");
    out << "missing-vertex "
        << scene.LoadShaderProgram(5, TempFile("absent.vert").c_str(), plain.c_str(), Collect) << " "
        << gl.Parameter(scene.shaderPrograms[5][0], GL_OBJECT_LINK_STATUS_ARB) << " "
        << gl.Parameter(scene.shaderPrograms[5][0], GL_OBJECT_ATTACHED_OBJECTS_ARB) << "\n";

    StartCase("vertex-error");
    const std::string broken = Source("broken.vert", kBrokenVertex);
    // Kept in a variable because the slot has to be selected between the load and the report line,
    // which also shows the program then current.
    const int brokenResult = scene.LoadShaderProgram(6, broken.c_str(), fragment.c_str(), Collect);
    scene.UseShaderProgram(6);
    out << "vertex-error " << brokenResult << " " << scene.shaderPrograms[6][0] << " "
        << gl.Parameter(scene.shaderPrograms[6][1], GL_OBJECT_COMPILE_STATUS_ARB) << " "
        << scene.shaderPrograms[6][2] << " " << gl.GetHandle(GL_PROGRAM_OBJECT_ARB) << "\n";

    StartCase("fragment-error");
    const std::string undeclared = Source("undeclared.frag", kUndeclaredFragment);
    // The vertex shader is the good one, so only the fragment shader can cause the failure.
    out << "fragment-error " << scene.LoadShaderProgram(7, vertex.c_str(), undeclared.c_str(), Collect)
        << "\n";

    StartCase("link-error");
    const std::string noMain = Source("nomain.frag", kFragmentWithoutMain);
    out << "link-error " << scene.LoadShaderProgram(8, nullptr, noMain.c_str(), Collect) << " "
        << gl.Parameter(scene.shaderPrograms[8][0], GL_OBJECT_LINK_STATUS_ARB) << "\n";

    StartCase("refused");
    // Only the results are reported: no slot is read for these numbers, as -1 is no valid index.
    out << "refused " << scene.LoadShaderProgram(255, vertex.c_str(), fragment.c_str(), Collect) << " "
        << scene.LoadShaderProgram(-1, vertex.c_str(), fragment.c_str(), Collect) << "\n";

    StartCase("fixed");
    // Slot 3 is selected before each number outside the range, so a handle of 0 afterwards comes
    // from that call and not from an earlier state.
    scene.UseShaderProgram(3);
    scene.UseShaderProgram(300);
    out << "fixed " << gl.GetHandle(GL_PROGRAM_OBJECT_ARB) << " " << scene.currentProgram;
    scene.UseShaderProgram(3);
    scene.UseShaderProgram(-1);
    out << " " << gl.GetHandle(GL_PROGRAM_OBJECT_ARB) << " " << scene.currentProgram << "\n";

    // Written after the last case, since Texts grows until then.
    WriteTempFile("shader-texts.txt", Texts);
    return out.str();
}

}  // namespace qvxtest
