/*
 * Reads a PNG through libpng's simplified png_image interface in two stages. The first reads the
 * header, which is enough to check the size limits; the second decodes pixels and runs only when
 * rows24 is given. Results are built in locals and handed over at the end, so a refused file
 * leaves header and rows24 unchanged.
 */
#include "gdi/PngFile.h"

#include <png.h>

#include <cstring>

namespace wexo::png {

namespace {

// Frees libpng's reader on every way out, including after a failed read.
struct ImageGuard {
  png_image& image;
  ~ImageGuard() { png_image_free(&image); }
};

std::string LibraryReason(const png_image& image) {
  return std::string("is a damaged PNG file (") + image.message + ")";
}

}  // namespace

bool ReadStream(FILE* file, const ImageLimits& limits, bmp::BmpHeader& header, std::vector<uint8_t>* rows24,
                std::string& reason) {
  png_image image;
  // libpng requires the structure zeroed and its version set before the first call.
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  ImageGuard guard{image};
  if (png_image_begin_read_from_stdio(&image, file) == 0) {
    reason = LibraryReason(image);
    return false;
  }
  // Width 5 gives 15 bytes of colour, padded to 16.
  const uint64_t rowBytes = RowBytes24(image.width);
  if (!FitsLimits(image.width, image.height, rowBytes, limits)) {
    reason = "is " + std::to_string(image.width) + " x " + std::to_string(image.height) +
             " pixels, more than the largest image that can be loaded";
    return false;
  }
  bmp::BmpHeader parsed;
  parsed.width = static_cast<int32_t>(image.width);
  parsed.height = static_cast<int32_t>(image.height);
  parsed.bitCount = 24;
  parsed.rowBytes = rowBytes;

  if (rows24 != nullptr) {
    // Allocated only after FitsLimits has bounded the block.
    std::vector<uint8_t> pixels(static_cast<size_t>(rowBytes) * image.height);
    image.format = PNG_FORMAT_BGR;
    const png_color black = {0, 0, 0};
    // A negative stride asks for the bottom row first, as bitmaps store it.
    if (png_image_finish_read(&image, &black, pixels.data(), -static_cast<png_int_32>(rowBytes), nullptr) == 0) {
      reason = LibraryReason(image);
      return false;
    }
    rows24->swap(pixels);
  }
  header = parsed;
  return true;
}

}  // namespace wexo::png
