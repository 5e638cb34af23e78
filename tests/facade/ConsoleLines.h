// Collects what the facade writes to wexo's console while it is alive.
#pragma once

#include <string>
#include <vector>

#include "wexo/core.h"

// Stores each line wexo sends to its console sink, with its category and in order of arrival, for
// as long as the collector lives.
struct ConsoleLine {
  int category;
  std::wstring text;
};

class ConsoleLines {
public:
  ConsoleLines() { CConsole_SetSink(&ConsoleLines::Sink, this); }
  // Clears the sink instead of restoring an earlier one, so collectors must not overlap.
  ~ConsoleLines() { CConsole_SetSink(nullptr, nullptr); }
  ConsoleLines(const ConsoleLines&) = delete;
  ConsoleLines& operator=(const ConsoleLines&) = delete;
  const std::vector<ConsoleLine>& Lines() const { return _lines; }
  std::vector<std::wstring> Errors() const {
    std::vector<std::wstring> errors;
    for (const auto& l : _lines) {
      if (l.category == WEXO_CONSOLE_ERROR) errors.push_back(l.text);
    }
    return errors;
  }

private:
  static void Sink(int category, const wchar_t* text, void* context) {
    // The context is the collector passed at registration; null text becomes an empty line.
    static_cast<ConsoleLines*>(context)->_lines.push_back({category, text != nullptr ? text : L""});
  }
  std::vector<ConsoleLine> _lines;
};
