// Facade over wexo's file services for the shell: the open and save choosers and
// the watch on one file.
#pragma once

#include <string>

#include "wexo/gui.h"

namespace FileDialog {
// The chosen file's path, or empty when the user cancelled.
std::wstring OpenFile(HWND owner, const wchar_t* title, const wchar_t* filter, const wchar_t* folder);
// The path to write chosen (name proposed in folder), or empty when the user cancelled.
std::wstring SaveFile(HWND owner, const wchar_t* title, const wchar_t* filter, const wchar_t* folder,
                      const wchar_t* name);
}  // namespace FileDialog

class FileWatch {
public:
  // Watches path; Watching() is false when its folder cannot be watched.
  explicit FileWatch(const std::wstring& path) : _watch(CFileWatch_Construct(path.c_str())) {}
  ~FileWatch() { CFileWatch_Destruct(_watch); }
  FileWatch(const FileWatch&) = delete;
  FileWatch& operator=(const FileWatch&) = delete;

  bool Watching() const { return _watch != nullptr; }
  // True when the file was written, created or renamed into place since the last call.
  bool Changed() { return CFileWatch_Poll(_watch) != FALSE; }

private:
  PWEXO_FILEWATCH _watch;
};
