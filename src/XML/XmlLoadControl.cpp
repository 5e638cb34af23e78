/*
 * Feeds a controlled load its file in pieces: ControlledFileBuffer::Open starts the counters, then
 * each refill checks the cancel flag, reads a piece and publishes the new total, calling
 * onProgress on the loading thread.
 */
#include "XML/XmlLoadControl.h"

#include <sys/stat.h>

namespace Xml {

void LoadControl::Start(uint64_t totalBytes) {
  _totalBytes.store(totalBytes, std::memory_order_relaxed);
  _bytesRead.store(0, std::memory_order_relaxed);
  if (onProgress) onProgress(0, totalBytes);
}

void LoadControl::Publish(uint64_t bytesRead) {
  _bytesRead.store(bytesRead, std::memory_order_relaxed);
  if (onProgress) onProgress(bytesRead, TotalBytes());
}

bool ControlledFileBuffer::Open(const char* path) {
  if (!_file.Open(path)) return false;
  struct stat status {};
  const bool sized = ::stat(path, &status) == 0 && S_ISREG(status.st_mode);
  _control.Start(sized ? static_cast<uint64_t>(status.st_size) : 0);
  return true;
}

ControlledFileBuffer::int_type ControlledFileBuffer::underflow() {
  if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
  if (_control.IsCancelled()) return traits_type::eof();
  // A failed read throws from the file stream, as it does for a plain load.
  const std::streamsize count = _file.rdbuf()->sgetn(_piece, sizeof _piece);
  if (count <= 0) return traits_type::eof();
  // Set before _read grows, so NextByteOffset counts from the new piece's first byte: a second
  // full piece has _before 65536 and leaves _read at 131072.
  _before = _read;
  _read += static_cast<uint64_t>(count);
  setg(_piece, _piece, _piece + count);
  _control.Publish(_read);
  return traits_type::to_int_type(*gptr());
}

}  // namespace Xml
