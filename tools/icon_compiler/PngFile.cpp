/*
 * Checks the raster, opens the output and streams it through libpng row by row. Any failure
 * returns false with a reason in error, and once the file is open, each exit closes it.
 */
#include "PngFile.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>

namespace PngFile {

bool Write(const std::string& path, const std::vector<uint8_t>& rgba, int width, int height, std::string& error) {
  // Tested before fopen, which truncates, so a bad raster leaves an existing file untouched.
  // Surplus bytes are ignored.
  if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
    error = "no image to write";
    return false;
  }
  FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) {
    error = "cannot write " + path;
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
  // libpng errors in the calls below jump back here; png, info and file must stay unmodified after
  // setjmp to be valid in this cleanup.
  if (setjmp(png_jmpbuf(png)) != 0) {
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    error = "failed while writing " + path;
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < height; ++y) {
    // With width 16, row 2 starts at byte 128.
    png_write_row(png, &rgba[static_cast<size_t>(y) * static_cast<size_t>(width) * 4]);
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // Buffered bytes may reach the disk only here, so a full disk can first show now.
  if (std::fclose(file) != 0) {
    error = "failed while closing " + path;
    return false;
  }
  return true;
}

}  // namespace PngFile
