// The few GTK calls wexo makes on the widgets behind wx menus, where wx has no
// call of its own: a menu-bar entry without popup, and item images GTK 3
// would otherwise hide. Widgets are passed as opaque pointers.
#pragma once

#include <functional>

namespace wexo::gui::gtk {

// Takes the popup off a menu-bar item; onClick runs (after the press has been
// handled) when the item is clicked or activated from the keyboard.
void MakeBarEntry(void* menuBarItem, std::function<void()> onClick);
// Activates a menu-bar item as the keyboard does.
void ActivateBarItem(void* menuBarItem);
// The item's rectangle in its menu bar (x, y, width, height); false when unknown.
bool ItemRectInBar(void* menuBarItem, int rect[4]);
// Shows a menu item's image even where the theme hides menu images.
void AlwaysShowImage(void* menuItem);

}  // namespace wexo::gui::gtk
