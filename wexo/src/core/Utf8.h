// Wide text <-> UTF-8 for everything wexo hands to the system (console, paths),
// through the shared codec of wexo/utf8.h: bytes that are not valid UTF-8
// decode to U+DC80…U+DCFF (U+DC00 + byte) and encode back to the same byte.
#pragma once

#include <cstddef>
#include <string>

namespace wexo {

std::string EncodeUtf8(const wchar_t* text, size_t length);
std::string EncodeUtf8(const std::wstring& text);
std::wstring DecodeUtf8(const char* bytes, size_t length);

}  // namespace wexo
