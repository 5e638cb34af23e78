/*
 * Converts a wide path to UTF-8; null gives an empty string.
 */
#include "gdi/WidePath.h"

#include <cwchar>

#include "wexo/utf8.h"

namespace wexo {

std::string WidePathToUtf8(const wchar_t* path) {
  return path != nullptr ? utf8::Encode(path, std::wcslen(path)) : std::string();
}

}  // namespace wexo
