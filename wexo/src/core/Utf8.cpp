/*
 * Forwards each conversion to the shared codec, so users of core/Utf8.h need not include
 * wexo/utf8.h themselves.
 */
#include "core/Utf8.h"

#include "wexo/utf8.h"

namespace wexo {

std::string EncodeUtf8(const wchar_t* text, size_t length) { return utf8::Encode(text, length); }

std::string EncodeUtf8(const std::wstring& text) { return utf8::Encode(text); }

std::wstring DecodeUtf8(const char* bytes, size_t length) { return utf8::Decode(bytes, length); }

}  // namespace wexo
