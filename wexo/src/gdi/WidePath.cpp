#include "gdi/WidePath.h"

#include <cwchar>

#include "core/Utf8.h"

namespace wexo {

std::string WidePathToUtf8(const wchar_t* path) {
  return path != nullptr ? EncodeUtf8(path, std::wcslen(path)) : std::string();
}

}  // namespace wexo
