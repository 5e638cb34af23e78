// The GTK theme name can come from the running toolkit once a window exists;
// until a provider is set (or when it answers ""), the environment and the
// GTK settings file are asked.
#pragma once

#include <string>

namespace wexo {

using ThemeNameProvider = std::wstring (*)();
void SetThemeNameProvider(ThemeNameProvider provider);

// The theme name and its variant ("Adwaita:dark" gives "Adwaita" and "dark"); "" when unknown.
struct ThemeName {
  std::wstring name;
  std::wstring variant;
};
ThemeName CurrentThemeName();

}  // namespace wexo
