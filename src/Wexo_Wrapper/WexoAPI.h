// The program's thin forwards to wexo's services: localised texts, console log,
// themes, logging level and system information.
#pragma once

#include "Wexo_Wrapper/PathEx.h"
#include "Wexo_Wrapper/String.h"
#include "Wexo_Wrapper/StringArray.h"

namespace L10n {
// Empty for a null or empty default; otherwise wexo's lookup with the flag "no-c-format".
String GetText(const wchar_t* key, const wchar_t* defaultText, const wchar_t* comment, const char* sourceFile);
}  // namespace L10n

namespace Console {
void WriteError(const wchar_t* text);
void WriteWarning(const wchar_t* text);
void WriteInformation(const wchar_t* text);
void WriteMessage(const wchar_t* text);
void WriteMessageFws(const wchar_t* format, const wchar_t* text);
}  // namespace Console

namespace Themes {
bool Init();
void Release();
bool Themed();
int GetCurrentThemeName(wchar_t* name, int capacity);
}  // namespace Themes

namespace Logging {
void SetDebugLevel(int level);
String GetDebugLevelName();
}  // namespace Logging

namespace SystemInfo {
float GetOsVersion();
String GetLibVersion();
}  // namespace SystemInfo
