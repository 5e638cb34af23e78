// Collects every line written to wexo's console while the object lives, so a
// test can check the exact messages a module logs. Lines still go to standard
// error as well. Captures nest: an inner one passes its lines on to the outer
// one and puts it back when it ends.
#pragma once

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

#include "wexo/core.h"

struct ConsoleLine {
  int category;       // WEXO_CONSOLE_ERROR … WEXO_CONSOLE_MESSAGE
  std::wstring text;  // exactly as written, including a trailing "\n"
};

class ConsoleCapture {
public:
  ConsoleCapture() {
    CConsole_GetSink(&_outerSink, &_outerContext);
    CConsole_SetSink(&ConsoleCapture::Receive, this);
  }
  ~ConsoleCapture() { CConsole_SetSink(_outerSink, _outerContext); }
  ConsoleCapture(const ConsoleCapture&) = delete;
  ConsoleCapture& operator=(const ConsoleCapture&) = delete;

  std::vector<ConsoleLine> Lines() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _lines;
  }

  // The texts of every line, or only of one category when it is given (non-zero).
  std::vector<std::wstring> Texts(int category = 0) const {
    std::lock_guard<std::mutex> lock(_mutex);
    std::vector<std::wstring> texts;
    for (const ConsoleLine& line : _lines) {
      if (category == 0 || line.category == category) texts.push_back(line.text);
    }
    return texts;
  }

  // Whether some line (of the category, when given) contains the fragment.
  bool Contains(const std::wstring& fragment, int category = 0) const {
    std::lock_guard<std::mutex> lock(_mutex);
    return std::any_of(_lines.begin(), _lines.end(), [&](const ConsoleLine& line) {
      return (category == 0 || line.category == category) && line.text.find(fragment) != std::wstring::npos;
    });
  }

  size_t Count(int category = 0) const { return Texts(category).size(); }

  void Clear() {
    std::lock_guard<std::mutex> lock(_mutex);
    _lines.clear();
  }

private:
  static void Receive(int category, const wchar_t* text, void* context) {
    auto* self = static_cast<ConsoleCapture*>(context);
    {
      std::lock_guard<std::mutex> lock(self->_mutex);
      self->_lines.push_back({category, text != nullptr ? std::wstring(text) : std::wstring()});
    }
    if (self->_outerSink != nullptr) self->_outerSink(category, text, self->_outerContext);
  }

  WexoConsoleSink _outerSink = nullptr;
  void* _outerContext = nullptr;
  mutable std::mutex _mutex;
  std::vector<ConsoleLine> _lines;
};
