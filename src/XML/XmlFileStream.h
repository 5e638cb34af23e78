// Byte streams the parser reads from: a file through a large buffer over a
// POSIX descriptor, and a span of bytes in memory. The decoders take bytes
// through the buffer's own single-character get, so the buffer size, not the
// istream layer, decides the cost per byte.
#pragma once

#include <cstddef>
#include <istream>
#include <memory>
#include <streambuf>

namespace Xml {

// Read-only, shared with other readers. A failed read throws from underflow,
// which the decoders report as a stream failure apart from end of file.
class FileStreamBuffer final : public std::streambuf {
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
class MemoryStreamBuffer final : public std::streambuf {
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
