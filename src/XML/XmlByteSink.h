// Appends bytes to one of the parser's strings in chunks: a byte costs one
// store into a small local buffer, and the string sees one append per chunk
// rather than a capacity check per byte. What is left goes out when the sink
// does, unless the parser failed meanwhile (its strings are empty then and
// stay so). A discarding sink keeps nothing, only whether anything came.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "XML/XmlError.h"
#include "XML/XmlUtf8.h"

namespace Xml {

class ByteSink {
public:
  ByteSink(std::string& text, const XmlError& errorCode, bool discard = false)
      : _text(text), _errorCode(errorCode), _discard(discard) {}
  ByteSink(const ByteSink&) = delete;
  ByteSink& operator=(const ByteSink&) = delete;
  ~ByteSink() {
    if (_errorCode == XmlError::None) Flush();
  }

  void Put(char byte) {
    if (_used == kChunkSize) Flush();
    _chunk[_used++] = byte;
  }

  void PutRun(const char* bytes, size_t count) {
    if (count > kChunkSize - _used) {
      Flush();
      if (_discard) {
        _discarded |= count > 0;
      } else {
        _text.append(bytes, count);
      }
      return;
    }
    std::memcpy(_chunk + _used, bytes, count);
    _used += count;
  }

  // In the UTF-8 form AppendUtf8 writes.
  void PutCodePoint(uint32_t cp) {
    if (cp < 0x80) {
      Put(static_cast<char>(cp));
      return;
    }
    Flush();
    if (_discard) {
      _discarded = true;
    } else {
      AppendUtf8(_text, cp);
    }
  }

  // Nothing written, neither before the sink nor through it.
  bool Empty() const { return _used == 0 && _text.empty() && !_discarded; }

  void Flush() {
    if (_discard) {
      _discarded |= _used > 0;
    } else {
      _text.append(_chunk, _used);
    }
    _used = 0;
  }

private:
  static constexpr size_t kChunkSize = 64;
  std::string& _text;
  const XmlError& _errorCode;
  const bool _discard;
  bool _discarded = false;  // bytes came and were dropped
  size_t _used = 0;
  char _chunk[kChunkSize];
};

// Appends straight to a string: for the short texts of names and values,
// where flushing a chunk would cost more than the appends it saves.
class DirectSink {
public:
  explicit DirectSink(std::string& text) : _text(text) {}
  void Put(char byte) { _text.push_back(byte); }
  void PutRun(const char* bytes, size_t count) { _text.append(bytes, count); }
  void PutCodePoint(uint32_t cp) { AppendUtf8(_text, cp); }

private:
  std::string& _text;
};

}  // namespace Xml
