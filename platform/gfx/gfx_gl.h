#pragma once
// OpenGL entry points beyond 1.1, fetched through SDL once a context exists.
#include <SDL2/SDL_opengl.h>

namespace eg::gfx {

#define EG_GL_FUNCS(X)                                                        \
    X(PFNGLGENBUFFERSPROC, GenBuffers)                                        \
    X(PFNGLDELETEBUFFERSPROC, DeleteBuffers)                                  \
    X(PFNGLBINDBUFFERPROC, BindBuffer)                                        \
    X(PFNGLBUFFERDATAPROC, BufferData)                                        \
    X(PFNGLBUFFERSUBDATAPROC, BufferSubData)                                  \
    X(PFNGLGENVERTEXARRAYSPROC, GenVertexArrays)                              \
    X(PFNGLBINDVERTEXARRAYPROC, BindVertexArray)                              \
    X(PFNGLENABLEVERTEXATTRIBARRAYPROC, EnableVertexAttribArray)              \
    X(PFNGLVERTEXATTRIBPOINTERPROC, VertexAttribPointer)                      \
    X(PFNGLCREATESHADERPROC, CreateShader)                                    \
    X(PFNGLSHADERSOURCEPROC, ShaderSource)                                    \
    X(PFNGLCOMPILESHADERPROC, CompileShader)                                  \
    X(PFNGLGETSHADERIVPROC, GetShaderiv)                                      \
    X(PFNGLGETSHADERINFOLOGPROC, GetShaderInfoLog)                            \
    X(PFNGLCREATEPROGRAMPROC, CreateProgram)                                  \
    X(PFNGLATTACHSHADERPROC, AttachShader)                                    \
    X(PFNGLBINDATTRIBLOCATIONPROC, BindAttribLocation)                        \
    X(PFNGLLINKPROGRAMPROC, LinkProgram)                                      \
    X(PFNGLGETPROGRAMIVPROC, GetProgramiv)                                    \
    X(PFNGLGETPROGRAMINFOLOGPROC, GetProgramInfoLog)                          \
    X(PFNGLUSEPROGRAMPROC, UseProgram)                                        \
    X(PFNGLGETUNIFORMLOCATIONPROC, GetUniformLocation)                        \
    X(PFNGLUNIFORM1IPROC, Uniform1i)                                          \
    X(PFNGLUNIFORM1FPROC, Uniform1f)                                          \
    X(PFNGLUNIFORM2FPROC, Uniform2f)                                          \
    X(PFNGLUNIFORM4FPROC, Uniform4f)                                          \
    X(PFNGLACTIVETEXTUREPROC, ActiveTexture)                                  \
    X(PFNGLBLENDCOLORPROC, BlendColor)                                        \
    X(PFNGLGENERATEMIPMAPPROC, GenerateMipmap)                                \
    X(PFNGLGENSAMPLERSPROC, GenSamplers)                                      \
    X(PFNGLBINDSAMPLERPROC, BindSampler)                                      \
    X(PFNGLSAMPLERPARAMETERIPROC, SamplerParameteri)                          \
    X(PFNGLGENFRAMEBUFFERSPROC, GenFramebuffers)                              \
    X(PFNGLBINDFRAMEBUFFERPROC, BindFramebuffer)                              \
    X(PFNGLFRAMEBUFFERTEXTURE2DPROC, FramebufferTexture2D)                    \
    X(PFNGLCHECKFRAMEBUFFERSTATUSPROC, CheckFramebufferStatus)                \
    X(PFNGLFENCESYNCPROC, FenceSync)                                          \
    X(PFNGLCLIENTWAITSYNCPROC, ClientWaitSync)                                \
    X(PFNGLDELETESYNCPROC, DeleteSync)

// The internal format of every texture. With texels handed over as BGRA, the unsized format keeps
// them in that order in Mesa's software rasteriser, whose linear path samples no other; a sized
// GL_RGBA8 it stores as RGBA. Either holds 8 bits a channel.
constexpr GLint kTextureFormat = GL_RGBA;

struct GL {
#define EG_GL_DECLARE(type, name) type name = nullptr;
    EG_GL_FUNCS(EG_GL_DECLARE)
#undef EG_GL_DECLARE
};
extern GL gl;
// Fetches the entry points for the current context; false when one is missing.
bool LoadGL();

}  // namespace eg::gfx
