// Byte streams the parser reads from: a file through a large buffer over a
// POSIX descriptor, and a span of bytes in memory. The decoders take bytes
// through the buffer's own single-character get, so the buffer size, not the
// istream layer, decides the cost per byte.
#pragma once

#include <cstddef>
#include <cstdint>
#include <istream>
#include <memory>
#include <streambuf>

namespace Xml {

// The buffers of this file: each knows how many bytes of the input lie ahead
// of its get area, so where the next byte lies is told without a virtual
// call (the parser asks at every tag and value, to record where they were
// written). The one seek they answer is that same question, seekoff(0, cur,
// in); every other seek fails.
class CountingStreamBuffer : public std::streambuf {
public:
  uint64_t NextByteOffset() const { return _before + static_cast<uint64_t>(gptr() - eback()); }

protected:
  pos_type seekoff(off_type off, std::ios_base::seekdir way, std::ios_base::openmode which) override {
    if (off != 0 || way != std::ios_base::cur || (which & std::ios_base::in) == 0) return pos_type(off_type(-1));
    return pos_type(static_cast<off_type>(NextByteOffset()));
  }

  uint64_t _before = 0;  // input bytes ahead of the get area's start
};

// Read-only, shared with other readers. A failed read throws from underflow,
// which the decoders report as a stream failure apart from end of file.
class FileStreamBuffer final : public CountingStreamBuffer {
public:
  static constexpr size_t kBufferSize = 256 * 1024;

  FileStreamBuffer() = default;
  FileStreamBuffer(const FileStreamBuffer&) = delete;
  FileStreamBuffer& operator=(const FileStreamBuffer&) = delete;
  ~FileStreamBuffer() override;

  bool Open(const char* path);
  void Close();
  bool IsOpen() const { return _descriptor >= 0; }

protected:
  int_type underflow() override;

private:
  int _descriptor = -1;
  std::unique_ptr<char[]> _buffer;
};

class FileInputStream final : public std::istream {
public:
  FileInputStream() : std::istream(nullptr) { rdbuf(&_buffer); }

  bool Open(const char* path) { return _buffer.Open(path); }
  void Close() { _buffer.Close(); }
  bool IsOpen() const { return _buffer.IsOpen(); }

private:
  FileStreamBuffer _buffer;
};

// The bytes stay where they are: nothing is copied and nothing past size is read.
class MemoryStreamBuffer final : public CountingStreamBuffer {
public:
  MemoryStreamBuffer(const void* data, size_t size) {
    char* begin = const_cast<char*>(static_cast<const char*>(data));
    setg(begin, begin, begin + size);
  }
};

class MemoryInputStream final : public std::istream {
public:
  MemoryInputStream(const void* data, size_t size) : std::istream(nullptr), _buffer(data, size) { rdbuf(&_buffer); }

private:
  MemoryStreamBuffer _buffer;
};

}  // namespace Xml
