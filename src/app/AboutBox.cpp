// The About box: program, system and library versions and the desktop theme.
#include "Wexo_Wrapper/Tracking.h"
#include "Wexo_Wrapper/WexoAPI.h"
#include "app/LocalizedTexts.h"
#include "app/VistrelMainFrame.h"

namespace {

constexpr int themeNameCapacity = 260;

// Falls back in steps: ThemeNone when theming is not available or not active, ThemeNoFile when the
// name cannot be fetched, otherwise the name itself.
String CurrentThemeText() {
  String theme = Texts::Get(Texts::ThemeNone);
  if (!Themes::Init() || !Themes::Themed()) return theme;
  theme = Texts::Get(Texts::ThemeNoFile);
  // GPTR zeroes the memory, and the call below is told one character less than there is, so the
  // last one stays a terminator.
  wchar_t* name = static_cast<wchar_t*>(GlobalAlloc(GPTR, themeNameCapacity * sizeof(wchar_t)));
  if (name == nullptr) return theme;
  RegisterGlobalAlloc(name, __FILE__, __LINE__);
  if (Themes::GetCurrentThemeName(name, themeNameCapacity - 1) == 0) theme = name;
  // Mirrors the registration above and comes before the free, while the pointer still denotes this
  // block.
  UnregisterGlobalFree(name, __FILE__, __LINE__);
  GlobalFree(name);
  return theme;
}

}  // namespace

void VistrelMainFrame::ShowAboutBox() {
  const String theme = CurrentThemeText();
  // Two decimals: 6.1 is shown as 6.10.
  const String osVersion(String::FToW(L"%.2f", SystemInfo::GetOsVersion()));
  const String libraryVersion = SystemInfo::GetLibVersion();

  const String title = String::Format(Texts::Get(Texts::AboutTitle).GetBuffer(), programVersion, L"", L"", L"");
  const String message = String::Format(Texts::Get(Texts::AboutMessage).GetBuffer(), programVersion,
                                        osVersion.GetBuffer(), libraryVersion.GetBuffer(), theme.GetBuffer());
  Wnd::MessageBox(nullptr, message.GetBuffer(), title.GetBuffer(), MB_ICONINFORMATION);
}
