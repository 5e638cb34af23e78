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

// The one seek the buffers answer: where the next byte lies in the input
// (seekoff(0, cur, in)), so that the parser can tell where a tag was written.
// Every other seek fails.
inline std::streambuf::pos_type TellOnly(std::streambuf::off_type off, std::ios_base::seekdir way,
                                         std::ios_base::openmode which, uint64_t nextByte) {
  if (off != 0 || way != std::ios_base::cur || (which & std::ios_base::in) == 0) {
    return std::streambuf::pos_type(std::streambuf::off_type(-1));
  }
  return std::streambuf::pos_type(static_cast<std::streambuf::off_type>(nextByte));
}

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
  pos_type seekoff(off_type off, std::ios_base::seekdir way, std::ios_base::openmode which) override {
    return TellOnly(off, way, which, _before + static_cast<uint64_t>(gptr() - eback()));
  }

private:
  int _descriptor = -1;
  std::unique_ptr<char[]> _buffer;
  uint64_t _before = 0;  // bytes of the file in earlier fills of the buffer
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

protected:
  pos_type seekoff(off_type off, std::ios_base::seekdir way, std::ios_base::openmode which) override {
    return TellOnly(off, way, which, static_cast<uint64_t>(gptr() - eback()));
  }
};

class MemoryInputStream final : public std::istream {
public:
  MemoryInputStream(const void* data, size_t size) : std::istream(nullptr), _buffer(data, size) { rdbuf(&_buffer); }

private:
  MemoryStreamBuffer _buffer;
};

}  // namespace Xml
