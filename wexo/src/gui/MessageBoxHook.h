// Lets tests make the modal message box answer itself and record what it showed.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "wexo/windows_subset.h"

namespace wexo::gui {

struct ShownMessageBox {
  std::wstring title;
  std::wstring text;
  UINT style;
  std::vector<std::wstring> buttons;  // the labels given to a box with three buttons (null as "")
};

class MessageBoxHook {
public:
  static void Set(bool on, int answer);
  // True (with the answer) while the hook is on; the box is recorded, not shown.
  static bool Answer(const wchar_t* text, const wchar_t* title, UINT style, int* answer,
                     std::initializer_list<const wchar_t*> buttons = {});
  static std::vector<ShownMessageBox> Take();
};

}  // namespace wexo::gui
