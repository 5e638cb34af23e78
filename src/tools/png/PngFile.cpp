/*
 * Turns a pixel buffer into a PNG file through libpng in one call. Write checks the buffer's size,
 * opens the file, sets up libpng's two structs, then sends header, rows and end in that order.
 * Each failure returns false with a reason in error, after releasing what was opened by then.
 */
#include "PngFile.h"

#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>

namespace PngFile {

bool Write(const std::string& path, const std::vector<uint8_t>& pixels, int width, int height, Channels channels,
           std::string& error) {
  // The enum's value doubles as bytes per pixel: 800 RGB pixels make a row of 2400 bytes.
  const size_t rowBytes = static_cast<size_t>(width) * static_cast<size_t>(channels);
  if (width <= 0 || height <= 0 || pixels.size() < rowBytes * static_cast<size_t>(height)) {
    error = "no image to write";
    return false;
  }
  FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) {
    error = std::string("cannot open '") + path + "' for writing: " + std::strerror(errno);
    return false;
  }
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  if (png == nullptr || info == nullptr) {
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    error = "libpng could not start";
    return false;
  }
  // Only trivially destructible locals live across setjmp.
  if (setjmp(png_jmpbuf(png)) != 0) {
    // A libpng error in a call below jumps back to the setjmp test, which then yields nonzero and
    // lands here.
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    error = std::string("failed while writing '") + path + "'";
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               channels == Channels::Rgba ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < height; ++y) png_write_row(png, &pixels[static_cast<size_t>(y) * rowBytes]);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // fclose flushes buffered bytes, so a full disk may show up only here.
  if (std::fclose(file) != 0) {
    error = std::string("failed while closing '") + path + "'";
    return false;
  }
  return true;
}

}  // namespace PngFile
