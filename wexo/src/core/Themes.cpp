// Theme queries answer the GTK theme; Init and Release only count users.
#include <atomic>
#include <cstring>
#include <string>

#include "core/ThemeProvider.h"
#include "wexo/core.h"

namespace {

std::atomic<int> g_users{0};

// Copies text with its terminator when it fits in capacity characters
// (terminator included); otherwise leaves "" and answers false.
bool CopyOut(const std::wstring& text, wchar_t* buffer, int capacity) {
  if (buffer == nullptr) return true;
  if (capacity <= 0) return false;
  if (text.size() >= static_cast<size_t>(capacity)) {
    buffer[0] = L'\0';
    return false;
  }
  std::wmemcpy(buffer, text.c_str(), text.size() + 1);
  return true;
}

}  // namespace

extern "C" {

WEXO_API BOOL CThemes_Init(void) {
  ++g_users;
  return TRUE;
}

WEXO_API void CThemes_Release(void) {
  int users = g_users.load();
  while (users > 0 && !g_users.compare_exchange_weak(users, users - 1)) {
  }
}

WEXO_API BOOL CThemes_Themed(void) { return wexo::CurrentThemeName().name.empty() ? FALSE : TRUE; }

// 0 on success; 1 when no theme is known; 2 when a buffer is too small.
WEXO_API int CThemes_GetCurrentThemeName(wchar_t* name, int capacity, wchar_t* color, int colorCapacity,
                                         wchar_t* size, int sizeCapacity) {
  const wexo::ThemeName theme = wexo::CurrentThemeName();
  if (theme.name.empty()) {
    CopyOut(std::wstring(), name, capacity);
    return 1;
  }
  bool fits = name != nullptr && CopyOut(theme.name, name, capacity);
  fits = CopyOut(theme.variant, color, colorCapacity) && fits;
  fits = CopyOut(std::wstring(), size, sizeCapacity) && fits;  // GTK themes have no size variants
  return fits ? 0 : 2;
}

}  // extern "C"
