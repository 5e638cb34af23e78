/*
 * Asks the system for a module's file name in a fixed buffer, then cuts that buffer at its last
 * separator and copies what is left into a String.
 */
#include "Wexo_Wrapper/PathEx.h"

#include <cwchar>

#include "Wexo_Wrapper/ModulePath.h"

namespace PathEx {
namespace Detail {

String DirectoryOfModuleFile(wchar_t* buffer, DWORD length, wchar_t separator) {
  if (length > 0 && length < kModulePathChars) {
    DWORD cut = 0;
    // Searches backwards and stops before index 0, which the root case below handles.
    // "/usr/bin/app" has length 12 and is cut at 8, leaving "/usr/bin".
    for (DWORD i = length - 1; i >= 1 && cut == 0; --i) {
      if (buffer[i] == separator) cut = i;
    }
    // A file right in the root directory: the directory is the root itself.
    if (cut == 0 && length > 1 && buffer[0] == separator) cut = 1;
    if (cut != 0) {
      std::wmemset(buffer + cut, L'\0', kModulePathChars - cut);
      length = cut;
    }
  }
  // Zero means the call failed; a length that fills the buffer means the name was truncated.
  if (length == 0 || length >= kModulePathChars) {
    CConsole_WriteError(L"PathEx::GetModulePath() Unable to determine the module path.\n");
    return String();
  }
  if (kModulePathChars - length <= 24) {
    CConsole_WriteWarning(L"PathEx::GetModulePath() Probably too long module path to be combined with file name.\n");
  }
  return String(buffer);
}

}  // namespace Detail

String GetModulePath(HMODULE module) {
  wchar_t buffer[Detail::kModulePathChars] = {};
  const DWORD length = GetModuleFileNameW(module, buffer, Detail::kModulePathChars);
  return Detail::DirectoryOfModuleFile(buffer, length, CPath_DirectorySeparatorChar());
}

}  // namespace PathEx
