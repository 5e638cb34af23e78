/*
 * Forwards both conversions to wexo's codec, testing for null first because wcslen needs a real
 * string.
 */
#include "InspectText.h"

#include <cwchar>

#include "wexo/utf8.h"

namespace Inspect {

std::wstring DecodeUtf8(const std::string& bytes) { return wexo::utf8::Decode(bytes); }

std::string EncodeUtf8(const wchar_t* text) {
  return text != nullptr ? wexo::utf8::Encode(text, std::wcslen(text)) : std::string();
}

}  // namespace Inspect
