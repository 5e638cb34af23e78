// Lets tests make the modal message box answer itself and record what it showed.
#pragma once

#include <string>
#include <vector>

#include "wexo/windows_subset.h"

namespace wexo::gui {

struct ShownMessageBox {
  std::wstring title;
  std::wstring text;
  UINT style;
};

class MessageBoxHook {
public:
  static void Set(bool on, int answer);
  // True (with the answer) while the hook is on; the box is recorded, not shown.
  static bool Answer(const wchar_t* text, const wchar_t* title, UINT style, int* answer);
  static std::vector<ShownMessageBox> Take();
};

}  // namespace wexo::gui
