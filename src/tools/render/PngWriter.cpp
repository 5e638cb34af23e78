#include "tools/render/PngWriter.h"

#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace RenderTool {

namespace {

// Where libpng's bytes go, and the first write error met.
struct Sink {
  std::FILE* stream;
  size_t written;
  size_t limit;
  int error;
};

size_t WriteLimit() {
#ifdef VISTREL_TEST_HOOKS
  if (const char* text = std::getenv("VISTREL_TEST_FAIL_WRITE_AFTER_BYTES")) {
    return static_cast<size_t>(std::strtoull(text, nullptr, 10));
  }
#endif
  return std::numeric_limits<size_t>::max();
}

// Ends the write by the jump set up in WritePng; the reason is the sink's.
[[noreturn]] void OnPngError(png_structp png, png_const_charp /*message*/) { png_longjmp(png, 1); }

void WriteBytes(png_structp png, png_bytep data, size_t length) {
  Sink& sink = *static_cast<Sink*>(png_get_io_ptr(png));
  const size_t allowed = length <= sink.limit - sink.written ? length : sink.limit - sink.written;
  errno = 0;
  const size_t done = std::fwrite(data, 1, allowed, sink.stream);
  sink.written += done;
  if (done < length) {
    sink.error = errno != 0 ? errno : ENOSPC;
    png_error(png, "write failed");
  }
}

void FlushBytes(png_structp png) {
  Sink& sink = *static_cast<Sink*>(png_get_io_ptr(png));
  if (std::fflush(sink.stream) != 0) {
    sink.error = errno;
    png_error(png, "flush failed");
  }
}

}  // namespace

bool WritePng(std::FILE* stream, const std::vector<uint8_t>& rgbaBottomUp, int32_t width, int32_t height,
              std::string& error) {
  if (width <= 0 || height <= 0 || rgbaBottomUp.size() < static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
    error = "no image to write";
    return false;
  }
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, OnPngError, nullptr);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  if (png == nullptr || info == nullptr) {
    png_destroy_write_struct(&png, &info);
    error = "libpng could not start";
    return false;
  }
  // Only trivially destructible locals live across setjmp.
  std::vector<uint8_t> row(static_cast<size_t>(width) * 3);
  Sink sink{stream, 0, WriteLimit(), 0};
  if (setjmp(png_jmpbuf(png)) != 0) {
    png_destroy_write_struct(&png, &info);
    error = sink.error != 0 ? std::strerror(sink.error) : "libpng failed";
    return false;
  }
  png_set_write_fn(png, &sink, WriteBytes, FlushBytes);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  // PNG rows run top-down; GL's run bottom-up. Alpha is dropped: the frame is opaque.
  for (int32_t y = height - 1; y >= 0; --y) {
    const uint8_t* source = rgbaBottomUp.data() + static_cast<size_t>(y) * static_cast<size_t>(width) * 4;
    for (int32_t x = 0; x < width; ++x) std::memcpy(&row[static_cast<size_t>(x) * 3], source + x * 4, 3);
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // Buffered bytes meet a full disk only here.
  if (std::fflush(stream) != 0) {
    error = std::strerror(errno);
    return false;
  }
  return true;
}

}  // namespace RenderTool
