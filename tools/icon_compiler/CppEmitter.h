// Turns icon file bytes into a C++ source that embeds them behind the exported
// pair NAME_Bytes() / NAME_ByteCount().
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace CppEmitter {

struct Embedded {
  std::string name;
  std::vector<uint8_t> bytes;
};

std::string Emit(const std::vector<Embedded>& icons);

}  // namespace CppEmitter
