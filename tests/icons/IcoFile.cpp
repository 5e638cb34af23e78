/*
 * Checks an icon file front to back and decodes its images, stopping at the first rule broken and
 * returning its text. The directory is checked first, then for each entry its header, palette and
 * pixel rows, with the small helpers reading little-endian numbers and working out row sizes.
 * Images decoded before a failure stay in the output, so callers must look at the returned text
 * first.
 */
#include "IcoFile.h"

namespace {

uint32_t U16(const uint8_t* p) { return p[0] | (p[1] << 8); }
uint32_t U32(const uint8_t* p) { return U16(p) | (U16(p + 2) << 16); }

// Bytes in a row rounded up to a multiple of four. Width 13 gives 52 colour bits, (52 + 31) / 32 *
// 4 = 8 bytes, and 13 mask bits, 4 bytes.
size_t Padded(size_t bits) { return (bits + 31) / 32 * 4; }

}  // namespace

std::string ReadIco(const uint8_t* bytes, size_t size, std::vector<IcoImage>& images) {
  images.clear();
  if (size < 6) return "shorter than the icon directory";
  if (U16(bytes) != 0) return "reserved word is not 0";
  if (U16(bytes + 2) != 1) return "resource type is not 1 (icon)";
  const size_t count = U16(bytes + 4);
  if (count == 0) return "no images";
  if (size < 6 + 16 * count) return "directory entries cut off";

  size_t expectedOffset = 6 + 16 * count;
  for (size_t i = 0; i < count; ++i) {
    const uint8_t* entry = bytes + 6 + 16 * i;
    IcoImage image;
    // A side is stored in one byte, so 256 is written as 0.
    image.width = entry[0] == 0 ? 256 : entry[0];
    image.height = entry[1] == 0 ? 256 : entry[1];
    if (entry[2] != 16) return "entry colour count is not 16";
    if (entry[3] != 0) return "entry reserved byte is not 0";
    if (U16(entry + 4) != 1) return "entry planes is not 1";
    if (U16(entry + 6) != 4) return "entry bit count is not 4";
    const size_t length = U32(entry + 8);
    const size_t offset = U32(entry + 12);
    if (offset != expectedOffset) return "image data is not packed after the previous one";
    if (offset + length > size) return "image data runs past the end";
    expectedOffset += length;

    const uint8_t* info = bytes + offset;
    const size_t colourRow = Padded(static_cast<size_t>(image.width) * 4);
    const size_t maskRow = Padded(static_cast<size_t>(image.width));
    const size_t pixelBytes = (colourRow + maskRow) * static_cast<size_t>(image.height);
    // Together with the bounds check above, this guarantees that the header, palette and row reads
    // below stay inside the data. For 13x13 it is 40 + 64 + (8 + 4) * 13 = 260.
    if (length != 40 + 64 + pixelBytes) return "entry byte count does not match the image size";
    if (U32(info) != 40) return "info header size is not 40";
    if (static_cast<int>(U32(info + 4)) != image.width) return "info width differs from the entry";
    // The header's height counts the colour rows and the mask rows together.
    if (static_cast<int>(U32(info + 8)) != image.height * 2) return "info height is not twice the entry height";
    if (U16(info + 12) != 1) return "info planes is not 1";
    if (U16(info + 14) != 4) return "info bit count is not 4";
    if (U32(info + 16) != 0) return "image is compressed";
    if (U32(info + 20) != pixelBytes) return "info image size is wrong";

    for (int c = 0; c < 16; ++c) {
      const uint8_t* q = info + 40 + 4 * c;
      if (q[3] != 0) return "palette reserved byte is not 0";
      // Stored as blue, green, red; turned round into 0xRRGGBB.
      image.palette.push_back((uint32_t{q[2]} << 16) | (uint32_t{q[1]} << 8) | q[0]);
    }
    const uint8_t* colourRows = info + 40 + 64;
    const uint8_t* maskRows = colourRows + colourRow * static_cast<size_t>(image.height);
    image.colour.resize(static_cast<size_t>(image.width * image.height));
    image.transparent.resize(image.colour.size());
    for (int y = 0; y < image.height; ++y) {
      const int stored = image.height - 1 - y;  // rows are stored bottom-up
      const uint8_t* c = colourRows + colourRow * static_cast<size_t>(stored);
      const uint8_t* m = maskRows + maskRow * static_cast<size_t>(stored);
      for (int x = 0; x < image.width; ++x) {
        const size_t at = static_cast<size_t>(y * image.width + x);
        image.colour[at] = x % 2 == 0 ? c[x / 2] >> 4 : c[x / 2] & 0x0F;
        image.transparent[at] = (m[x / 8] & (0x80 >> (x % 8))) != 0;
        // Windows combines the colour with the screen by XOR where the mask is set, so any colour
        // but black would show.
        if (image.transparent[at] && image.colour[at] != 0) return "a transparent pixel is not black";
      }
      // Whole padding bytes only: width 13 uses 7 of 8 bytes, so byte 7 is checked here.
      for (size_t b = (static_cast<size_t>(image.width) * 4 + 7) / 8; b < colourRow; ++b) {
        if (c[b] != 0) return "colour row padding is not 0";
      }
      // An odd width leaves half a byte unused, for 13 the low nibble of byte 6.
      if (image.width % 2 == 1 && (c[image.width / 2] & 0x0F) != 0) return "colour row padding is not 0";
      for (int x = image.width; x < static_cast<int>(maskRow * 8); ++x) {
        if (m[x / 8] & (0x80 >> (x % 8))) return "mask row padding is not 0";
      }
    }
    images.push_back(std::move(image));
  }
  if (expectedOffset != size) return "bytes left over after the last image";
  return {};
}
