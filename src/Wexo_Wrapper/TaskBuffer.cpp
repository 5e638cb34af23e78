#include "Wexo_Wrapper/TaskBuffer.h"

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

wchar_t* WidenBytes(const char* bytes, size_t count, const char* failureMessage) {
  wchar_t* buffer = AllocateText(count, failureMessage);
  const auto* from = reinterpret_cast<const unsigned char*>(bytes);
  wchar_t* to = buffer;
#if defined(__SSE2__)
  // Every name and value of a loaded document comes through here: sixteen
  // bytes at a time, zero-extended to four-byte characters.
  if constexpr (sizeof(wchar_t) == 4) {
    const __m128i zero = _mm_setzero_si128();
    for (; count >= 16; count -= 16, from += 16, to += 16) {
      const __m128i sixteen = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
      const __m128i low = _mm_unpacklo_epi8(sixteen, zero);
      const __m128i high = _mm_unpackhi_epi8(sixteen, zero);
      _mm_storeu_si128(reinterpret_cast<__m128i*>(to), _mm_unpacklo_epi16(low, zero));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(to + 4), _mm_unpackhi_epi16(low, zero));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(to + 8), _mm_unpacklo_epi16(high, zero));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(to + 12), _mm_unpackhi_epi16(high, zero));
    }
    if (count >= 8) {
      const __m128i low = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(from)), zero);
      _mm_storeu_si128(reinterpret_cast<__m128i*>(to), _mm_unpacklo_epi16(low, zero));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(to + 4), _mm_unpackhi_epi16(low, zero));
      count -= 8;
      from += 8;
      to += 8;
    }
  }
#endif
  for (; count > 0; --count) *to++ = static_cast<wchar_t>(*from++);
  return buffer;
}

}  // namespace StringDetail
