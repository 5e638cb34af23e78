/*
 * Builds an icon file in memory as one growing byte vector, with numbers stored low byte first.
 * Write puts down the directory and an entry for each image, working out where each bitmap will
 * start before any of them exists, then appends the bitmaps in the same order. The offsets hold
 * only while ImageBytes agrees with what the header, palette and row functions really append, so a
 * change to one side needs a change to the other.
 */
#include "IcoWriter.h"

namespace IcoWriter {

namespace {

void PutU16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}

void PutU32(std::vector<uint8_t>& out, uint32_t v) {
  PutU16(out, v & 0xFFFF);
  PutU16(out, v >> 16);
}

void PutInfoHeader(std::vector<uint8_t>& out, const IconArt::Image& image) {
  // Counts the rows only, without header and palette: a 16x16 image has 8 colour bytes and 4 mask
  // bytes a row, so (8 + 4) * 16 = 192.
  const size_t pixelBytes = (ColourRowBytes(image.width) + MaskRowBytes(image.width)) * image.height;
  PutU32(out, InfoHeaderSize);
  PutU32(out, static_cast<uint32_t>(image.width));
  PutU32(out, static_cast<uint32_t>(image.height * 2));  // colour rows and mask rows together
  PutU16(out, 1);                                       // planes
  PutU16(out, 4);                                       // bits per pixel
  PutU32(out, 0);                                       // no compression
  PutU32(out, static_cast<uint32_t>(pixelBytes));
  PutU32(out, 0);
  PutU32(out, 0);
  PutU32(out, 0);  // colours used: 0 means all 16
  PutU32(out, 0);
}

void PutPalette(std::vector<uint8_t>& out) {
  for (uint32_t rgb : IconArt::VgaPalette) {
    out.push_back(static_cast<uint8_t>(rgb));        // blue
    out.push_back(static_cast<uint8_t>(rgb >> 8));   // green
    out.push_back(static_cast<uint8_t>(rgb >> 16));  // red
    out.push_back(0);
  }
}

// Transparent pixels are black in the colour rows, so drawing with AND then XOR
// leaves the background untouched.
void PutColourRows(std::vector<uint8_t>& out, const IconArt::Image& image) {
  for (int y = image.height - 1; y >= 0; --y) {
    std::vector<uint8_t> row(ColourRowBytes(image.width), 0);
    for (int x = 0; x < image.width; ++x) {
      const uint8_t p = image.At(x, y);
      const uint8_t index = p == IconArt::Transparent ? 0 : p;
      // The left pixel of a pair takes the high half of the byte: indexes 1 and 2 give 0x12.
      row[static_cast<size_t>(x / 2)] |= static_cast<uint8_t>(x % 2 == 0 ? index << 4 : index);
    }
    out.insert(out.end(), row.begin(), row.end());
  }
}

void PutMaskRows(std::vector<uint8_t>& out, const IconArt::Image& image) {
  for (int y = image.height - 1; y >= 0; --y) {
    std::vector<uint8_t> row(MaskRowBytes(image.width), 0);
    for (int x = 0; x < image.width; ++x) {
      // The leftmost pixel is the top bit: x = 9 sets 0x40 in byte 1. A set bit keeps the
      // background.
      if (image.At(x, y) == IconArt::Transparent) row[static_cast<size_t>(x / 8)] |= static_cast<uint8_t>(0x80 >> (x % 8));
    }
    out.insert(out.end(), row.begin(), row.end());
  }
}

}  // namespace

// Rounds the bits up to whole 32-bit words: 17 pixels are 68 bits, so 3 words or 12 bytes.
size_t ColourRowBytes(int width) { return (static_cast<size_t>(width) * 4 + 31) / 32 * 4; }
size_t MaskRowBytes(int width) { return (static_cast<size_t>(width) + 31) / 32 * 4; }
size_t ImageBytes(int width, int height) {
  return InfoHeaderSize + PaletteSize + (ColourRowBytes(width) + MaskRowBytes(width)) * static_cast<size_t>(height);
}

std::vector<uint8_t> Write(const std::vector<IconArt::Image>& images) {
  std::vector<uint8_t> out;
  PutU16(out, 0);  // reserved
  PutU16(out, 1);  // resource type: icon
  PutU16(out, static_cast<uint32_t>(images.size()));

  // The first bitmap follows the last entry: with two images it starts at 6 + 2 * 16 = 38.
  size_t offset = DirectorySize + EntrySize * images.size();
  for (const IconArt::Image& image : images) {
    const size_t bytes = ImageBytes(image.width, image.height);
    out.push_back(static_cast<uint8_t>(image.width));  // 256 is written as 0
    out.push_back(static_cast<uint8_t>(image.height));
    out.push_back(16);  // colours
    out.push_back(0);
    PutU16(out, 1);  // planes
    PutU16(out, 4);  // bits per pixel
    PutU32(out, static_cast<uint32_t>(bytes));
    PutU32(out, static_cast<uint32_t>(offset));
    offset += bytes;
  }
  for (const IconArt::Image& image : images) {
    PutInfoHeader(out, image);
    PutPalette(out);
    PutColourRows(out, image);
    PutMaskRows(out, image);
  }
  return out;
}

}  // namespace IcoWriter
