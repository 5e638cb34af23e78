// The modal list dialog, and what tests see of it instead of a shown dialog.
#pragma once

#include <string>
#include <vector>

namespace wexo::gui {

struct ShownListDialog {
  std::wstring title;
  std::vector<std::wstring> lines;  // as shown: without a trailing line feed
};

// While on, CListDialog_Show records its title and lines and shows nothing.
class ListDialogHook {
public:
  static void Set(bool on);
  static std::vector<ShownListDialog> Take();
};

}  // namespace wexo::gui
