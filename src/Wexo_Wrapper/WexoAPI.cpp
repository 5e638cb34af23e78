// One-line forwards to wexo's services.
#include "Wexo_Wrapper/WexoAPI.h"

namespace L10n {

String GetText(const wchar_t* key, const wchar_t* defaultText, const wchar_t* comment, const char* sourceFile) {
  // The default text alone decides whether a lookup takes place: with a null or empty one the key
  // is never consulted.
  if (String::IsNullOrEmpty(defaultText)) return String();
  return String(CL10n_PGetCoText(key, defaultText, comment, L"no-c-format", sourceFile));
}

}  // namespace L10n

namespace Console {
void WriteError(const wchar_t* text) { CConsole_WriteError(text); }
void WriteWarning(const wchar_t* text) { CConsole_WriteWarning(text); }
void WriteInformation(const wchar_t* text) { CConsole_WriteInformation(text); }
void WriteMessage(const wchar_t* text) { CConsole_WriteMessage(text); }
// Unlike its neighbours this takes two texts. They are handed over separately and not merged here,
// so neither String::Format nor String::Printf sees the format.
void WriteMessageFws(const wchar_t* format, const wchar_t* text) { CConsole_WriteMessageFws(format, text); }
}  // namespace Console

namespace Themes {
bool Init() { return CThemes_Init() != FALSE; }
void Release() { CThemes_Release(); }
bool Themed() { return CThemes_Themed() != FALSE; }
int GetCurrentThemeName(wchar_t* name, int capacity) {
  // The two further pairs of buffer and capacity go in as null and 0, so the name is the only text
  // returned. The int result is passed on unchanged, not reduced to a bool.
  return CThemes_GetCurrentThemeName(name, capacity, nullptr, 0, nullptr, 0);
}
}  // namespace Themes

namespace Logging {
void SetDebugLevel(int level) { CLoggingHelper_SetDebugLevel(level); }
String GetDebugLevelName() { return String(CLoggingHelper_GetCoDebugLevelName()); }
}  // namespace Logging

namespace SystemInfo {
float GetOsVersion() { return CSystemInfo_GetOsVersion(); }
String GetLibVersion() { return String(CSystemInfo_GetCoLibVersion()); }
}  // namespace SystemInfo
