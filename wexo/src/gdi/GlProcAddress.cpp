// wglGetProcAddress answers from the GL loader that matches the current
// context: OSMesa's when an OSMesa context is current in this process (the
// offscreen tools and tests), else GLX's or EGL's, whichever made the canvas's
// context. All are found at run time, so wexo links none of them itself.
#include <dlfcn.h>

#include "wexo/windows_subset.h"

namespace {
using CurrentContextFn = void* (*)();
using OsMesaProcFn = PROC (*)(const char*);
using GlxProcFn = PROC (*)(const unsigned char*);
}  // namespace

PROC wglGetProcAddress(LPCSTR name) {
  if (name == nullptr || name[0] == '\0') return nullptr;
  auto osmesaCurrent = reinterpret_cast<CurrentContextFn>(dlsym(RTLD_DEFAULT, "OSMesaGetCurrentContext"));
  if (osmesaCurrent != nullptr && osmesaCurrent() != nullptr) {
    auto osmesaProc = reinterpret_cast<OsMesaProcFn>(dlsym(RTLD_DEFAULT, "OSMesaGetProcAddress"));
    return osmesaProc != nullptr ? osmesaProc(name) : nullptr;
  }
  auto glxCurrent = reinterpret_cast<CurrentContextFn>(dlsym(RTLD_DEFAULT, "glXGetCurrentContext"));
  if (glxCurrent != nullptr && glxCurrent() != nullptr) {
    auto glxProc = reinterpret_cast<GlxProcFn>(dlsym(RTLD_DEFAULT, "glXGetProcAddressARB"));
    return glxProc != nullptr ? glxProc(reinterpret_cast<const unsigned char*>(name)) : nullptr;
  }
  auto eglCurrent = reinterpret_cast<CurrentContextFn>(dlsym(RTLD_DEFAULT, "eglGetCurrentContext"));
  if (eglCurrent != nullptr && eglCurrent() != nullptr) {
    auto eglProc = reinterpret_cast<OsMesaProcFn>(dlsym(RTLD_DEFAULT, "eglGetProcAddress"));
    return eglProc != nullptr ? eglProc(name) : nullptr;
  }
  return nullptr;  // no current context: nothing could be called
}
