// Loads the OpenGL extension entry points by name from the driver.
#include "win32/GlExtensions.h"

#include <cstring>

// Fills the shared GlExt table with function pointers looked up by name through wglGetProcAddress,
// which needs a current OpenGL context. Lists pair each name with the address of its slot, and one
// loop stores the results. LoadGlExtensions loads a list only if the extension string names its
// extension, while LoadFramebufferEntryPoints asks for its list regardless. The table starts
// zeroed, so a slot is null until a lookup succeeds, and callers must check it before calling
// through it.
GlExtensionEntries GlExt = {};

namespace {

// Name and slot must belong together, as the cast in Slot hides a mismatched function type from
// the compiler.
struct EntryPoint {
    const char* name;
    PROC* slot;
};

// Gives slots of differing function-pointer types one common type, so that a single loop can fill
// them all.
template <typename T>
PROC* Slot(T& pointer) {
    return reinterpret_cast<PROC*>(&pointer);
}

void LoadEntries(const EntryPoint* entries, int count) {
    for (int i = 0; i < count; ++i) *entries[i].slot = wglGetProcAddress(entries[i].name);
}

void LoadGroup(const char* extensions, const char* extension, const EntryPoint* entries, int count) {
    // A missing extension leaves the group's slots untouched, so they keep the null they started
    // with.
    if (std::strstr(extensions, extension) == nullptr) return;
    LoadEntries(entries, count);
}

}  // namespace

void LoadGlExtensions() {
    const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    // glGetString returns null without a current context; nothing is loaded then.
    if (extensions == nullptr) return;
    // The buffer-object functions are in this list too, so they load only when GL_ARB_multitexture
    // is named.
    const EntryPoint multitexture[] = {
        {"glActiveTextureARB", Slot(GlExt.ActiveTextureARB)},
        {"glMultiTexCoord2fARB", Slot(GlExt.MultiTexCoord2fARB)},
        {"glClientActiveTextureARB", Slot(GlExt.ClientActiveTextureARB)},
        {"glGenBuffersARB", Slot(GlExt.GenBuffersARB)},
        {"glBindBufferARB", Slot(GlExt.BindBufferARB)},
        {"glBufferDataARB", Slot(GlExt.BufferDataARB)},
        {"glDeleteBuffersARB", Slot(GlExt.DeleteBuffersARB)},
        {"glMapBufferARB", Slot(GlExt.MapBufferARB)},
        {"glUnmapBufferARB", Slot(GlExt.UnmapBufferARB)},
        {"glGetBufferParameterivARB", Slot(GlExt.GetBufferParameterivARB)},
    };
    const EntryPoint fragmentProgram[] = {
        {"glCreateProgramObjectARB", Slot(GlExt.CreateProgramObjectARB)},
        {"glDeleteObjectARB", Slot(GlExt.DeleteObjectARB)},
        {"glCreateShaderObjectARB", Slot(GlExt.CreateShaderObjectARB)},
        {"glShaderSourceARB", Slot(GlExt.ShaderSourceARB)},
        {"glCompileShaderARB", Slot(GlExt.CompileShaderARB)},
        {"glGetObjectParameterivARB", Slot(GlExt.GetObjectParameterivARB)},
        {"glAttachObjectARB", Slot(GlExt.AttachObjectARB)},
        {"glGetInfoLogARB", Slot(GlExt.GetInfoLogARB)},
        {"glLinkProgramARB", Slot(GlExt.LinkProgramARB)},
        {"glUseProgramObjectARB", Slot(GlExt.UseProgramObjectARB)},
        {"glGetUniformLocationARB", Slot(GlExt.GetUniformLocationARB)},
        {"glUniform1fARB", Slot(GlExt.Uniform1fARB)},
        {"glUniform1iARB", Slot(GlExt.Uniform1iARB)},
        {"glGetAttribLocationARB", Slot(GlExt.GetAttribLocationARB)},
        {"glVertexAttrib1fARB", Slot(GlExt.VertexAttrib1fARB)},
    };
    // The count is derived from the array's size, so a new row needs no other change here.
    LoadGroup(extensions, "GL_ARB_multitexture", multitexture, sizeof multitexture / sizeof *multitexture);
    LoadGroup(extensions, "GL_ARB_fragment_program", fragmentProgram,
              sizeof fragmentProgram / sizeof *fragmentProgram);
}

void LoadFramebufferEntryPoints() {
    const EntryPoint framebuffer[] = {
        {"glBindRenderbufferEXT", Slot(GlExt.BindRenderbufferEXT)},
        {"glDeleteRenderbuffersEXT", Slot(GlExt.DeleteRenderbuffersEXT)},
        {"glGenRenderbuffersEXT", Slot(GlExt.GenRenderbuffersEXT)},
        {"glRenderbufferStorageEXT", Slot(GlExt.RenderbufferStorageEXT)},
        {"glBindFramebufferEXT", Slot(GlExt.BindFramebufferEXT)},
        {"glDeleteFramebuffersEXT", Slot(GlExt.DeleteFramebuffersEXT)},
        {"glGenFramebuffersEXT", Slot(GlExt.GenFramebuffersEXT)},
        {"glCheckFramebufferStatusEXT", Slot(GlExt.CheckFramebufferStatusEXT)},
        {"glFramebufferTexture2DEXT", Slot(GlExt.FramebufferTexture2DEXT)},
        {"glFramebufferRenderbufferEXT", Slot(GlExt.FramebufferRenderbufferEXT)},
        {"glGetFramebufferAttachmentParameterivEXT", Slot(GlExt.GetFramebufferAttachmentParameterivEXT)},
    };
    LoadEntries(framebuffer, sizeof framebuffer / sizeof *framebuffer);
}
