/*
 * A read-only stream buffer over a POSIX file descriptor. Open leaves the get area empty, so the
 * first read lands in underflow, which refills the one buffer block by block and adds to _before
 * the bytes it drops. Close releases both descriptor and buffer, and may run repeatedly.
 */
#include "XML/XmlFileStream.h"

#include <cerrno>
#include <fcntl.h>
#include <ios>
#include <unistd.h>

namespace Xml {

FileStreamBuffer::~FileStreamBuffer() { Close(); }

bool FileStreamBuffer::Open(const char* path) {
  Close();
  if (path == nullptr || path[0] == '\0') return false;
  int descriptor;
  do {
    descriptor = ::open(path, O_RDONLY | O_CLOEXEC);
  } while (descriptor < 0 && errno == EINTR);
  if (descriptor < 0) return false;
  _buffer.reset(new char[kBufferSize]);
  _descriptor = descriptor;
  _before = 0;
  setg(_buffer.get(), _buffer.get(), _buffer.get());
  return true;
}

void FileStreamBuffer::Close() {
  if (_descriptor >= 0) ::close(_descriptor);
  _descriptor = -1;
  _buffer.reset();
  setg(nullptr, nullptr, nullptr);
}

FileStreamBuffer::int_type FileStreamBuffer::underflow() {
  if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
  if (_descriptor < 0) return traits_type::eof();
  // At the first refill this adds 0. The area is emptied before the read, so a further call after
  // the end or a failure does not count the last block twice.
  _before += static_cast<uint64_t>(egptr() - eback());
  setg(_buffer.get(), _buffer.get(), _buffer.get());
  ssize_t count;
  do {
    count = ::read(_descriptor, _buffer.get(), kBufferSize);
  } while (count < 0 && errno == EINTR);
  // A directory, a vanished device or an I/O error: tell it apart from the end.
  if (count < 0) throw std::ios_base::failure("read failed");
  if (count == 0) return traits_type::eof();
  setg(_buffer.get(), _buffer.get(), _buffer.get() + count);
  return traits_type::to_int_type(*gptr());
}

}  // namespace Xml
