/*
 * Turns shortcut texts into key chords and matches key presses against them. ShortcutPart cuts the
 * text after the tab, ShortcutAlternatives splits it, and ParseShortcut makes a KeyChord of each
 * piece. AcceleratorTable keeps chords with their commands in insertion order, and Find returns
 * the first one KeyMatches accepts.
 */
#include "gui/Accelerators.h"
#include "gui/TextTrim.h"

#include <cwctype>

namespace wexo::gui {

namespace {

std::wstring Upper(std::wstring s) {
  for (wchar_t& c : s) c = static_cast<wchar_t>(std::towupper(c));
  return s;
}

// Splits at the middle dot; "Ctrl+O" style is split at '+' unless the '+' is the key itself.
std::vector<std::wstring> SplitParts(const std::wstring& text) {
  std::vector<std::wstring> parts;
  // One middle dot anywhere makes '+' an ordinary character, so "Ctrl · +" gives "Ctrl" and "+".
  const wchar_t separator = text.find(L'\u00B7') != std::wstring::npos ? L'\u00B7' : L'+';
  std::wstring current;
  for (size_t i = 0; i < text.size(); ++i) {
    const wchar_t c = text[i];
    // A separator with nothing before it is taken as text. In "Ctrl++" the first '+' ends "Ctrl"
    // and the second becomes the key.
    if (c == separator && !Trim(current).empty()) {
      parts.push_back(Trim(current));
      current.clear();
    } else {
      current += c;
    }
  }
  if (!Trim(current).empty()) parts.push_back(Trim(current));
  return parts;
}

bool KeyFromName(const std::wstring& name, int* key) {
  const std::wstring u = Upper(name);
  if (u.size() == 1) {
    *key = static_cast<int>(u[0]);
    // Blanks and control characters are no keys; the space bar is written as SPACE.
    return u[0] > L' ';
  }
  // F5 gives n = 5 and so WXK_F1 + 4. A lone "F" was handled above as a letter.
  if (u.size() >= 2 && u.size() <= 3 && u[0] == L'F') {
    int n = 0;
    for (size_t i = 1; i < u.size(); ++i) {
      if (!std::iswdigit(u[i])) return false;
      n = n * 10 + (u[i] - L'0');
    }
    if (n < 1 || n > 24) return false;
    *key = WXK_F1 + n - 1;
    return true;
  }
  struct Named {
    const wchar_t* name;
    int key;
  };
  static const Named named[] = {{L"DEL", WXK_DELETE}, {L"DELETE", WXK_DELETE}, {L"INS", WXK_INSERT},
                                {L"INSERT", WXK_INSERT}, {L"ESC", WXK_ESCAPE}, {L"ENTER", WXK_RETURN},
                                {L"SPACE", WXK_SPACE}, {L"TAB", WXK_TAB}, {L"HOME", WXK_HOME},
                                {L"END", WXK_END}};
  for (const Named& n : named) {
    if (u == n.name) {
      *key = n.key;
      return true;
    }
  }
  return false;
}

// The range leaves out WXK_DELETE (127) and the function keys, whose codes lie above it.
bool IsPunctuation(int key) { return key > 32 && key < 127 && !std::iswalnum(static_cast<wint_t>(key)); }

}  // namespace

std::wstring ShortcutPart(const std::wstring& menuText) {
  const size_t tab = menuText.find(L'\t');
  return tab == std::wstring::npos ? std::wstring() : menuText.substr(tab + 1);
}

std::vector<std::wstring> ShortcutAlternatives(const std::wstring& shortcutPart) {
  // A comma key of its own ("Ctrl · ,") has no blank after it, so it stays whole.
  std::vector<std::wstring> alternatives;
  size_t start = 0;
  for (size_t comma = shortcutPart.find(L", "); comma != std::wstring::npos; comma = shortcutPart.find(L", ", start)) {
    alternatives.push_back(shortcutPart.substr(start, comma - start));
    start = comma + 2;
  }
  // An empty part yields one empty alternative, which ParseShortcut rejects.
  alternatives.push_back(shortcutPart.substr(start));
  return alternatives;
}

bool ParseShortcut(const std::wstring& text, KeyChord* chord) {
  std::vector<std::wstring> parts = SplitParts(Trim(text));
  if (parts.empty()) return false;
  KeyChord result;
  // All parts but the last must be modifiers, in any order; the last is the key. "Ctrl" alone
  // fails, since no key has that name.
  for (size_t i = 0; i + 1 < parts.size(); ++i) {
    const std::wstring m = Upper(parts[i]);
    if (m == L"CTRL" || m == L"STRG" || m == L"CONTROL") {
      result.ctrl = true;
    } else if (m == L"ALT") {
      result.alt = true;
    } else if (m == L"SHIFT") {
      result.shift = true;
    } else {
      return false;
    }
  }
  // Parsing fills a local chord, so the caller's stays unchanged on failure.
  if (!KeyFromName(parts.back(), &result.key)) return false;
  *chord = result;
  return true;
}

bool KeyMatches(const KeyChord& chord, const wxKeyEvent& event) {
  if (chord.ctrl != event.ControlDown() || chord.alt != event.AltDown()) return false;
  const int code = event.GetKeyCode();
  const int unicode = static_cast<int>(event.GetUnicodeKey());
  if (IsPunctuation(chord.key)) {
    if (code == chord.key || unicode == chord.key) return true;
    // Where '+' is typed as Shift and '=', the event may carry '=' as its code, so that pair
    // counts too.
    if (chord.key == '+') return code == WXK_NUMPAD_ADD || (code == '=' && event.ShiftDown());
    if (chord.key == '-') return code == WXK_NUMPAD_SUBTRACT;
    return false;
  }
  if (chord.shift != event.ShiftDown()) return false;
  int key = code;
  // Chords hold upper-case letters, so a code of 'a' (97) is folded to 'A' (65) before comparing.
  if (key >= 'a' && key <= 'z') key -= 'a' - 'A';
  return key == chord.key;
}

void AcceleratorTable::Add(const KeyChord& chord, UINT command) {
  for (const Accelerator& a : _entries) {
    if (a.chord == chord) return;
  }
  _entries.push_back(Accelerator{chord, command});
}

bool AcceleratorTable::Find(const wxKeyEvent& event, UINT* command) const {
  // Order matters: Ctrl with Shift and '=' can match chords for both '+' and '=', and the earlier
  // entry wins.
  for (const Accelerator& a : _entries) {
    if (KeyMatches(a.chord, event)) {
      *command = a.command;
      return true;
    }
  }
  return false;
}

}  // namespace wexo::gui
