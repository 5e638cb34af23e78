#include "Wexo_Wrapper/TaskBuffer.h"

#include <cstring>
#include <limits>
#include <stdexcept>

#include "wexo/windows_subset.h"

namespace StringDetail {

wchar_t* AllocateText(size_t length, const char* failureMessage) {
  if (length >= std::numeric_limits<size_t>::max() / sizeof(wchar_t)) throw std::domain_error(failureMessage);
  auto* buffer = static_cast<wchar_t*>(CoTaskMemAlloc((length + 1) * sizeof(wchar_t)));
  if (buffer == nullptr) throw std::domain_error(failureMessage);
  buffer[length] = L'\0';
  return buffer;
}

wchar_t* CopyText(const wchar_t* text, size_t length, const char* failureMessage) {
  wchar_t* buffer = AllocateText(length, failureMessage);
  if (length > 0) std::memcpy(buffer, text, length * sizeof(wchar_t));
  return buffer;
}

}  // namespace StringDetail
