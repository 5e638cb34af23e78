// String services: copies into global blocks, splitting, and the
// case-insensitive comparison the program uses for names.
#include <cstring>
#include <string>
#include <vector>

#include "core/CaseFolding.h"
#include "core/CoText.h"
#include "core/Utf8.h"
#include "wexo/core.h"

namespace {

bool IsSeparator(wchar_t c, const wchar_t* separators) {
  // wcschr also matches the terminator of the separator string, so L'\0' is ruled out first. Null
  // separators split nothing, leaving the text as one piece.
  return separators != nullptr && c != L'\0' && std::wcschr(separators, c) != nullptr;
}

// With "," as separator, "a,,b" gives "a", "", "b", or just "a", "b" when dropEmpty is set. Empty
// text gives one empty piece, or none with dropEmpty.
std::vector<std::wstring> Pieces(const wchar_t* text, const wchar_t* separators, bool dropEmpty) {
  std::vector<std::wstring> pieces;
  std::wstring current;
  for (const wchar_t* p = text;; ++p) {
    // The terminator closes a piece just as a separator does, so the last piece is stored before
    // the loop ends.
    if (*p == L'\0' || IsSeparator(*p, separators)) {
      if (!(dropEmpty && current.empty())) pieces.push_back(current);
      current.clear();
      if (*p == L'\0') break;
    } else {
      current += *p;
    }
  }
  return pieces;
}

// Needs a null entry after the last piece. The pieces and the array come from different
// allocators, so each goes back to its own.
void FreeList(wchar_t** list) {
  for (wchar_t** item = list; *item != nullptr; ++item) CoTaskMemFree(*item);
  GlobalFree(list);
}

}  // namespace

extern "C" {

WEXO_API wchar_t* CString_Copy(const wchar_t* text) {
  if (text == nullptr) return nullptr;
  const size_t length = std::wcslen(text);
  auto* copy = static_cast<wchar_t*>(GlobalAlloc(GMEM_FIXED, (length + 1) * sizeof(wchar_t)));
  // GMEM_FIXED memory is not zeroed, so the terminator is copied along with the text.
  if (copy != nullptr) std::memcpy(copy, text, (length + 1) * sizeof(wchar_t));
  return copy;
}

WEXO_API char* CString_CopyUtf8(const wchar_t* text) {
  if (text == nullptr) return nullptr;
  const std::string utf8 = wexo::EncodeUtf8(text, std::wcslen(text));
  // GPTR zero-fills the block, so the extra byte already terminates the copy.
  auto* copy = static_cast<char*>(GlobalAlloc(GPTR, utf8.size() + 1));
  if (copy != nullptr) std::memcpy(copy, utf8.data(), utf8.size());
  return copy;
}

WEXO_API wchar_t** CString_CoSplit(const wchar_t* text, const wchar_t* separators, BOOL dropEmpty) {
  if (text == nullptr) return nullptr;
  const std::vector<std::wstring> pieces = Pieces(text, separators, dropEmpty != FALSE);
  // zero-filled, so the list is null-terminated however far it got
  auto** list = static_cast<wchar_t**>(GlobalAlloc(GPTR, (pieces.size() + 1) * sizeof(wchar_t*)));
  if (list == nullptr) return nullptr;
  for (size_t i = 0; i < pieces.size(); ++i) {
    list[i] = wexo::CoTaskCopy(pieces[i].data(), pieces[i].size());
    // The failed slot holds null, so FreeList stops there after releasing the pieces copied so
    // far.
    if (list[i] == nullptr) {
      FreeList(list);
      return nullptr;
    }
  }
  return list;
}

// Null sorts before every text, as the program's callers expect of lstrcmpiW.
WEXO_API int lstrcmpiW(LPCWSTR lpString1, LPCWSTR lpString2) {
  if (lpString1 == nullptr || lpString2 == nullptr) {
    // Null against text gives 0 - 1 = -1, the reverse gives 1, and two nulls give 0.
    return (lpString1 == nullptr ? 0 : 1) - (lpString2 == nullptr ? 0 : 1);
  }
  for (size_t i = 0;; ++i) {
    const wchar_t a = wexo::FoldCase(lpString1[i]);
    const wchar_t b = wexo::FoldCase(lpString2[i]);
    // A shorter text ends the loop here: for "ab" and "abc", index 2 compares the terminator with
    // 'c' and returns -1, so neither text is read past its end.
    if (a != b) return a < b ? -1 : 1;
    if (a == L'\0') return 0;
  }
}

}  // extern "C"
