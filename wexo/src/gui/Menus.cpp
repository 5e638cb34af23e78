/*
 * Keeps each menu twice: as records with the program's texts, icons and enabled states, and as the
 * wx menu that is shown. Changes go to both, and a new, changed or removed entry in a popup makes
 * the frame rebuild its accelerators from the record texts. A popup hung into a bar or another
 * popup gives up its wx menu, and Apply gives the bar to the frame's window. When the wx side is
 * destroyed first, OnWxGone clears the pointers so that the records can outlive it.
 */
#include "gui/Menus.h"

#include "gui/Frame.h"
#include "gui/GtkMenuBits.h"
#include "gui/Icons.h"
#include "gui/WindowImp.h"

namespace wexo::gui {

wxString WxMenuLabel(const std::wstring& text) {
  std::wstring label = text;
  const size_t tab = label.find(L'\t');
  // Only the first tab is replaced: "Open\tCtrl+O" becomes "Open    Ctrl+O".
  if (tab != std::wstring::npos) label.replace(tab, 1, L"    ");
  return wxString(label);
}

// ---- popup menus ---------------------------------------------------------------------

MenuImp::MenuImp(FrameImp* frame) : _frame(frame), _menu(new wxMenu()) { Registry<MenuHandle>::Add(this); }

MenuImp::~MenuImp() {
  Registry<MenuHandle>::Remove(this);
  for (MenuItemRecord& r : _items) {
    if (IconObject* icon = IconObject::FromHandle(r.icon)) delete icon;
  }
  // An attached wx menu is deleted by the bar or parent menu that holds it, so deleting it here
  // would free it twice.
  if (!_attached) delete _menu;
}

MenuImp* MenuImp::FromImp(const void* handle) { return dynamic_cast<MenuImp*>(MenuHandle::FromHandle(handle)); }

// Searches this menu's own items before going into submenus, so an id used on both levels finds
// the outer one. Separators are skipped because their id stays 0. The pointer goes into _items and
// is good only until an item is added or removed.
MenuItemRecord* MenuImp::FindRecord(UINT id) {
  for (MenuItemRecord& r : _items) {
    if (!r.separator && r.id == id) return &r;
  }
  for (MenuItemRecord& r : _items) {
    if (r.submenu == nullptr) continue;
    if (MenuItemRecord* inner = r.submenu->FindRecord(id)) return inner;
  }
  return nullptr;
}

const MenuItemRecord* MenuImp::Find(UINT id) const { return const_cast<MenuImp*>(this)->FindRecord(id); }

bool MenuImp::AppendEntry(UINT id, const wchar_t* text) {
  if (_menu == nullptr || text == nullptr) return false;
  MenuItemRecord record;
  record.id = id;
  record.text = text;
  record.item = _menu->Append(static_cast<int>(id), WxMenuLabel(record.text));
  _items.push_back(record);
  if (_frame != nullptr) _frame->RebuildAccelerators();
  return true;
}

bool MenuImp::AppendSubMenu(UINT id, MenuImp* sub, const wchar_t* text) {
  if (_menu == nullptr || sub == nullptr || sub == this || sub->Menu() == nullptr || text == nullptr) return false;
  MenuItemRecord record;
  record.id = id;
  record.text = text;
  record.submenu = sub;
  record.item = _menu->AppendSubMenu(sub->Menu(), WxMenuLabel(record.text));
  // From here the parent's wx menu deletes sub's wx menu; the sub object itself is not taken over.
  sub->SetAttached();
  _items.push_back(record);
  return true;
}

// Looks at this menu's own entries only and passes over items that open a submenu. The record's
// icon is deleted with it, and the loop must end after the erase because the iterator is no longer
// valid.
bool MenuImp::RemoveEntry(UINT id) {
  for (auto it = _items.begin(); it != _items.end(); ++it) {
    if (it->separator || it->id != id || it->submenu != nullptr) continue;
    if (IconObject* icon = IconObject::FromHandle(it->icon)) delete icon;
    if (_menu != nullptr && it->item != nullptr) _menu->Destroy(it->item);
    _items.erase(it);
    if (_frame != nullptr) _frame->RebuildAccelerators();
    return true;
  }
  return false;
}

bool MenuImp::AppendSeparator() {
  if (_menu == nullptr) return false;
  MenuItemRecord record;
  record.separator = true;
  record.item = _menu->AppendSeparator();
  _items.push_back(record);
  return true;
}

void MenuImp::ApplyBitmap(MenuItemRecord& record) {
  if (_menu == nullptr || record.item == nullptr) return;
  IconObject* icon = IconObject::FromHandle(record.icon);
  // GTK takes an item's image when the item is inserted, so the item goes out and back in.
  size_t position = 0;
  // The position is counted before the item is taken out: the third item gets 2, and inserting at
  // 2 puts it back in its old place.
  const wxMenuItemList& list = _menu->GetMenuItems();
  for (auto node = list.GetFirst(); node != nullptr; node = node->GetNext(), ++position) {
    if (node->GetData() == record.item) break;
  }
  // Remove detaches the item without deleting it, so the same object can be inserted again.
  wxMenuItem* item = _menu->Remove(record.item);
  item->SetBitmap(icon != nullptr ? wxBitmapBundle(wxBitmap(icon->Image())) : wxBitmapBundle());
  record.item = _menu->Insert(position, item);
  // The inserted item gets its state from the record, so a grayed entry stays grayed after an icon
  // change.
  record.item->Enable(record.enabled);
  gtk::AlwaysShowImage(record.item->GetMenuItem());
}

bool MenuImp::SetItemIcon(UINT id, HICON icon) {
  MenuItemRecord* record = FindRecord(id);
  if (record == nullptr) return false;
  // Takes ownership of the new icon and deletes the old one. Setting the same handle again must
  // not delete it, as it is about to be drawn.
  if (record->icon != icon) {
    if (IconObject* old = IconObject::FromHandle(record->icon)) delete old;
    record->icon = icon;
  }
  ApplyBitmap(*record);
  return true;
}

bool MenuImp::SetItemText(UINT id, const wchar_t* text) {
  MenuItemRecord* record = FindRecord(id);
  if (record == nullptr || text == nullptr) return false;
  record->text = text;
  if (record->item != nullptr) record->item->SetItemLabel(WxMenuLabel(record->text));
  if (_frame != nullptr) _frame->RebuildAccelerators();
  return true;
}

// The previous state comes from the record, so it is right even when the wx item is gone. An
// unknown id gives -1.
int MenuImp::EnableItem(UINT id, bool enable) {
  MenuItemRecord* record = FindRecord(id);
  if (record == nullptr) return -1;
  const int previous = record->enabled ? MF_ENABLED : MF_GRAYED;
  record->enabled = enable;
  if (record->item != nullptr) record->item->Enable(enable);
  return previous;
}

// ---- menu bar ---------------------------------------------------------------------------

MenuBarImp::MenuBarImp(FrameImp* frame) : _frame(frame), _bar(new wxMenuBar()) { Registry<MenuHandle>::Add(this); }

MenuBarImp::~MenuBarImp() {
  Registry<MenuHandle>::Remove(this);
  if (!_applied) delete _bar;  // the popups went into it and go with it
}

MenuBarImp* MenuBarImp::FromImp(const void* handle) {
  return dynamic_cast<MenuBarImp*>(MenuHandle::FromHandle(handle));
}

// Only the wx pointers are dropped; texts and states stay readable, and later appends fail on the
// null bar or menu.
void MenuBarImp::OnWxGone() {
  _bar = nullptr;
  for (Top& t : _tops) {
    t.placeholder = nullptr;
    if (t.popup != nullptr) t.popup->OnWxGone();
  }
}

bool MenuBarImp::AppendMenu(MenuImp* menu, const wchar_t* text) {
  if (_bar == nullptr || menu == nullptr || menu->Menu() == nullptr || text == nullptr) return false;
  for (const Top& t : _tops) {
    if (t.popup == menu) return false;  // a wx menu can sit on one bar place only
  }
  if (!_bar->Append(menu->Menu(), wxString(text))) return false;
  // Set only after wx accepted the menu; on a failed append the popup still has to delete its wx
  // menu itself.
  menu->SetAttached();
  Top top;
  top.popup = menu;
  top.text = text;
  _tops.push_back(top);
  if (_frame != nullptr) _frame->RebuildAccelerators();
  return true;
}

bool MenuBarImp::AppendEntry(UINT id, const wchar_t* text) {
  if (_bar == nullptr || text == nullptr) return false;
  auto* placeholder = new wxMenu();
  if (!_bar->Append(placeholder, wxString(text))) {
    delete placeholder;
    return false;
  }
  // No drop-down: the bar item loses its popup and sends the command itself,
  // through the frame's normal menu handling as a popup item's click does.
  MenuBarImp* self = this;
  gtk::MakeBarEntry(placeholder->m_owner, [self, id]() {
    // The click can come after this object is gone, so the captured pointer is looked up in the
    // registry before use.
    MenuBarImp* bar = MenuBarImp::FromImp(self);
    if (bar == nullptr || bar->Bar() == nullptr || !bar->IsCommandEnabled(id)) return;
    wxFrame* frame = bar->Bar()->GetFrame();
    if (frame == nullptr) return;
    wxCommandEvent event(wxEVT_MENU, static_cast<int>(id));
    event.SetEventObject(bar->Bar());
    frame->ProcessWindowEvent(event);
  });
  Top top;
  top.id = id;
  top.text = text;
  top.placeholder = placeholder;
  _tops.push_back(top);
  return true;
}

bool MenuBarImp::ActivateEntry(UINT id) {
  for (const Top& t : _tops) {
    if (t.popup == nullptr && t.id == id && t.placeholder != nullptr && t.placeholder->m_owner != nullptr) {
      gtk::ActivateBarItem(t.placeholder->m_owner);
      return true;
    }
  }
  return false;
}

// The bar-relative place is moved by the bar's screen origin: x 40 in a bar at x 100 gives 140.
// Width and height stay as they are.
bool MenuBarImp::EntryScreenRect(UINT id, int rect[4]) const {
  for (const Top& t : _tops) {
    if (t.popup != nullptr || t.id != id || t.placeholder == nullptr || _bar == nullptr) continue;
    if (!gtk::ItemRectInBar(t.placeholder->m_owner, rect)) return false;
    const wxPoint origin = _bar->GetScreenPosition();
    rect[0] += origin.x;
    rect[1] += origin.y;
    return true;
  }
  return false;
}

// The first popup in bar order that has the id wins, submenus included. The owner is that
// top-level popup, even for a nested item, and is written only on success.
const MenuItemRecord* MenuBarImp::FindItem(UINT id, MenuImp** owner) const {
  for (const Top& t : _tops) {
    if (t.popup == nullptr) continue;
    if (const MenuItemRecord* r = t.popup->Find(id)) {
      if (owner != nullptr) *owner = t.popup;
      return r;
    }
  }
  return nullptr;
}

int MenuBarImp::EnableItem(UINT id, bool enable) {
  for (Top& t : _tops) {
    if (t.popup != nullptr) {
      if (t.popup->Find(id) != nullptr) return t.popup->EnableItem(id, enable);
    } else if (t.id == id) {
      const int previous = t.enabled ? MF_ENABLED : MF_GRAYED;
      t.enabled = enable;
      if (_bar != nullptr) {
        // Each successful append adds one place to the bar and one to _tops, so the index in _tops
        // is the wx position: the third element gives 2.
        const size_t position = static_cast<size_t>(&t - _tops.data());
        _bar->EnableTop(position, enable);
      }
      return previous;
    }
  }
  return -1;
}

bool MenuBarImp::IsCommandEnabled(UINT id) const {
  for (const Top& t : _tops) {
    if (t.popup != nullptr) {
      if (const MenuItemRecord* r = t.popup->Find(id)) return r->enabled;
    } else if (t.id == id) {
      return t.enabled;
    }
  }
  return true;
}

bool MenuBarImp::Apply() {
  if (_bar == nullptr || _frame == nullptr || _frame->Frame() == nullptr) return false;
  // The window takes the bar over once and then deletes it; further calls only refresh the
  // accelerators.
  if (!_applied) {
    _frame->Frame()->SetMenuBar(_bar);
    _applied = true;
  }
  _frame->RebuildAccelerators();
  return true;
}

// Only adds to the table and does not empty it. An item with several alternative shortcuts gets
// one chord for each, all with its id, and a shortcut that does not parse is passed over.
void MenuBarImp::RebuildAccelerators(AcceleratorTable* table) const {
  for (const Top& t : _tops) {
    if (t.popup == nullptr) continue;
    for (const MenuItemRecord& r : t.popup->Items()) {
      if (r.separator) continue;
      for (const std::wstring& shortcut : ShortcutAlternatives(ShortcutPart(r.text))) {
        KeyChord chord;
        if (ParseShortcut(shortcut, &chord)) table->Add(chord, r.id);
      }
    }
  }
}

}  // namespace wexo::gui
