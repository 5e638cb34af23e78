/*
 * Reads icon art text into an image and stops at the first error with a message. Load fetches the
 * file and hands its text to Parse, which checks the header first, since the sides found there
 * decide how long each row must be and how many rows may follow. After success pixels holds
 * exactly width times height values, which Image::At relies on, as it does no checking of its own.
 * After a failure the image may be partly filled.
 */
#include "IconArt.h"

#include <cctype>
#include <fstream>
#include <sstream>

namespace IconArt {

// The value of a pixel digit is the index: 'c' is 12, which is 0xFF5555.
const uint32_t VgaPalette[16] = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

namespace {

// Upper-case letters are refused, and value is left alone when the answer is false.
bool PixelOf(char c, uint8_t& value) {
  if (c >= '0' && c <= '9') {
    value = static_cast<uint8_t>(c - '0');
  } else if (c >= 'a' && c <= 'f') {
    value = static_cast<uint8_t>(c - 'a' + 10);
  } else if (c == '.') {
    value = Transparent;
  } else {
    return false;
  }
  return true;
}

// Load opens files in binary mode, so a CRLF ending leaves its '\r' on the line, where it would
// count as a pixel.
std::string TrimLineEnd(std::string line) {
  while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) line.pop_back();
  return line;
}

bool ParseHeader(const std::string& line, Image& image, std::string& error) {
  std::istringstream in(line);
  std::string size;
  if (!(in >> image.name >> size)) {
    error = "line 1: expected \"NAME WIDTHxHEIGHT\"";
    return false;
  }
  const size_t x = size.find('x');
  // Refuses a missing side, a sign and a second 'x', as in "x16", "16x", "-1x5" and "1x2x3".
  if (x == std::string::npos || x == 0 || x + 1 >= size.size() ||
      size.find_first_not_of("0123456789x") != std::string::npos || size.find('x', x + 1) != std::string::npos) {
    error = "line 1: size '" + size + "' is not WIDTHxHEIGHT";
    return false;
  }
  image.width = std::stoi(size.substr(0, x));
  image.height = std::stoi(size.substr(x + 1));
  // An icon directory entry stores each side in one byte (0 meaning 256).
  if (image.width < 1 || image.width > 256 || image.height < 1 || image.height > 256) {
    error = "line 1: sides must be 1 to 256 pixels";
    return false;
  }
  for (char c : image.name) {
    // The cast matters because isalnum is undefined for a negative char other than EOF.
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) {
      error = "line 1: name '" + image.name + "' is not a C identifier";
      return false;
    }
  }
  if (image.name.empty() || std::isdigit(static_cast<unsigned char>(image.name[0]))) {
    error = "line 1: name '" + image.name + "' is not a C identifier";
    return false;
  }
  return true;
}

}  // namespace

bool Parse(const std::string& text, Image& image, std::string& error) {
  image = Image{};
  std::istringstream in(text);
  std::string line;
  if (!std::getline(in, line) || !ParseHeader(TrimLineEnd(line), image, error)) {
    if (error.empty()) error = "line 1: missing header";
    return false;
  }
  image.pixels.reserve(static_cast<size_t>(image.width * image.height));
  int row = 0;
  int lineNumber = 1;
  while (std::getline(in, line)) {
    ++lineNumber;
    line = TrimLineEnd(line);
    // Before the last row an empty line is not skipped: it fails the width check below as a row of
    // 0 pixels.
    if (line.empty() && row == image.height) continue;  // trailing blank lines
    if (row == image.height) {
      error = "line " + std::to_string(lineNumber) + ": more than " + std::to_string(image.height) + " rows";
      return false;
    }
    if (static_cast<int>(line.size()) != image.width) {
      error = "line " + std::to_string(lineNumber) + ": row has " + std::to_string(line.size()) +
              " pixels, expected " + std::to_string(image.width);
      return false;
    }
    for (size_t i = 0; i < line.size(); ++i) {
      uint8_t value = 0;
      if (!PixelOf(line[i], value)) {
        error = "line " + std::to_string(lineNumber) + ": '" + std::string(1, line[i]) + "' is not a pixel";
        return false;
      }
      image.pixels.push_back(value);
    }
    ++row;
  }
  if (row != image.height) {
    error = "line " + std::to_string(lineNumber) + ": " + std::to_string(row) + " rows, expected " +
            std::to_string(image.height);
    return false;
  }
  return true;
}

bool Load(const std::string& path, Image& image, std::string& error) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    error = path + ": cannot be read";
    return false;
  }
  std::ostringstream text;
  text << file.rdbuf();
  if (!Parse(text.str(), image, error)) {
    error = path + ": " + error;
    return false;
  }
  return true;
}

}  // namespace IconArt
