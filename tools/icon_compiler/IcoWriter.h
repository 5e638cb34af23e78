// Writes icon files: an icon directory with one entry per image, each image a
// 16-colour, 4-bit, uncompressed device-independent bitmap of twice the height
// (colour rows, then the transparency mask), rows bottom-up, padded to 4 bytes.
#pragma once

#include <cstdint>
#include <vector>

#include "IconArt.h"

namespace IcoWriter {

constexpr size_t DirectorySize = 6;
constexpr size_t EntrySize = 16;
constexpr size_t InfoHeaderSize = 40;
constexpr size_t PaletteSize = 16 * 4;

size_t ColourRowBytes(int width);  // 4 bits a pixel, padded to 4 bytes
size_t MaskRowBytes(int width);    // 1 bit a pixel, padded to 4 bytes
size_t ImageBytes(int width, int height);

// The complete file for the images, in the order given.
std::vector<uint8_t> Write(const std::vector<IconArt::Image>& images);

}  // namespace IcoWriter
