// A strict reader of the icon files the icon compiler writes, for the tests:
// it checks every header field and hands back the decoded pixels.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct IcoImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> colour;  // palette index per pixel, top row first
  std::vector<bool> transparent;
  std::vector<uint32_t> palette;  // 0xRRGGBB
};

// Answers an empty string when the bytes are a valid 16-colour icon file, else
// what is wrong with them.
std::string ReadIco(const uint8_t* bytes, size_t size, std::vector<IcoImage>& images);
