#include "Wexo_Wrapper/TaskBuffer.h"

#include <cstdint>
#include <cstring>
#include <limits>
#include <stdexcept>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

#if defined(__SSE2__)
namespace {

// Zero-extends four, eight or sixteen bytes to as many four-byte characters.
inline void WidenFour(const unsigned char* from, wchar_t* to) {
  uint32_t four;
  std::memcpy(&four, from, sizeof four);
  const __m128i zero = _mm_setzero_si128();
  const __m128i bytes = _mm_cvtsi32_si128(static_cast<int>(four));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(to), _mm_unpacklo_epi16(_mm_unpacklo_epi8(bytes, zero), zero));
}

inline void WidenEight(const unsigned char* from, wchar_t* to) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i low = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(from)), zero);
  _mm_storeu_si128(reinterpret_cast<__m128i*>(to), _mm_unpacklo_epi16(low, zero));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(to + 4), _mm_unpackhi_epi16(low, zero));
}

inline void WidenSixteen(const unsigned char* from, wchar_t* to) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i sixteen = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
  const __m128i low = _mm_unpacklo_epi8(sixteen, zero);
  const __m128i high = _mm_unpackhi_epi8(sixteen, zero);
  _mm_storeu_si128(reinterpret_cast<__m128i*>(to), _mm_unpacklo_epi16(low, zero));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(to + 4), _mm_unpackhi_epi16(low, zero));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(to + 8), _mm_unpacklo_epi16(high, zero));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(to + 12), _mm_unpackhi_epi16(high, zero));
}

}  // namespace
#endif

wchar_t* WidenBytes(const char* bytes, size_t count, const char* failureMessage) {
  wchar_t* buffer = AllocateText(count, failureMessage);
  const auto* from = reinterpret_cast<const unsigned char*>(bytes);
#if defined(__SSE2__)
  // Every name and value of a loaded document comes through here, most of
  // them a few bytes long: whole steps, the last one overlapping the one
  // before rather than a loop over the rest; neither reads nor writes past
  // the count.
  if constexpr (sizeof(wchar_t) == 4) {
    if (count >= 16) {
      for (size_t done = 0; done + 16 <= count; done += 16) WidenSixteen(from + done, buffer + done);
      if (count % 16 != 0) WidenSixteen(from + count - 16, buffer + count - 16);
    } else if (count >= 8) {
      WidenEight(from, buffer);
      WidenEight(from + count - 8, buffer + count - 8);
    } else if (count >= 4) {
      WidenFour(from, buffer);
      WidenFour(from + count - 4, buffer + count - 4);
    } else {
      for (size_t i = 0; i < count; ++i) buffer[i] = static_cast<wchar_t>(from[i]);
    }
    return buffer;
  }
#endif
  for (size_t i = 0; i < count; ++i) buffer[i] = static_cast<wchar_t>(from[i]);
  return buffer;
}

namespace {

bool IsAscii(const unsigned char* bytes, size_t count) {
  unsigned char any = 0;
  for (size_t i = 0; i < count; ++i) any |= bytes[i];
  return any < 0x80;
}

// How many bytes the form led by lead takes, 1 when lead leads none.
size_t FormLength(unsigned char lead) {
  if (lead < 0xC0) return 1;
  if (lead < 0xE0) return 2;
  if (lead < 0xF0) return 3;
  if (lead < 0xF8) return 4;
  if (lead < 0xFC) return 5;
  return lead < 0xFE ? 6 : 1;
}

}  // namespace

wchar_t* DecodeUtf8(const char* bytes, size_t count, const char* failureMessage) {
  const auto* from = reinterpret_cast<const unsigned char*>(bytes);
  // Almost every name and value is ASCII: the plain widening is the fast path.
  if (IsAscii(from, count)) return WidenBytes(bytes, count, failureMessage);
  wchar_t* buffer = AllocateText(count, failureMessage);  // never more characters than bytes
  size_t written = 0;
  for (size_t i = 0; i < count;) {
    const unsigned char lead = from[i];
    size_t length = FormLength(lead);
    uint32_t cp = length == 1 ? lead : lead & (0x7Fu >> length);
    for (size_t k = 1; k < length; ++k) {
      if (i + k >= count || (from[i + k] & 0xC0) != 0x80) {
        length = 1;
        cp = lead;
        break;
      }
      cp = (cp << 6) | (from[i + k] & 0x3Fu);
    }
    buffer[written++] = static_cast<wchar_t>(cp);
    i += length;
  }
  buffer[written] = L'\0';
  return buffer;
}

}  // namespace StringDetail
