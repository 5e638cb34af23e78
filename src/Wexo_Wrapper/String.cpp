// String: construction, assignment, concatenation and queries.
#include "Wexo_Wrapper/String.h"

#include <cstring>
#include <cwchar>
#include <string>

#include "Wexo_Wrapper/StringArray.h"
#include "Wexo_Wrapper/TaskBuffer.h"

namespace {

constexpr const char* kCopyFailure = "String::String() Insufficient memory.";
constexpr const char* kAssignFailure = "String::operator=() Insufficient memory.";
constexpr const char* kAppendFailure = "String::operator+=() Insufficient memory.";
constexpr const char* kPrependFailure = "String::Prepend() Insufficient memory.";

size_t LengthOf(const wchar_t* text) { return text != nullptr ? std::wcslen(text) : 0; }

// Joins first and second into a new buffer; the inputs may alias the old buffer.
wchar_t* Join(const wchar_t* first, size_t firstLength, const wchar_t* second, size_t secondLength,
              const char* failureMessage) {
  // The lengths exclude terminators and neither copy writes one, so this relies on AllocateText to
  // end the text. The old buffer is left alone; callers free it only after the join, which is what
  // makes s += s work.
  wchar_t* joined = StringDetail::AllocateText(firstLength + secondLength, failureMessage);
  std::wmemcpy(joined, first, firstLength);
  std::wmemcpy(joined + firstLength, second, secondLength);
  return joined;
}

}  // namespace

String::String(const wchar_t* text) {
  // A null text leaves the buffer null, so every method here has to accept a null _pwszBuffer as
  // an empty text.
  if (text != nullptr) _pwszBuffer = StringDetail::CopyText(text, std::wcslen(text), kCopyFailure);
}

String::String(const String& other) : CRttiProvider(other) {
  if (other._pwszBuffer != nullptr) {
    _pwszBuffer = StringDetail::CopyText(other._pwszBuffer, other.GetLength(), kCopyFailure);
  }
}

// Clearing the source is what keeps its destructor from freeing the buffer that now belongs here.
String::String(String&& other) noexcept : _pwszBuffer(other._pwszBuffer) { other._pwszBuffer = nullptr; }

// Only the text pointer is looked at, not the success flag; the destructor later frees it with
// CoTaskMemFree, so it must come from the task allocator.
String::String(WEXO_CO_TEXT owned) : _pwszBuffer(owned.text) {}

String::~String() { CoTaskMemFree(_pwszBuffer); }

String& String::operator=(String&& other) noexcept {
  if (this != &other) {
    CoTaskMemFree(_pwszBuffer);
    // Unlike the copying assignments, a move takes over an empty source as well, so assigning
    // String() is the way to clear a text.
    _pwszBuffer = other._pwszBuffer;
    other._pwszBuffer = nullptr;
  }
  return *this;
}

// Goes through the pointer overload, which copies before it frees, so self-assignment needs no
// check of its own.
String& String::operator=(const String& other) { return *this = other._pwszBuffer; }

String& String::operator=(const wchar_t* text) {
  const size_t length = LengthOf(text);
  if (length == 0) return *this;
  wchar_t* copy = StringDetail::CopyText(text, length, kAssignFailure);  // text may be our own buffer
  CoTaskMemFree(_pwszBuffer);
  _pwszBuffer = copy;
  return *this;
}

// The length ends at the first zero byte; use AssignBytes when the count is already known.
String& String::operator=(const char* text) { return AssignBytes(text, text != nullptr ? std::strlen(text) : 0); }

String& String::AssignBytes(const char* bytes, size_t count) {
  if (count == 0) return *this;
  wchar_t* widened = StringDetail::WidenBytes(bytes, count, kAssignFailure);
  if (_pwszBuffer != nullptr) CoTaskMemFree(_pwszBuffer);  // most targets are new
  _pwszBuffer = widened;
  return *this;
}

String& String::AssignUtf8(const char* bytes, size_t count) {
  if (count == 0) return *this;
  wchar_t* decoded = StringDetail::DecodeUtf8(bytes, count, kAssignFailure);
  if (_pwszBuffer != nullptr) CoTaskMemFree(_pwszBuffer);
  _pwszBuffer = decoded;
  return *this;
}

String& String::operator+=(const String& other) { return *this += other._pwszBuffer; }

String& String::operator+=(const wchar_t* text) {
  const size_t length = LengthOf(text);
  if (length == 0) return *this;
  wchar_t* joined = Join(_pwszBuffer, GetLength(), text, length, kAppendFailure);
  CoTaskMemFree(_pwszBuffer);
  _pwszBuffer = joined;
  return *this;
}

void String::Prepend(const String& other) { Prepend(other._pwszBuffer); }

void String::Prepend(const wchar_t* text) {
  const size_t length = LengthOf(text);
  if (length == 0) return;
  // The same join as in operator+= with the operands swapped: prepending "ab" to "cd" gives
  // "abcd".
  wchar_t* joined = Join(text, length, _pwszBuffer, GetLength(), kPrependFailure);
  CoTaskMemFree(_pwszBuffer);
  _pwszBuffer = joined;
}

// The length is not stored but counted up to the first zero on each call, so it costs time linear
// in the text, and characters after an embedded zero are not counted.
size_t String::GetLength() const { return LengthOf(_pwszBuffer); }

bool String::Contains(const wchar_t* text) const {
  if (text == nullptr) return false;
  // An empty text is found in every String, even one without a buffer; only a null text gives
  // false.
  return std::wcsstr(_pwszBuffer != nullptr ? _pwszBuffer : L"", text) != nullptr;
}

String String::Replace(const wchar_t* find, const wchar_t* replacement) const {
  // An empty search text would match at every position and the loop below would never end.
  if (IsNullOrEmpty(find) || _pwszBuffer == nullptr) return *this;
  const std::wstring findText(find);
  const std::wstring with(replacement != nullptr ? replacement : L"");
  std::wstring result(_pwszBuffer);
  // The search resumes behind the inserted text, so replacements are not scanned again: "a" to
  // "aa" turns "aba" into "aabaa" and stops. A match formed across the seam can stay: removing
  // "ab" from "aabb" leaves "ab".
  for (size_t at = result.find(findText); at != std::wstring::npos; at = result.find(findText, at + with.size())) {
    result.replace(at, findText.size(), with);
  }
  return String(WEXO_CO_TEXT{TRUE, StringDetail::CopyText(result, "String::Replace() Insufficient memory.")});
}

// The pieces are cut from the buffer directly, each copied once into a String
// of its own, as CString_CoSplit would cut them.
StringArray String::Split(const wchar_t* separators, bool dropEmpty) const {
  StringArray parts;
  const wchar_t* text = _pwszBuffer != nullptr ? _pwszBuffer : L"";
  auto isSeparator = [separators](wchar_t c) {
    // wcschr also finds the terminator of the separator list, hence the zero test. With null
    // separators the whole text is one piece.
    return separators != nullptr && c != L'\0' && std::wcschr(separators, c) != nullptr;
  };
  const wchar_t* start = text;
  for (const wchar_t* p = text;; ++p) {
    // The terminator closes the last piece just as a separator would. "a,,b," split at "," gives
    // "a", "", "b" and ""; with dropEmpty only "a" and "b". An empty text gives one empty piece,
    // or none with dropEmpty.
    const bool end = *p == L'\0';
    if (!end && !isSeparator(*p)) continue;
    const size_t length = static_cast<size_t>(p - start);
    if (!(dropEmpty && length == 0)) {
      parts.Add(String(WEXO_CO_TEXT{TRUE, StringDetail::CopyText(start, length, "String::Split() Insufficient memory.")}));
    }
    if (end) break;
    start = p + 1;
  }
  return parts;
}

int String::CompareNoCase(const wchar_t* wszText, const wchar_t* other) {
  // A null wszText is a caller's mistake; lstrcmpiW sorts it first instead of crashing.
  return lstrcmpiW(wszText, other);
}

bool String::TryParseF(const wchar_t* text, float& value) { return CString_TryParseF(text, &value) != FALSE; }

bool String::FileExists(const String& path) { return CFile_Exists(path.GetBuffer()) != FALSE; }

const String* String::Empty() {
  // Deliberately never deleted and not tracked: it lives as long as the process.
  static const String* empty = new String();
  return empty;
}

bool String::Equals(const CRttiProvider& other) const {
  // The cast below is valid only after this check. A null buffer and an empty one compare equal,
  // and the comparison is by character value, so case matters.
  if (other.GetTypeId() != TypeId) return false;
  const wchar_t* mine = _pwszBuffer != nullptr ? _pwszBuffer : L"";
  const wchar_t* theirs = static_cast<const String&>(other)._pwszBuffer;
  return std::wcscmp(mine, theirs != nullptr ? theirs : L"") == 0;
}

String String::ToString() const { return *this; }
