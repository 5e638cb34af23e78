// Localised texts. No translation catalogue is ever loaded, so every lookup
// answers its English default; the key and comment only identify the text.
#include <string>

#include "core/CoText.h"
#include "core/Diagnostics.h"
#include "wexo/core.h"

extern "C" {

WEXO_API WEXO_CO_TEXT CL10n_PGetCoText(const wchar_t* key, const wchar_t* defaultText, const wchar_t* comment,
                                        const wchar_t* flags, const char* sourceFile) {
  (void)comment;
  (void)flags;
  (void)sourceFile;
  if (defaultText == nullptr) {
    if (key != nullptr) wexo::DiagnoseWarning((std::wstring(L"CL10n_PGetCoText(): No default text for key '") + key +
                                               L"'.\n").c_str());
    WEXO_CO_TEXT none = {TRUE, nullptr};
    return none;
  }
  return wexo::MakeCoText(defaultText);
}

WEXO_API void CL10n_Clear(void) {}

}  // extern "C"
