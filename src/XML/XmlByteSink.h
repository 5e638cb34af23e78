// Appends bytes to one of the parser's strings through a plain pointer: the
// string is opened to its whole reserved capacity once per construct, so a
// byte costs one store and one room check, and the string is cut back to what
// was written when the sink goes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace Xml {

class ByteSink {
public:
  explicit ByteSink(std::string& text) : _text(text) { Open(text.size()); }
  ByteSink(const ByteSink&) = delete;
  ByteSink& operator=(const ByteSink&) = delete;
  // A string emptied meanwhile (an error resets the parser) stays empty.
  ~ByteSink() { Close(); }

  // Cuts the string to what was written; later puts are not allowed.
  void Close() {
    if (_text.size() == _openedSize) _text.resize(Size());
    _openedSize = ~size_t{0};
  }

  void Put(char byte) {
    if (_next == _end) Grow();
    *_next++ = byte;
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

  void PutText(const std::string& text) {
    for (char byte : text) Put(byte);
  }

  bool Empty() const { return _next == _text.data(); }
  size_t Size() const { return static_cast<size_t>(_next - _text.data()); }

private:
  void Open(size_t used) {
    _text.resize(_text.capacity());
    _openedSize = _text.size();
    _next = _text.data() + used;
    _end = _text.data() + _openedSize;
  }

  [[gnu::noinline]] void Grow() {
    const size_t used = static_cast<size_t>(_next - _text.data());
    _text.reserve(2 * _text.capacity() + 1);
    Open(used);
  }

  std::string& _text;
  size_t _openedSize = 0;
  char* _next = nullptr;
  char* _end = nullptr;
};

}  // namespace Xml
