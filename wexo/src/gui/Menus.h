// Popup menus and the menu bar of a frame. Both keep the texts as the program
// wrote them; wx sees a label whose shortcut part is plain text, so it shows
// the shortcut without parsing it (the frame's accelerator table handles keys).
#pragma once

#include <string>
#include <vector>

#include <wx/menu.h>

#include "gui/Accelerators.h"
#include "gui/Registry.h"
#include "wexo/gui.h"

namespace wexo::gui {

class FrameImp;

// What an HMENU points to: a popup or a menu bar.
class MenuHandle {
public:
  virtual ~MenuHandle() = default;
  static MenuHandle* FromHandle(const void* handle) { return Registry<MenuHandle>::Find(handle); }
  HMENU Hmenu() { return reinterpret_cast<HMENU>(this); }
  // Enables or grays the item with the command; answers the previous MF_ state or -1.
  virtual int EnableItem(UINT id, bool enable) = 0;
};

struct MenuItemRecord {
  UINT id = 0;
  bool separator = false;
  std::wstring text;
  bool enabled = true;
  HICON icon = nullptr;  // owned
  wxMenuItem* item = nullptr;
  class MenuImp* submenu = nullptr;  // an item that opens a submenu (owned by the frame)
};

class MenuImp final : public MenuHandle {
public:
  explicit MenuImp(FrameImp* frame);
  ~MenuImp() override;
  static MenuImp* FromImp(const void* handle);
  PWEXO_MENU Handle() { return reinterpret_cast<PWEXO_MENU>(this); }

  bool AppendEntry(UINT id, const wchar_t* text);
  bool AppendSeparator();
  // An item that opens sub; id enables and grays it. The item takes sub's wx menu.
  bool AppendSubMenu(UINT id, MenuImp* sub, const wchar_t* text);
  bool RemoveEntry(UINT id);
  bool SetItemIcon(UINT id, HICON icon);
  bool SetItemText(UINT id, const wchar_t* text);
  int EnableItem(UINT id, bool enable) override;
  const MenuItemRecord* Find(UINT id) const;
  const std::vector<MenuItemRecord>& Items() const { return _items; }

  wxMenu* Menu() const { return _menu; }
  FrameImp* Frame() const { return _frame; }
  // The menu bar took the wx menu over.
  void SetAttached() { _attached = true; }
  // The wx menu went with its frame.
  void OnWxGone() { _menu = nullptr; for (auto& r : _items) r.item = nullptr; }

private:
  MenuItemRecord* FindRecord(UINT id);
  void ApplyBitmap(MenuItemRecord& record);

  FrameImp* _frame;
  wxMenu* _menu;
  bool _attached = false;
  std::vector<MenuItemRecord> _items;
};

class MenuBarImp final : public MenuHandle {
public:
  explicit MenuBarImp(FrameImp* frame);
  ~MenuBarImp() override;
  static MenuBarImp* FromImp(const void* handle);
  PWEXO_MENUBAR Handle() { return reinterpret_cast<PWEXO_MENUBAR>(this); }

  bool AppendMenu(MenuImp* menu, const wchar_t* text);
  bool AppendEntry(UINT id, const wchar_t* text);
  int EnableItem(UINT id, bool enable) override;
  // Shows the bar on the frame's window.
  bool Apply();
  bool Applied() const { return _applied; }
  // Rebuilds the accelerators from the item texts, in menu order.
  void RebuildAccelerators(AcceleratorTable* table) const;
  // Whether the command's item (popup item or bar entry) is enabled; true for unknown ones.
  bool IsCommandEnabled(UINT id) const;

  struct Top {
    MenuImp* popup = nullptr;  // null for a bar entry
    UINT id = 0;               // bar entries
    std::wstring text;
    bool enabled = true;
    wxMenu* placeholder = nullptr;  // bar entries: the empty menu whose title GTK shows
  };
  const std::vector<Top>& Tops() const { return _tops; }
  const MenuItemRecord* FindItem(UINT id, MenuImp** owner) const;
  // Activates a bar entry through its GTK item, as the keyboard does.
  bool ActivateEntry(UINT id);
  // A bar entry's rectangle in screen coordinates (x, y, width, height).
  bool EntryScreenRect(UINT id, int rect[4]) const;
  void OnWxGone();
  wxMenuBar* Bar() const { return _bar; }

private:
  FrameImp* _frame;
  wxMenuBar* _bar;
  bool _applied = false;
  std::vector<Top> _tops;
};

// The label wx gets: the tab before the shortcut becomes blanks.
wxString WxMenuLabel(const std::wstring& text);

}  // namespace wexo::gui
