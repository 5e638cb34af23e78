// Internal: wide buffers from the task allocator, as String owns them.
// A failed allocation throws std::domain_error with the caller's message.
#pragma once

#include <cstddef>
#include <string>

namespace StringDetail {

// A buffer for length characters plus the terminator (already set).
wchar_t* AllocateText(size_t length, const char* failureMessage);
// A terminated copy of length characters.
wchar_t* CopyText(const wchar_t* text, size_t length, const char* failureMessage);
inline wchar_t* CopyText(const std::wstring& text, const char* failureMessage) {
  return CopyText(text.data(), text.size(), failureMessage);
}
// A terminated copy of count bytes, each widened to one character (no code page).
wchar_t* WidenBytes(const char* bytes, size_t count, const char* failureMessage);
// A terminated copy of count bytes of UTF-8 as code points. The long forms of
// up to six bytes are taken as they are written (the XML parser writes every
// value it was given that way); a byte that starts no whole form stays one
// character of its own value, as widening would have made it.
wchar_t* DecodeUtf8(const char* bytes, size_t count, const char* failureMessage);

}  // namespace StringDetail
