// A large page in the shape of the start page: many textured, coloured shapes
// in transforms, each element with its end tag.
#pragma once

#include <cstddef>
#include <string>

struct LargePageInfo {
  size_t shapes = 0;
  size_t bytes = 0;
};

// Writes a page with the given number of shapes to path, each shape padded to
// about bytesPerShape bytes. False when the file cannot be written.
bool WriteLargePage(const std::string& path, size_t shapes, size_t bytesPerShape, LargePageInfo& info);
