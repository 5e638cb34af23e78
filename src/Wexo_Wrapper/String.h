// The owned wide-character text of the whole program. Its buffer comes from the
// task allocator, so ownership moves to and from wexo's "Co" functions without copying.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Wexo_Wrapper/Rtti.h"
#include "wexo/core.h"

class StringArray;

class String final : public CRttiProvider {
public:
  static constexpr uint32_t TypeId = 0x7FFE0001;

  String() = default;
  String(const wchar_t* text);  // NOLINT: implicit on purpose, texts convert freely
  String(const String& other);
  String(String&& other) noexcept;
  explicit String(WEXO_CO_TEXT owned);  // takes the buffer without copying
  ~String() override;

  String& operator=(String&& other) noexcept;
  String& operator=(const String& other);  // an empty source leaves this unchanged
  String& operator=(const wchar_t* text);  // a null or empty text leaves this unchanged
  String& operator=(const char* text);     // each byte becomes one character
  // The same for count bytes (which may include zeros) whose length is known.
  String& AssignBytes(const char* bytes, size_t count);
  // The same for count bytes of UTF-8, decoded to code points.
  String& AssignUtf8(const char* bytes, size_t count);
  String& operator+=(const String& other);
  String& operator+=(const wchar_t* text);
  void Prepend(const String& other);
  void Prepend(const wchar_t* text);

  size_t GetLength() const;
  const wchar_t* GetBuffer() const { return _pwszBuffer; }
  bool Contains(const wchar_t* text) const;
  String Replace(const wchar_t* find, const wchar_t* replacement) const;
  StringArray Split(const wchar_t* separators, bool dropEmpty) const;
  // A zero-terminated 8-bit copy (UTF-8, so ASCII stays as it is; narrow texts
  // are paths) in a GlobalAlloc block registered with the tracker; null when
  // empty. The caller unregisters and frees it.
  char* ToNarrow() const;

  static bool IsNullOrEmpty(const String& text) { return text.GetLength() == 0; }
  static bool IsNullOrEmpty(const wchar_t* text) { return text == nullptr || text[0] == L'\0'; }
  static int CompareNoCase(const wchar_t* wszText, const wchar_t* other);  // lstrcmpiW
  static bool TryParseF(const wchar_t* text, float& value);
  static bool FileExists(const String& path);

  static WEXO_CO_TEXT AToW(const char* text);
  static WEXO_CO_TEXT IToW(int value, int radix);
  static WEXO_CO_TEXT FToW(const wchar_t* format, float value);

  // Numbered placeholders {0} … {999}; see String.cpp for the exact rules.
  static String Format(const wchar_t* format, const wchar_t* const* arguments, uint16_t count);
  static String Format(const wchar_t* format, const CRttiProvider& a0, const String& a1, const String& a2,
                       const String& a3);
  static String Format(const wchar_t* format, const wchar_t* a0, const wchar_t* a1, const wchar_t* a2,
                       const wchar_t* a3);
  static String Printf(int maxLength, const wchar_t* format, uint32_t v0 = 0, uint32_t v1 = 0, uint32_t v2 = 0,
                       uint32_t v3 = 0, uint32_t v4 = 0);

  // One process-wide empty string, made on first use and never deleted.
  static const String* Empty();

  bool Equals(const CRttiProvider& other) const override;
  String ToString() const override;
  uint32_t GetTypeId() const override { return TypeId; }

private:
  wchar_t* _pwszBuffer = nullptr;
};
