// The scene's GLSL shader programs through the shader-object extension:
// building a numbered program from two source files, making it current and
// setting its uniforms and attributes by name.
#include <cstring>
#include <vector>

#include "runtime/RtFile.h"
#include "scene3d/Corvane3D.h"
#include "win32/GlExtensions.h"

namespace {

// The missing-support message comes at most once per run.
bool g_reportMissingShaders = true;

void Report(ShaderErrorFunc report, const char* text) {
    if (report != nullptr) report(text);
}

// The whole file with a terminating 0, or nothing when it cannot be read completely.
std::vector<char> ReadSource(const char* name) {
    RtFile file;
    if (!file.OpenRead(name) || file.size < 0) return {};
    std::vector<char> text(static_cast<std::size_t>(file.size) + 1, 0);
    if (!file.Read(text.data(), file.size)) return {};
    return text;
}

// 1 when the object's compile (or link) status is set; otherwise the
// object's log goes to the callback.
int CheckShaderStatus(GLhandleARB object, bool compile, ShaderErrorFunc report) {
    GLint status = 0;
    GlExt.GetObjectParameterivARB(object, compile ? GL_OBJECT_COMPILE_STATUS_ARB : GL_OBJECT_LINK_STATUS_ARB,
                                  &status);
    if (status != 0) return 1;
    if (report == nullptr) return 0;
    GLint length = 0;
    GlExt.GetObjectParameterivARB(object, GL_OBJECT_INFO_LOG_LENGTH_ARB, &length);
    std::vector<char> log(static_cast<std::size_t>(length > 0 ? length : 0) + 1, 0);
    GlExt.GetInfoLogARB(object, length, nullptr, log.data());
    report(log.data());
    return 0;
}

// Compiles one shader of the entry from the named file; 0 after a failed
// compile (reported with failure); 1 also when the file cannot be read.
int CompileShader(std::uint32_t& slot, GLenum type, const char* name, const char* failure, ShaderErrorFunc report) {
    const std::vector<char> text = ReadSource(name);
    if (text.empty()) return 1;
    const GLhandleARB shader = GlExt.CreateShaderObjectARB(type);
    slot = shader;
    const GLcharARB* source = text.data();
    GlExt.ShaderSourceARB(shader, 1, &source, nullptr);
    GlExt.CompileShaderARB(shader);
    if (CheckShaderStatus(shader, true, report) == 1) return 1;
    Report(report, failure);
    return 0;
}

}  // namespace

int Corvane3D::LoadShaderProgram(int n, const char* vertexName, const char* fragmentName, ShaderErrorFunc report) {
    if (n < 0 || n > 254) return 0;
    if (GlExt.CreateShaderObjectARB == nullptr || GlExt.CompileShaderARB == nullptr ||
        GlExt.LinkProgramARB == nullptr) {
        if (report != nullptr && g_reportMissingShaders) {
            g_reportMissingShaders = false;
            report("No OpenGL 2.0 Shader Support");
        }
        return 0;
    }
    DeleteShaderProgram(n);
    std::uint32_t* entry = shaderPrograms[n];
    int ok = 1;
    if (vertexName != nullptr) {
        ok = CompileShader(entry[1], GL_VERTEX_SHADER_ARB, vertexName, "vertex shader failed", report);
    }
    if (ok == 1 && fragmentName != nullptr) {
        ok = CompileShader(entry[2], GL_FRAGMENT_SHADER_ARB, fragmentName, "fragment shader failed", report);
    }
    if (ok == 1 && (entry[1] != 0 || entry[2] != 0)) {
        const GLhandleARB program = GlExt.CreateProgramObjectARB();
        entry[0] = program;
        if (entry[1] != 0) GlExt.AttachObjectARB(program, entry[1]);
        if (entry[2] != 0) GlExt.AttachObjectARB(program, entry[2]);
        GlExt.LinkProgramARB(program);
        if (CheckShaderStatus(program, false, report) == 0) {
            Report(report, "link shader failed");
            ok = 0;
        }
    }
    return ok;
}

void Corvane3D::UseShaderProgram(int program) {
    if (GlExt.UseProgramObjectARB == nullptr) return;
    if (static_cast<unsigned>(program) > 254) {
        currentProgram = -1;
        GlExt.UseProgramObjectARB(0);
        return;
    }
    currentProgram = program;
    GlExt.UseProgramObjectARB(shaderPrograms[program][0]);
}

namespace {

// The location of the name in the current program, -2 when there is none to ask.
GLint UniformLocation(const Corvane3D& scene, const char* name, ShaderErrorFunc report) {
    if (GlExt.GetUniformLocationARB == nullptr || scene.currentProgram < 0) return -2;
    const GLint location = GlExt.GetUniformLocationARB(scene.shaderPrograms[scene.currentProgram][0], name);
    if (location == -1) {
        Report(report, "undefined uniform:");
        Report(report, name);
    }
    return location;
}

}  // namespace

void Corvane3D::SetShaderUniformFloat(const char* name, float value, ShaderErrorFunc report) {
    const GLint location = UniformLocation(*this, name, report);
    if (location >= 0) GlExt.Uniform1fARB(location, value);
}

void Corvane3D::SetShaderUniformInt(const char* name, std::int32_t value, ShaderErrorFunc report) {
    const GLint location = UniformLocation(*this, name, report);
    if (location >= 0) GlExt.Uniform1iARB(location, value);
}

void Corvane3D::SetShaderAttributeFloat(const char* name, float value, ShaderErrorFunc report) {
    if (GlExt.GetAttribLocationARB == nullptr || GlExt.VertexAttrib1fARB == nullptr || currentProgram < 0) return;
    const GLint location = GlExt.GetAttribLocationARB(shaderPrograms[currentProgram][0], name);
    if (location == -1) {
        Report(report, "undefined attrib:");
        Report(report, name);
        return;
    }
    GlExt.VertexAttrib1fARB(static_cast<GLuint>(location), value);
}
