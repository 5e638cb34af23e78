// Progress and cancellation for a long XmlDocument::Load, typically run on a
// worker thread while another thread shows how far it got and may stop it.
//
// The file is read in pieces of kPieceBytes; after each piece the counter is
// published and the cancel flag looked at, so a cancel takes effect within
// one piece (well under a millisecond of parsing) and costs nothing per byte
// or per event. A load without a control does none of this.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <istream>
#include <streambuf>
#include <string>

#include "XML/XmlError.h"
#include "XML/XmlFileStream.h"

namespace Xml {

// How a controlled load ended.
enum class LoadResult {
  Loaded,     // the document was read to its end without an error
  Failed,     // an XML error, an unreadable file or memory ran out: one error line, as Load writes it
  Cancelled,  // Cancel was seen: nothing was written; the tree holds what was read before
};

class LoadControl {
public:
  static constexpr uint64_t kPieceBytes = 64 * 1024;

  LoadControl() = default;
  LoadControl(const LoadControl&) = delete;
  LoadControl& operator=(const LoadControl&) = delete;

  // From any thread. Seen at the next piece, or at once when set before the load starts.
  void Cancel() { _cancel.store(true, std::memory_order_relaxed); }
  bool IsCancelled() const { return _cancel.load(std::memory_order_relaxed); }

  // From any thread: bytes read from the file so far, and the file's size
  // (known once the load has opened it; 0 before, and for an empty file).
  uint64_t BytesRead() const { return _bytesRead.load(std::memory_order_relaxed); }
  uint64_t TotalBytes() const { return _totalBytes.load(std::memory_order_relaxed); }

  // Called on the loading thread after every piece, and once with 0 before the
  // first, with the bytes read so far and the file's size. A cancel made from
  // here is seen before the next piece is read.
  std::function<void(uint64_t bytesRead, uint64_t totalBytes)> onProgress;

  // When set, the error line is kept in ErrorLine() instead of written to the
  // console, so that a caller on another thread writes it on its own, in the
  // order of its other lines.
  bool keepErrorLine = false;
  const std::wstring& ErrorLine() const { return _errorLine; }
  // The parser's error when the load failed on one (None otherwise).
  XmlError Error() const { return _error; }

  // For the loader.
  void Start(uint64_t totalBytes);
  void Publish(uint64_t bytesRead);
  void SetErrorLine(std::wstring line) { _errorLine = std::move(line); }
  void SetError(XmlError error) { _error = error; }

private:
  std::atomic<uint64_t> _bytesRead{0};
  std::atomic<uint64_t> _totalBytes{0};
  std::atomic<bool> _cancel{false};
  std::wstring _errorLine;
  XmlError _error = XmlError::None;
};

// The file read for a controlled load: the file stream's bytes handed on in
// pieces, counting them and ending the input early once a cancel is seen.
class ControlledFileBuffer final : public CountingStreamBuffer {
public:
  explicit ControlledFileBuffer(LoadControl& control) : _control(control) {}
  ControlledFileBuffer(const ControlledFileBuffer&) = delete;
  ControlledFileBuffer& operator=(const ControlledFileBuffer&) = delete;

  // Opens the file and tells the control its size; false when it cannot be opened.
  bool Open(const char* path);

protected:
  int_type underflow() override;

private:
  LoadControl& _control;
  FileInputStream _file;
  uint64_t _read = 0;
  char _piece[LoadControl::kPieceBytes];
};

class ControlledFileStream final : public std::istream {
public:
  explicit ControlledFileStream(LoadControl& control) : std::istream(nullptr), _buffer(control) { rdbuf(&_buffer); }
  bool Open(const char* path) { return _buffer.Open(path); }

private:
  ControlledFileBuffer _buffer;
};

}  // namespace Xml
