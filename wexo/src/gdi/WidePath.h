// Wide paths become UTF-8 for the file system (ASCII stays as it is; a
// U+DC80…U+DCFF character goes back to the byte it was read from).
#pragma once

#include <cstdint>
#include <string>

namespace wexo {
std::string WidePathToUtf8(const wchar_t* path);
}  // namespace wexo
