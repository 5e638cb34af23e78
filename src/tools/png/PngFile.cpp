#include "PngFile.h"

#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstring>

namespace PngFile {

namespace {

// Where libpng's bytes go, and the first write error met.
struct Sink {
  std::FILE* stream;
  size_t written;
  size_t limit;
  int error;
};

// Ends the write by the jump set up in WriteStream; the reason is the sink's.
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

bool WriteStream(std::FILE* stream, const std::vector<uint8_t>& pixels, int width, int height, Channels channels,
                 std::string& error, size_t byteLimit) {
  const size_t rowBytes = static_cast<size_t>(width) * static_cast<size_t>(channels);
  if (width <= 0 || height <= 0 || pixels.size() < rowBytes * static_cast<size_t>(height)) {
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
  Sink sink{stream, 0, byteLimit, 0};
  if (setjmp(png_jmpbuf(png)) != 0) {
    png_destroy_write_struct(&png, &info);
    error = sink.error != 0 ? std::strerror(sink.error) : "libpng failed";
    return false;
  }
  png_set_write_fn(png, &sink, WriteBytes, FlushBytes);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               channels == Channels::Rgba ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < height; ++y) png_write_row(png, &pixels[static_cast<size_t>(y) * rowBytes]);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // Buffered bytes meet a full disk only here.
  if (std::fflush(stream) != 0) {
    error = std::strerror(errno);
    return false;
  }
  return true;
}

bool Write(const std::string& path, const std::vector<uint8_t>& pixels, int width, int height, Channels channels,
           std::string& error) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) {
    error = std::string("cannot open '") + path + "' for writing: " + std::strerror(errno);
    return false;
  }
  std::string reason;
  const bool written = WriteStream(file, pixels, width, height, channels, reason);
  const bool closed = std::fclose(file) == 0;
  if (!written || !closed) {
    error = std::string("failed while writing '") + path + "'" + (reason.empty() ? "" : ": " + reason);
    return false;
  }
  return true;
}

}  // namespace PngFile
