/*
 * Fills the global table gl by looking up each listed function by name through SDL.
 */
#include "platform/gfx/gfx_gl.h"

#include <SDL2/SDL.h>

#include <cstdio>

namespace eg::gfx {

GL gl;

bool LoadGL() {
    bool ok = true;
// A missing function is reported and loading goes on, so one run names them all.
#define EG_GL_LOAD(type, name)                                                        \
    gl.name = reinterpret_cast<type>(SDL_GL_GetProcAddress("gl" #name));              \
    if (!gl.name) {                                                                   \
        std::fprintf(stderr, "OpenGL function gl" #name " is not available\n");       \
        ok = false;                                                                   \
    }
    EG_GL_FUNCS(EG_GL_LOAD)
#undef EG_GL_LOAD
    return ok;
}

}  // namespace eg::gfx
