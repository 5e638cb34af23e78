// Localised texts, themes, system information and the debug level.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include "wexo/core.h"

namespace {

// Checks default texts, the debug level, version information and theme lookup. Take copies an
// owned text and frees it at once with CoTaskMemFree, so a result may pass through it only once
// and its pointer is dead afterwards. The debug level and the environment belong to the whole
// process: the level test ends by setting 0, and the theme fixture points the lookup at a private
// folder, then restores the variables.
std::wstring Take(WEXO_CO_TEXT owned) {
  std::wstring text = owned.text != nullptr ? owned.text : L"";
  CoTaskMemFree(owned.text);
  return text;
}

// ---- localised texts --------------------------------------------------------------------

TEST(L10n, AnswersTheDefaultText) {
  WEXO_CO_TEXT text = CL10n_PGetCoText(L"MAINFRAME|Menu|View", L"&View", L"menu", L"no-c-format", __FILE__);
  EXPECT_EQ(text.ok, TRUE);
  EXPECT_EQ(Take(text), L"&View");
  EXPECT_EQ(Take(CL10n_PGetCoText(nullptr, L"x", nullptr, nullptr, nullptr)), L"x");
  CL10n_Clear();
  EXPECT_EQ(Take(CL10n_PGetCoText(L"k", L"after clear", nullptr, nullptr, nullptr)), L"after clear");
}

TEST(L10n, NullDefaultGivesNoText) {
  WEXO_CO_TEXT text = CL10n_PGetCoText(L"key", nullptr, nullptr, nullptr, nullptr);
  // Compares the pointer itself, since Take would turn a null text into an empty one and hide the
  // difference.
  EXPECT_EQ(text.text, nullptr);
}

// ---- debug level ------------------------------------------------------------------------

TEST(DebugLevel, NamesEachLevelAndClampsOthers) {
  const struct {
    int set;
    int level;
    const wchar_t* name;
  } cases[] = {{0, 0, L"Off"}, {1, 1, L"Errors"}, {2, 2, L"Warnings"}, {3, 3, L"Verbose"},
               {-5, 0, L"Off"}, {99, 3, L"Verbose"}};
  // Out-of-range values go to the nearest end: -5 reads back as 0 and 99 as 3.
  for (const auto& c : cases) {
    CLoggingHelper_SetDebugLevel(c.set);
    EXPECT_EQ(CLoggingHelper_GetDebugLevel(), c.level) << c.set;
    EXPECT_EQ(Take(CLoggingHelper_GetCoDebugLevelName()), c.name) << c.set;
  }
  CLoggingHelper_SetDebugLevel(0);
}

// ---- system information -------------------------------------------------------------------

TEST(SystemInfo, OsVersionIsTheKernelMajorAndMinor) {
  struct utsname names;
  ASSERT_EQ(uname(&names), 0);
  int major = 0, minor = 0;
  // Reads only the leading numbers, so a release such as 6.8.0-generic gives 6 and 8.
  ASSERT_EQ(std::sscanf(names.release, "%d.%d", &major, &minor), 2);
  const float version = CSystemInfo_GetOsVersion();
  // The cast cuts off the fraction, which leaves the major number.
  EXPECT_EQ(static_cast<int>(version), major);
  EXPECT_GT(version, static_cast<float>(major));
}

TEST(SystemInfo, LibVersionNamesWexoAndWxWidgets) {
  const std::wstring version = Take(CSystemInfo_GetCoLibVersion());
  // Searching backwards from position 0 can match only at the start, so this is a prefix test.
  EXPECT_EQ(version.rfind(L"wexo 0.1 (wxWidgets 3.", 0), 0u) << std::string(version.begin(), version.end());
  EXPECT_EQ(version.back(), L')');
}

// ---- themes -------------------------------------------------------------------------------

// Sets or clears the theme environment for one test and puts it back after.
class ThemeEnvironment : public ::testing::Test {
protected:
  void SetUp() override {
    // The old values must be saved before the lines below change them.
    Save("GTK_THEME", _gtkTheme);
    Save("XDG_CONFIG_HOME", _configHome);
    char folder[] = "/tmp/vistrel-theme-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    _folder = folder;
    unsetenv("GTK_THEME");
    setenv("XDG_CONFIG_HOME", _folder.c_str(), 1);
  }
  void TearDown() override {
    Restore("GTK_THEME", _gtkTheme);
    Restore("XDG_CONFIG_HOME", _configHome);
    // Removes from the inside out, as rmdir needs empty folders. The results are ignored because a
    // test that wrote no settings has neither the file nor its folder.
    std::remove((_folder + "/gtk-3.0/settings.ini").c_str());
    rmdir((_folder + "/gtk-3.0").c_str());
    rmdir(_folder.c_str());
  }
  void WriteSettings(const std::string& text) {
    mkdir((_folder + "/gtk-3.0").c_str(), 0700);
    std::ofstream(_folder + "/gtk-3.0/settings.ini") << text;
  }

private:
  // An unset variable leaves the slot empty, which Restore tells apart from a variable set to an
  // empty string. The value is copied because a later setenv may invalidate the pointer from
  // getenv.
  static void Save(const char* name, std::optional<std::string>& slot) {
    const char* value = std::getenv(name);
    if (value != nullptr) slot = value;
  }
  static void Restore(const char* name, const std::optional<std::string>& slot) {
    if (slot) {
      setenv(name, slot->c_str(), 1);
    } else {
      unsetenv(name);
    }
  }
  std::optional<std::string> _gtkTheme, _configHome;
  std::string _folder;
};

TEST_F(ThemeEnvironment, GtkThemeVariableWinsAndCarriesTheVariant) {
  setenv("GTK_THEME", "Adwaita:dark", 1);
  // A competing name in the settings file shows that the variable takes precedence.
  WriteSettings("[Settings]\ngtk-theme-name=Other\n");
  EXPECT_EQ(CThemes_Themed(), TRUE);
  wchar_t name[32], color[32], size[32];
  EXPECT_EQ(CThemes_GetCurrentThemeName(name, 32, color, 32, size, 32), 0);
  EXPECT_STREQ(name, L"Adwaita");
  EXPECT_STREQ(color, L"dark");
  EXPECT_STREQ(size, L"");
}

TEST_F(ThemeEnvironment, SettingsFileNamesTheTheme) {
  // Holds decoys around the right entry: the same key in another section and a similar key in the
  // right one. The blanks around the equals sign and the quotes must not end up in the name.
  WriteSettings("# comment\n[Other]\ngtk-theme-name=Wrong\n[Settings]\ngtk-icon-theme-name = Icons\n"
                "gtk-theme-name = \"Arc-Dark\"\n");
  wchar_t name[32];
  EXPECT_EQ(CThemes_GetCurrentThemeName(name, 32, nullptr, 0, nullptr, 0), 0);
  EXPECT_STREQ(name, L"Arc-Dark");
}

TEST_F(ThemeEnvironment, UnknownThemeIsNotThemed) {
  EXPECT_EQ(CThemes_Themed(), FALSE);
  // Starts with old content to show that a failed call empties the buffer.
  wchar_t name[8] = L"junk";
  EXPECT_NE(CThemes_GetCurrentThemeName(name, 8, nullptr, 0, nullptr, 0), 0);
  EXPECT_STREQ(name, L"");
}

TEST_F(ThemeEnvironment, TooSmallBufferFailsWithoutOverrun) {
  setenv("GTK_THEME", "Adwaita", 1);
  // The x in the last place is a guard: the next call is told of 7 characters, so index 7 must
  // stay untouched.
  wchar_t name[8] = {L'x', L'x', L'x', L'x', L'x', L'x', L'x', L'x'};
  EXPECT_NE(CThemes_GetCurrentThemeName(name, 7, nullptr, 0, nullptr, 0), 0);  // 7 letters need 8
  EXPECT_STREQ(name, L"");
  EXPECT_EQ(name[7], L'x');
  EXPECT_EQ(CThemes_GetCurrentThemeName(name, 8, nullptr, 0, nullptr, 0), 0);
  EXPECT_STREQ(name, L"Adwaita");
  EXPECT_NE(CThemes_GetCurrentThemeName(nullptr, 8, nullptr, 0, nullptr, 0), 0);
}

TEST(Themes, InitAndReleaseBalance) {
  EXPECT_EQ(CThemes_Init(), TRUE);
  EXPECT_EQ(CThemes_Init(), TRUE);
  CThemes_Release();
  CThemes_Release();
  CThemes_Release();  // one too many is harmless
}

}  // namespace
