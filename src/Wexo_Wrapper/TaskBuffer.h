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

}  // namespace StringDetail
