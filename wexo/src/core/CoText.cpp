/*
 * Makes zero-terminated wide copies in task memory and pairs them with a success flag.
 */
#include "core/CoText.h"

#include <cstring>

namespace wexo {

wchar_t* CoTaskCopy(const wchar_t* text, size_t length) {
  auto* copy = static_cast<wchar_t*>(CoTaskMemAlloc((length + 1) * sizeof(wchar_t)));
  if (copy == nullptr) return nullptr;
  // With length 0 text may be null, which memcpy must not be given even for zero bytes.
  if (length > 0) std::memcpy(copy, text, length * sizeof(wchar_t));
  copy[length] = L'\0';
  return copy;
}

WEXO_CO_TEXT MakeCoText(const std::wstring& text) {
  wchar_t* copy = CoTaskCopy(text.data(), text.size());
  WEXO_CO_TEXT result;
  result.ok = copy != nullptr ? TRUE : FALSE;
  result.text = copy;
  return result;
}

}  // namespace wexo
