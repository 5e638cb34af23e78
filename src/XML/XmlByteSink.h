// Appends bytes to one of the parser's strings in chunks: a byte costs one
// store into a small local buffer, and the string sees one append per chunk
// rather than a capacity check per byte. What is left goes out when the sink
// does, unless the parser failed meanwhile (its strings are empty then and
// stay so).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "XML/XmlUtf8.h"

namespace Xml {

class ByteSink {
public:
  ByteSink(std::string& text, const int& errorCode) : _text(text), _errorCode(errorCode) {}
  ByteSink(const ByteSink&) = delete;
  ByteSink& operator=(const ByteSink&) = delete;
  ~ByteSink() {
    if (_errorCode == 0) Flush();
  }

  void Put(char byte) {
    if (_used == kChunkSize) Flush();
    _chunk[_used++] = byte;
  }

  // The long UTF-8 form of RFC 2279, up to six bytes, as AppendUtf8 writes it.
  void PutCodePoint(uint32_t cp) {
    if (cp < 0x80) {
      Put(static_cast<char>(cp));
      return;
    }
    int count;
    unsigned char lead;
    if (cp < 0x800) {
      count = 2;
      lead = static_cast<unsigned char>(0xC0 | (cp >> 6));
    } else if (cp <= 0xFFFF) {
      count = 3;
      lead = static_cast<unsigned char>(0xE0 | (cp >> 12));
    } else if (cp <= 0x1FFFFF) {
      count = 4;
      lead = static_cast<unsigned char>(0xF0 | (cp >> 18));
    } else if (cp <= 0x3FFFFFF) {
      count = 5;
      lead = static_cast<unsigned char>(0xF8 | (cp >> 24));
    } else {
      count = 6;
      lead = static_cast<unsigned char>(0xFC | (cp >> 30));
    }
    Put(static_cast<char>(lead));
    for (int i = 1; i < count; ++i) Put(static_cast<char>(0x80 | ((cp >> (6 * (count - 1 - i))) & 0x3F)));
  }

  // Nothing written, neither before the sink nor through it.
  bool Empty() const { return _used == 0 && _text.empty(); }

  void Flush() {
    _text.append(_chunk, _used);
    _used = 0;
  }

private:
  static constexpr size_t kChunkSize = 64;
  std::string& _text;
  const int& _errorCode;
  size_t _used = 0;
  char _chunk[kChunkSize];
};

// Appends straight to a string: for the short texts of names and values,
// where flushing a chunk would cost more than the appends it saves.
class DirectSink {
public:
  explicit DirectSink(std::string& text) : _text(text) {}
  void Put(char byte) { _text.push_back(byte); }
  void PutCodePoint(uint32_t cp) { AppendUtf8(_text, cp); }

private:
  std::string& _text;
};

}  // namespace Xml
