// Pixel-art icon sources: a header line "NAME WIDTHxHEIGHT", then one row of
// characters per pixel row, top row first. '0'-'9' and 'a'-'f' pick a colour of
// the 16-colour VGA palette, '.' is transparent.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace IconArt {

constexpr uint8_t Transparent = 0xFF;

struct Image {
  std::string name;
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;  // row-major, top row first; palette index or Transparent

  uint8_t At(int x, int y) const { return pixels[static_cast<size_t>(y * width + x)]; }
};

// Parses one art text. On failure answers false and sets error to a message
// that names the line ("line 3: ...").
bool Parse(const std::string& text, Image& image, std::string& error);

// Reads and parses a file; the error names the file as well.
bool Load(const std::string& path, Image& image, std::string& error);

// The standard VGA palette, as 0xRRGGBB.
extern const uint32_t VgaPalette[16];

}  // namespace IconArt
