// An RGBA OSMesa context with a depth buffer, drawing into memory. Made
// current on construction; the frame code then runs as it does in the window.
#pragma once

#include <cstdint>
#include <vector>

#include "wexo/windows_subset.h"

namespace Offscreen {

class Context {
public:
  // depthBits as the viewer asks for its canvas.
  Context(int32_t width, int32_t height, int depthBits = 16);
  ~Context();
  Context(const Context&) = delete;
  Context& operator=(const Context&) = delete;

  bool IsValid() const { return _context != nullptr && _current; }
  bool MakeCurrent();
  int32_t GetWidth() const { return _width; }
  int32_t GetHeight() const { return _height; }

  // A non-null token that stands for the drawing surface (GetDIBits accepts it).
  HDC GetDC() const { return reinterpret_cast<HDC>(const_cast<Context*>(this)); }

  // Finishes drawing and answers the pixel (x, y), origin bottom-left, as
  // 0xAABBGGRR (R in the low byte).
  uint32_t PixelAt(int32_t x, int32_t y);
  // Finishes drawing; RGBA rows, bottom row first.
  const std::vector<uint8_t>& Pixels();

private:
  void* _context = nullptr;  // OSMesaContext
  std::vector<uint8_t> _buffer;
  int32_t _width;
  int32_t _height;
  bool _current = false;
};

}  // namespace Offscreen
