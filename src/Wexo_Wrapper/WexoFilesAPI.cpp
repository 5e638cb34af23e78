/*
 * Runs wexo's open and save choosers on a zeroed buffer of 4096 wide characters and returns the
 * path, or an empty string when the call answers FALSE.
 */
#include "Wexo_Wrapper/WexoFilesAPI.h"

#include <vector>

namespace FileDialog {

std::wstring OpenFile(HWND owner, const wchar_t* title, const wchar_t* filter, const wchar_t* folder) {
  std::vector<wchar_t> buffer(4096, L'\0');
  if (!CFileDialog_OpenFile(owner, title, filter, folder, buffer.data(), static_cast<DWORD>(buffer.size()))) {
    return std::wstring();
  }
  // Copies up to the first null character, leaving out the buffer's unused tail.
  return std::wstring(buffer.data());
}

std::wstring SaveFile(HWND owner, const wchar_t* title, const wchar_t* filter, const wchar_t* folder,
                      const wchar_t* name) {
  std::vector<wchar_t> buffer(4096, L'\0');
  if (!CFileDialog_SaveFile(owner, title, filter, folder, name, buffer.data(), static_cast<DWORD>(buffer.size()))) {
    return std::wstring();
  }
  return std::wstring(buffer.data());
}

}  // namespace FileDialog
