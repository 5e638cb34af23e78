/*
 * wexo core services: console log, localised texts, string services, files,
 * themes, system information, logging level and the allocation tracker.
 * None of these needs a window or a display.
 *
 * Functions with "Co" in their names hand out text allocated with
 * CoTaskMemAlloc; the caller owns it and frees it with CoTaskMemFree.
 */
#ifndef WEXO_CORE_H
#define WEXO_CORE_H

#include "wexo/windows_subset.h"

/* An owned text handed over by value: the receiver takes `text` (may be null). */
typedef struct WEXO_CO_TEXT {
  BYTE ok;
  wchar_t* text;
} WEXO_CO_TEXT;

/* Console categories, as the capture callback reports them. */
enum WexoConsoleCategory {
  WEXO_CONSOLE_ERROR = 1,
  WEXO_CONSOLE_WARNING = 2,
  WEXO_CONSOLE_INFORMATION = 3,
  WEXO_CONSOLE_MESSAGE = 4
};
typedef void (*WexoConsoleSink)(int category, const wchar_t* text, void* context);

WEXO_EXTERN_C_BEGIN

/* ---- console: standard error, one line per call -------------------------------- */
WEXO_API void CConsole_WriteError(const wchar_t* text);
WEXO_API void CConsole_WriteWarning(const wchar_t* text);
WEXO_API void CConsole_WriteInformation(const wchar_t* text);
WEXO_API void CConsole_WriteMessage(const wchar_t* text);
/* format holds one %ls, replaced by text. */
WEXO_API void CConsole_WriteMessageFws(const wchar_t* format, const wchar_t* text);
/* Test support: while a sink is set, every line goes to it as well. Null removes it. */
WEXO_API void CConsole_SetSink(WexoConsoleSink sink, void* context);
/* The sink now set (null when none), so a capture can restore the one it replaced. */
WEXO_API void CConsole_GetSink(WexoConsoleSink* sink, void** context);

/* ---- localised texts (no translation is active: the default is answered) --------- */
WEXO_API WEXO_CO_TEXT CL10n_PGetCoText(const wchar_t* key, const wchar_t* defaultText, const wchar_t* comment,
                                        const wchar_t* flags, const char* sourceFile);
WEXO_API void CL10n_Clear(void);

/* ---- string services ------------------------------------------------------------ */
/* A copy of text in a GlobalAlloc block (free with GlobalFree); null for a null text. */
WEXO_API wchar_t* CString_Copy(const wchar_t* text);
/* The 8-bit form of text for the system (file paths): UTF-8, with U+DC80…U+DCFF
 * standing for the undecodable bytes of a path going back to those bytes. In a
 * zero-filled GlobalAlloc block (free with GlobalFree); null for a null text. */
WEXO_API char* CString_CopyUtf8(const wchar_t* text);
/* Splits text at any of the separator characters. With dropEmpty true, empty
 * pieces are left out ("1, 2" gives two pieces). Answers a null-terminated
 * list of CoTaskMemAlloc strings in a GlobalAlloc block, or null for a null text. */
WEXO_API wchar_t** CString_CoSplit(const wchar_t* text, const wchar_t* separators, BOOL dropEmpty);
/* Parses a whole decimal number (optional sign, fraction, exponent; surrounding
 * blanks allowed), independent of the process locale. Stores only on success. */
WEXO_API BOOL CString_TryParseF(const wchar_t* text, float* value);

/* ---- files ------------------------------------------------------------------------ */
WEXO_API BOOL CFile_Exists(const wchar_t* path);
WEXO_API wchar_t CPath_DirectorySeparatorChar(void);

/* ---- themes (the GTK theme) ------------------------------------------------------- */
WEXO_API BOOL CThemes_Init(void);
WEXO_API BOOL CThemes_Themed(void);
/* Writes the current theme's name into name (a buffer of capacity characters,
 * terminator included); answers 0 on success. The colour and size buffers may be null. */
WEXO_API int CThemes_GetCurrentThemeName(wchar_t* name, int capacity, wchar_t* color, int colorCapacity,
                                         wchar_t* size, int sizeCapacity);
WEXO_API void CThemes_Release(void);

/* ---- system information and logging ------------------------------------------------ */
WEXO_API float CSystemInfo_GetOsVersion(void);
WEXO_API WEXO_CO_TEXT CSystemInfo_GetCoLibVersion(void);
WEXO_API WEXO_CO_TEXT CLoggingHelper_GetCoDebugLevelName(void);
WEXO_API void CLoggingHelper_SetDebugLevel(int level);
WEXO_API int CLoggingHelper_GetDebugLevel(void);

/* ---- allocation tracker ------------------------------------------------------------- */
WEXO_API void RegisterRecentAlloc(const void* p, const char* file, int line);
WEXO_API void UnregisterRecentFree(const void* p, const char* file, int line);
WEXO_API void RegisterGlobalAlloc(const void* p, const char* file, int line);
WEXO_API void UnregisterGlobalFree(const void* p, const char* file, int line);
/* Writes the report of every registration still alive to the console. */
WEXO_API void CheckForMemoryLeaks(void);
/* Test support. */
typedef void (*WexoTrackerObserver)(const void* p, BOOL registered, const char* file, int line, void* context);
WEXO_API size_t CMemoryTracker_GetLiveCount(void);
WEXO_API BOOL CMemoryTracker_IsLive(const void* p);
WEXO_API void CMemoryTracker_SetObserver(WexoTrackerObserver observer, void* context);
/* Bytes of the task heap's small blocks handed out and not yet freed by the
 * thread that owns their slab (for benchmarks; malloc's share is not counted). */
WEXO_API size_t CTaskHeap_GetBytesInUse(void);

WEXO_EXTERN_C_END

#endif
