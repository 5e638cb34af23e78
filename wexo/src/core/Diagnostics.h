// wexo's own diagnostics are written only up to the debug level the program
// chose (CLoggingHelper_SetDebugLevel): 0 off, 1 errors, 2 warnings, 3 verbose.
#pragma once

namespace wexo {

enum DebugLevel { kDebugOff = 0, kDebugErrors = 1, kDebugWarnings = 2, kDebugVerbose = 3 };

int CurrentDebugLevel();
void DiagnoseError(const wchar_t* text);      // written from level 1
void DiagnoseWarning(const wchar_t* text);    // written from level 2
void DiagnoseVerbose(const wchar_t* text);    // written at level 3, as information

}  // namespace wexo
