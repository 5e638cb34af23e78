// Collects every line written to wexo's console while the object lives, so a
// test can check the exact messages a module logs. Lines still go to standard
// error as well. Only one capture may be active at a time.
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
  ConsoleCapture() { CConsole_SetSink(&ConsoleCapture::Receive, this); }
  ~ConsoleCapture() { CConsole_SetSink(nullptr, nullptr); }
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
    std::lock_guard<std::mutex> lock(self->_mutex);
    self->_lines.push_back({category, text != nullptr ? std::wstring(text) : std::wstring()});
  }

  mutable std::mutex _mutex;
  std::vector<ConsoleLine> _lines;
};
