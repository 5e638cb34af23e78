#include "render/offscreen/OffscreenContext.h"

#include <GL/osmesa.h>

#include <cstdlib>

namespace Offscreen {

Context::Context(int32_t width, int32_t height, int depthBits)
    : _width(width > 0 ? width : 1), _height(height > 0 ? height : 1) {
  _buffer.assign(static_cast<size_t>(_width) * static_cast<size_t>(_height) * 4, 0);
  // Mesa's software rasteriser stops its worker threads in an exit handler,
  // where they can be left waiting on each other for good and the process
  // never ends. Offscreen frames are small, so they are drawn on the calling
  // thread, with no workers to stop. A user's own setting wins.
  setenv("LP_NUM_THREADS", "0", 0);
  _context = OSMesaCreateContextExt(OSMESA_RGBA, depthBits, 0, 0, nullptr);
  if (_context != nullptr) MakeCurrent();
}

Context::~Context() {
  if (_context != nullptr) OSMesaDestroyContext(static_cast<OSMesaContext>(_context));
}

bool Context::MakeCurrent() {
  if (_context == nullptr) return false;
  _current = OSMesaMakeCurrent(static_cast<OSMesaContext>(_context), _buffer.data(), GL_UNSIGNED_BYTE, _width,
                               _height) == GL_TRUE;
  return _current;
}

uint32_t Context::PixelAt(int32_t x, int32_t y) {
  const std::vector<uint8_t>& pixels = Pixels();
  if (x < 0 || y < 0 || x >= _width || y >= _height) return 0;
  const uint8_t* p = pixels.data() + (static_cast<size_t>(y) * static_cast<size_t>(_width) + static_cast<size_t>(x)) * 4;
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}

const std::vector<uint8_t>& Context::Pixels() {
  glFinish();
  return _buffer;
}

}  // namespace Offscreen

// Leak checking (sanitizer builds): Mesa keeps a few allocations of its own
// past OSMesaDestroyContext, and a context held for a whole test run is
// reached only through Mesa's internals. Neither is ours to free.
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() { return "leak:libOSMesa.so\n"; }
