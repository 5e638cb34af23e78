/*
 * Keeps one process-wide debug level and passes a diagnostic on to the console only when that
 * level reaches its severity. The exported setter and getters share the atomic with these checks,
 * so the level can change while other threads log.
 */
#include <atomic>

#include "core/CoText.h"
#include "core/Diagnostics.h"
#include "wexo/core.h"

namespace {

std::atomic<int> g_level{wexo::kDebugOff};

const wchar_t* LevelName(int level) {
  switch (level) {
    case wexo::kDebugErrors: return L"Errors";
    case wexo::kDebugWarnings: return L"Warnings";
    case wexo::kDebugVerbose: return L"Verbose";
    default: return L"Off";
  }
}

}  // namespace

namespace wexo {

int CurrentDebugLevel() { return g_level.load(); }

void DiagnoseError(const wchar_t* text) {
  if (CurrentDebugLevel() >= kDebugErrors) CConsole_WriteError(text);
}

void DiagnoseWarning(const wchar_t* text) {
  if (CurrentDebugLevel() >= kDebugWarnings) CConsole_WriteWarning(text);
}

void DiagnoseVerbose(const wchar_t* text) {
  if (CurrentDebugLevel() >= kDebugVerbose) CConsole_WriteInformation(text);
}

}  // namespace wexo

extern "C" {

WEXO_API void CLoggingHelper_SetDebugLevel(int level) {
  // Out-of-range levels are clamped, so 7 is stored as 3 and -1 as 0, and LevelName's default case
  // only ever stands for off.
  if (level < wexo::kDebugOff) level = wexo::kDebugOff;
  if (level > wexo::kDebugVerbose) level = wexo::kDebugVerbose;
  g_level.store(level);
}

WEXO_API int CLoggingHelper_GetDebugLevel(void) { return g_level.load(); }

WEXO_API WEXO_CO_TEXT CLoggingHelper_GetCoDebugLevelName(void) { return wexo::MakeCoText(LevelName(g_level.load())); }

}  // extern "C"
