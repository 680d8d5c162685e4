// The OpenGL extension entry points that the display loads once its context exists.
//
// An entry point that the driver does not offer stays null.
#pragma once

#include <windows.h>

#include <GL/gl.h>
#include <GL/glext.h>

struct GlExtensionEntries {
    PFNGLACTIVETEXTUREARBPROC ActiveTextureARB;
    PFNGLMULTITEXCOORD2FARBPROC MultiTexCoord2fARB;
    PFNGLCLIENTACTIVETEXTUREARBPROC ClientActiveTextureARB;
    PFNGLGENBUFFERSARBPROC GenBuffersARB;
    PFNGLBINDBUFFERARBPROC BindBufferARB;
    PFNGLBUFFERDATAARBPROC BufferDataARB;
    PFNGLDELETEBUFFERSARBPROC DeleteBuffersARB;
    PFNGLMAPBUFFERARBPROC MapBufferARB;
    PFNGLUNMAPBUFFERARBPROC UnmapBufferARB;
    PFNGLGETBUFFERPARAMETERIVARBPROC GetBufferParameterivARB;
    PFNGLCREATEPROGRAMOBJECTARBPROC CreateProgramObjectARB;
    PFNGLDELETEOBJECTARBPROC DeleteObjectARB;
    PFNGLCREATESHADEROBJECTARBPROC CreateShaderObjectARB;
    PFNGLSHADERSOURCEARBPROC ShaderSourceARB;
    PFNGLCOMPILESHADERARBPROC CompileShaderARB;
    PFNGLGETOBJECTPARAMETERIVARBPROC GetObjectParameterivARB;
    PFNGLATTACHOBJECTARBPROC AttachObjectARB;
    PFNGLGETINFOLOGARBPROC GetInfoLogARB;
    PFNGLLINKPROGRAMARBPROC LinkProgramARB;
    PFNGLUSEPROGRAMOBJECTARBPROC UseProgramObjectARB;
    PFNGLGETUNIFORMLOCATIONARBPROC GetUniformLocationARB;
    PFNGLUNIFORM1FARBPROC Uniform1fARB;
    PFNGLUNIFORM1IARBPROC Uniform1iARB;
    PFNGLGETATTRIBLOCATIONARBPROC GetAttribLocationARB;
    PFNGLVERTEXATTRIB1FARBPROC VertexAttrib1fARB;
    PFNGLBINDRENDERBUFFEREXTPROC BindRenderbufferEXT;
    PFNGLDELETERENDERBUFFERSEXTPROC DeleteRenderbuffersEXT;
    PFNGLGENRENDERBUFFERSEXTPROC GenRenderbuffersEXT;
    PFNGLRENDERBUFFERSTORAGEEXTPROC RenderbufferStorageEXT;
    PFNGLBINDFRAMEBUFFEREXTPROC BindFramebufferEXT;
    PFNGLDELETEFRAMEBUFFERSEXTPROC DeleteFramebuffersEXT;
    PFNGLGENFRAMEBUFFERSEXTPROC GenFramebuffersEXT;
    PFNGLCHECKFRAMEBUFFERSTATUSEXTPROC CheckFramebufferStatusEXT;
    PFNGLFRAMEBUFFERTEXTURE2DEXTPROC FramebufferTexture2DEXT;
    PFNGLFRAMEBUFFERRENDERBUFFEREXTPROC FramebufferRenderbufferEXT;
    PFNGLGETFRAMEBUFFERATTACHMENTPARAMETERIVEXTPROC GetFramebufferAttachmentParameterivEXT;
};

extern GlExtensionEntries GlExt;

// The driver's entry point of that name as the function type F, or null.
template <typename F>
F GetGlEntryPoint(const char* name) {
    return reinterpret_cast<F>(reinterpret_cast<void (*)()>(wglGetProcAddress(name)));
}

// Loads the groups whose extension the current context's extension string
// names (a plain substring search).
void LoadGlExtensions();
// Loads the framebuffer-object entry points by name, whatever the extension
// string says; each stays null when the driver does not return it.
void LoadFramebufferEntryPoints();
