// Keyboard accelerators made from the shortcut texts menu items show after a
// tab ("Ctrl · O", "Ctrl · +"; the parts are separated by a middle dot or '+').
#pragma once

#include <string>
#include <vector>

#include <wx/event.h>

#include "wexo/windows_subset.h"

namespace wexo::gui {

struct KeyChord {
  bool ctrl = false;
  bool alt = false;
  bool shift = false;
  int key = 0;  // upper-case character or a WXK_ code
  bool operator==(const KeyChord& o) const {
    return ctrl == o.ctrl && alt == o.alt && shift == o.shift && key == o.key;
  }
};

// The chord a shortcut text names; false when it names none wexo knows.
bool ParseShortcut(const std::wstring& text, KeyChord* chord);
// The shortcut part of a menu text (after the first tab), empty when there is none.
std::wstring ShortcutPart(const std::wstring& menuText);
// The shortcuts a shortcut part offers, separated by ", " ("Ctrl · Y, Ctrl · Shift · Z").
std::vector<std::wstring> ShortcutAlternatives(const std::wstring& shortcutPart);
// Whether a key press is the chord. Shift is ignored for punctuation keys, whose
// characters often need it.
bool KeyMatches(const KeyChord& chord, const wxKeyEvent& event);

struct Accelerator {
  KeyChord chord;
  UINT command;
};

class AcceleratorTable {
public:
  void Clear() { _entries.clear(); }
  // Keeps the first command for a chord: later items with the same shortcut lose.
  void Add(const KeyChord& chord, UINT command);
  // The command of the first entry the key press matches.
  bool Find(const wxKeyEvent& event, UINT* command) const;
  const std::vector<Accelerator>& Entries() const { return _entries; }

private:
  std::vector<Accelerator> _entries;
};

}  // namespace wexo::gui
