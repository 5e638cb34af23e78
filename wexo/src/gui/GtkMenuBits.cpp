#include "gui/GtkMenuBits.h"

#include <wx/app.h>

// Declared here because wx exposes the widgets but not these calls; the types
// are opaque GObject pointers.
extern "C" {
void gtk_menu_item_set_submenu(void* menuItem, void* submenu);
void gtk_menu_item_activate(void* menuItem);
void* gtk_widget_get_parent(void* widget);
void gtk_menu_shell_deactivate(void* menuShell);
unsigned long gtk_image_menu_item_get_type(void);
int g_type_check_instance_is_a(void* instance, unsigned long type);
void gtk_image_menu_item_set_always_show_image(void* imageMenuItem, int alwaysShow);
struct WexoGtkAllocation {
  int x, y, width, height;
};
void gtk_widget_get_allocation(void* widget, WexoGtkAllocation* allocation);
void* gtk_get_current_event(void);
int gdk_event_get_event_type(const void* event);
void gdk_event_free(void* event);
unsigned long g_signal_connect_data(void* instance, const char* signal, void (*handler)(void), void* data,
                                    void (*destroy)(void*, void*), int flags);
}

namespace wexo::gui::gtk {

namespace {

struct Entry {
  void* item;
  std::function<void()> onClick;
};

// Runs once GTK is done with the event: the command may open a modal dialog,
// which must not start inside the menu bar's pointer grab.
void Fire(Entry* entry) {
  void* item = entry->item;
  std::function<void()> onClick = entry->onClick;
  if (wxTheApp == nullptr) return;
  wxTheApp->CallAfter([item, onClick]() {
    if (void* shell = gtk_widget_get_parent(item)) gtk_menu_shell_deactivate(shell);
    onClick();
  });
}

constexpr int kGdkButtonPress = 4;  // GDK_BUTTON_PRESS

// A quick click on a bar item without popup only selects it in GTK (the release
// is taken as the end of an opening click), so the press itself counts. Moving
// onto the item with the keyboard or the pointer selects it too, but not by a press.
void OnSelect(void* /*item*/, void* data) {
  void* event = gtk_get_current_event();
  const bool pressed = event != nullptr && gdk_event_get_event_type(event) == kGdkButtonPress;
  if (event != nullptr) gdk_event_free(event);
  if (pressed) Fire(static_cast<Entry*>(data));
}

void OnActivate(void* /*item*/, void* data) { Fire(static_cast<Entry*>(data)); }

void FreeEntry(void* data, void* /*closure*/) { delete static_cast<Entry*>(data); }

}  // namespace

void MakeBarEntry(void* menuBarItem, std::function<void()> onClick) {
  if (menuBarItem == nullptr) return;
  gtk_menu_item_set_submenu(menuBarItem, nullptr);
  auto* entry = new Entry{menuBarItem, std::move(onClick)};
  g_signal_connect_data(menuBarItem, "select", reinterpret_cast<void (*)(void)>(&OnSelect), entry, nullptr, 0);
  g_signal_connect_data(menuBarItem, "activate", reinterpret_cast<void (*)(void)>(&OnActivate), entry, &FreeEntry,
                        0);
}

void ActivateBarItem(void* menuBarItem) {
  if (menuBarItem != nullptr) gtk_menu_item_activate(menuBarItem);
}

bool ItemRectInBar(void* menuBarItem, int rect[4]) {
  if (menuBarItem == nullptr) return false;
  WexoGtkAllocation a{0, 0, 0, 0};
  gtk_widget_get_allocation(menuBarItem, &a);
  rect[0] = a.x;
  rect[1] = a.y;
  rect[2] = a.width;
  rect[3] = a.height;
  return a.width > 0 && a.height > 0;
}

void AlwaysShowImage(void* menuItem) {
  if (menuItem != nullptr && g_type_check_instance_is_a(menuItem, gtk_image_menu_item_get_type())) {
    gtk_image_menu_item_set_always_show_image(menuItem, 1);
  }
}

}  // namespace wexo::gui::gtk
