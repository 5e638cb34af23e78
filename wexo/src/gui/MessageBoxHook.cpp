/*
 * Stands in for modal message boxes while switched on: Answer records the texts and returns the
 * preset result, and Take hands the records over and empties the list.
 */
#include "gui/MessageBoxHook.h"

namespace wexo::gui {

namespace {
struct HookState {
  bool on = false;
  int answer = 1;
  std::vector<ShownMessageBox> shown;
};
HookState& State() {
  static HookState state;
  return state;
}
}  // namespace

// Keeps boxes recorded earlier, so they remain until Take.
void MessageBoxHook::Set(bool on, int answer) {
  State().on = on;
  State().answer = answer;
}

bool MessageBoxHook::Answer(const wchar_t* text, const wchar_t* title, UINT style, int* answer,
                            std::initializer_list<const wchar_t*> buttons) {
  HookState& s = State();
  // While off, *answer stays untouched and nothing is recorded.
  if (!s.on) return false;
  ShownMessageBox shown{title != nullptr ? title : L"", text != nullptr ? text : L"", style, {}};
  for (const wchar_t* label : buttons) shown.buttons.emplace_back(label != nullptr ? label : L"");
  s.shown.push_back(std::move(shown));
  *answer = s.answer;
  return true;
}

std::vector<ShownMessageBox> MessageBoxHook::Take() {
  std::vector<ShownMessageBox> taken;
  taken.swap(State().shown);
  return taken;
}

}  // namespace wexo::gui
