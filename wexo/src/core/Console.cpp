// The console log: standard error, one line per call. The categories are told
// apart by a short prefix, so logs piped into files stay readable; on a
// terminal the prefix is coloured as well.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

#include "core/Utf8.h"
#include "wexo/core.h"

namespace {

struct ConsoleState {
  std::recursive_mutex mutex;  // a sink may log itself
  WexoConsoleSink sink = nullptr;
  void* sinkContext = nullptr;
};

// Never destroyed: objects destroyed at exit may still log.
ConsoleState& State() {
  static ConsoleState* state = new ConsoleState;
  return *state;
}

// Colour only on a terminal that shows it, and never when the user set NO_COLOR
// to anything (an empty NO_COLOR does not count).
bool UseColour() {
  if (isatty(STDERR_FILENO) != 1) return false;
  const char* noColour = std::getenv("NO_COLOR");
  if (noColour != nullptr && noColour[0] != '\0') return false;
  const char* term = std::getenv("TERM");
  return term == nullptr || std::strcmp(term, "dumb") != 0;
}

const char* Prefix(int category) {
  switch (category) {
    case WEXO_CONSOLE_ERROR: return "error: ";
    case WEXO_CONSOLE_WARNING: return "warning: ";
    case WEXO_CONSOLE_INFORMATION: return "info: ";
    default: return "";
  }
}

const char* Colour(int category) {
  switch (category) {
    case WEXO_CONSOLE_ERROR: return "\x1b[31m";
    case WEXO_CONSOLE_WARNING: return "\x1b[33m";
    case WEXO_CONSOLE_INFORMATION: return "\x1b[36m";
    default: return "";
  }
}

void Write(int category, const wchar_t* text) {
  if (text == nullptr) return;
  std::string body = wexo::EncodeUtf8(text, wcslen(text));
  // The program ends its lines with "\n"; a line without one still gets one.
  if (!body.empty() && body.back() == '\n') body.pop_back();

  // The prefix is always written; colour only decorates its word ("error:").
  std::string line = Prefix(category);
  if (!line.empty() && UseColour()) line = Colour(category) + line.substr(0, line.size() - 1) + "\x1b[0m ";
  line += body;
  line += '\n';

  ConsoleState& state = State();
  std::lock_guard<std::recursive_mutex> lock(state.mutex);
  std::fwrite(line.data(), 1, line.size(), stderr);
  std::fflush(stderr);
  if (state.sink != nullptr) state.sink(category, text, state.sinkContext);
}

// Only the first "%ls" is replaced and "%%" becomes "%"; every other "%" stays
// as it is, so a caller's text can never act as a format of its own.
std::wstring ExpandFws(const wchar_t* format, const wchar_t* text) {
  std::wstring out;
  bool substituted = false;
  for (const wchar_t* p = format; *p != L'\0'; ++p) {
    if (p[0] == L'%' && p[1] == L'%') {
      out += L'%';
      ++p;
    } else if (!substituted && p[0] == L'%' && p[1] == L'l' && p[2] == L's') {
      if (text != nullptr) out += text;
      substituted = true;
      p += 2;
    } else {
      out += *p;
    }
  }
  return out;
}

}  // namespace

extern "C" {

WEXO_API void CConsole_WriteError(const wchar_t* text) { Write(WEXO_CONSOLE_ERROR, text); }
WEXO_API void CConsole_WriteWarning(const wchar_t* text) { Write(WEXO_CONSOLE_WARNING, text); }
WEXO_API void CConsole_WriteInformation(const wchar_t* text) { Write(WEXO_CONSOLE_INFORMATION, text); }
WEXO_API void CConsole_WriteMessage(const wchar_t* text) { Write(WEXO_CONSOLE_MESSAGE, text); }

WEXO_API void CConsole_WriteMessageFws(const wchar_t* format, const wchar_t* text) {
  if (format == nullptr) return;
  Write(WEXO_CONSOLE_MESSAGE, ExpandFws(format, text).c_str());
}

WEXO_API void CConsole_SetSink(WexoConsoleSink sink, void* context) {
  ConsoleState& state = State();
  std::lock_guard<std::recursive_mutex> lock(state.mutex);
  state.sink = sink;
  state.sinkContext = sink != nullptr ? context : nullptr;
}

WEXO_API void CConsole_GetSink(WexoConsoleSink* sink, void** context) {
  ConsoleState& state = State();
  std::lock_guard<std::recursive_mutex> lock(state.mutex);
  if (sink != nullptr) *sink = state.sink;
  if (context != nullptr) *context = state.sinkContext;
}

// There is no console window to open: standard error is always there.
WEXO_API BOOL AllocConsole(void) { return TRUE; }

}  // extern "C"
