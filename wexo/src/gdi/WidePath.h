// Wide paths become UTF-8 for the file system (ASCII stays as it is).
#pragma once

#include <cstdint>
#include <string>

namespace wexo {
std::string WidePathToUtf8(const wchar_t* path);
}  // namespace wexo
