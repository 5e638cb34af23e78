// Where the GTK theme name is found: the provider, GTK_THEME, then
// gtk-theme-name in the [Settings] group of $XDG_CONFIG_HOME/gtk-3.0/settings.ini.
#include <atomic>
#include <cstdlib>
#include <fstream>
#include <string>

#include "core/ThemeProvider.h"
#include "core/Utf8.h"

namespace wexo {
namespace {

// Null means no provider is set. The pointer is atomic so that one thread may set it while another
// asks for the theme.
std::atomic<ThemeNameProvider> g_provider{nullptr};

std::string Trim(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return std::string();
  const size_t last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

// A variable that is set but empty counts as unset. The result is "" when neither gives a
// directory, which ThemeFromSettings takes as no file to read.
std::string SettingsFile() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  if (config != nullptr && config[0] != '\0') return std::string(config) + "/gtk-3.0/settings.ini";
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] != '\0') return std::string(home) + "/.config/gtk-3.0/settings.ini";
  return std::string();
}

std::string ThemeFromSettings() {
  const std::string path = SettingsFile();
  if (path.empty()) return std::string();
  // A file that cannot be opened makes the first getline fail, so it ends in "" like a file
  // without the key.
  std::ifstream in(path);
  std::string line;
  bool inSettings = false;
  while (std::getline(in, line)) {
    line = Trim(line);
    if (line.empty() || line[0] == '#' || line[0] == ';') continue;
    if (line[0] == '[') {
      // Any other group header switches this off again, so the same key in another group is passed
      // over.
      inSettings = line == "[Settings]";
      continue;
    }
    const size_t equals = line.find('=');
    if (!inSettings || equals == std::string::npos) continue;
    if (Trim(line.substr(0, equals)) == "gtk-theme-name") {
      std::string value = Trim(line.substr(equals + 1));
      // The size check keeps a lone quote, which is both front and back, from making size() - 2
      // wrap round.
      if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
      return value;
    }
  }
  return std::string();
}

// Only the first colon splits: "A:b:c" gives "A" and "b:c".
ThemeName Split(const std::wstring& full) {
  const size_t colon = full.find(L':');
  if (colon == std::wstring::npos) return {full, std::wstring()};
  return {full.substr(0, colon), full.substr(colon + 1)};
}

}  // namespace

void SetThemeNameProvider(ThemeNameProvider provider) { g_provider.store(provider); }

ThemeName CurrentThemeName() {
  // Loaded once, so the pointer tested is the one called even if another thread replaces it
  // meanwhile.
  if (ThemeNameProvider provider = g_provider.load()) {
    const std::wstring name = provider();
    if (!name.empty()) return Split(name);
  }
  const char* env = std::getenv("GTK_THEME");
  std::string found = env != nullptr ? Trim(env) : std::string();
  // A GTK_THEME of nothing but blanks is trimmed to "" and so falls through to the file as well.
  if (found.empty()) found = ThemeFromSettings();
  return Split(DecodeUtf8(found.data(), found.size()));
}

}  // namespace wexo
