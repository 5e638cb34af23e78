// Parses arbitrary bytes twice: from memory, and from a path that is a pipe,
// which the loader reads through its file stream. A writer thread fills the
// pipe one small piece at a time and waits until the piece has been read, so
// every read of the file stream returns exactly one piece: the stream's buffer
// is refilled again and again, and characters, names, references and line
// ends are cut across refills. Both parses must give the same events and the
// same error at the same row and column. The first byte of the input picks
// the sizes of the pieces; the rest is the document.
#include <sys/ioctl.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "XML/XmlFileStream.h"
#include "XML/XmlPullParser.h"

namespace {

// Every event with what it carries, then the error: one line each.
std::string Events(Xml::XmlPullParser& parser) {
  std::string events;
  while (parser.Read()) {
    events += std::to_string(parser.GetNodeKind()) + ' ' + parser.GetName() + " {" + parser.GetNamespaceUri() + "} " +
              parser.GetValue() + " @" + std::to_string(parser.GetRow()) + ':' + std::to_string(parser.GetColumn());
    for (uint64_t i = 0; i < parser.GetAttributesCount(); ++i) {
      const Xml::XmlPullParser::Attribute& attribute = parser.GetAttributeAt(i);
      events += ' ' + attribute.name + " {" + attribute.namespaceUri + "}=" + attribute.value + " @" +
                std::to_string(attribute.row) + ':' + std::to_string(attribute.column);
    }
    events += '\n';
  }
  return events + "error " + std::to_string(parser.GetErrorCode()) + " @" + std::to_string(parser.GetRow()) + ':' +
         std::to_string(parser.GetColumn()) + '\n';
}

// Piece sizes from 1 to 1 + (seed & 31) bytes, varied by a small generator.
class PieceSizes {
public:
  explicit PieceSizes(uint8_t seed) : _state(seed | 1u), _largest(1u + (seed & 31u)) {}
  size_t Next() {
    _state = _state * 1103515245u + 12345u;
    return 1 + (_state >> 16) % _largest;
  }

private:
  uint32_t _state;
  uint32_t _largest;
};

// Writes the bytes in pieces, each once the pipe is empty again, then closes
// it; stops early once the reader is done.
void WritePieces(int pipeEnd, const uint8_t* data, size_t size, uint8_t seed, const std::atomic<bool>& readerDone) {
  PieceSizes sizes(seed);
  size_t written = 0;
  while (written < size && !readerDone.load()) {
    size_t piece = sizes.Next();
    if (piece > size - written) piece = size - written;
    const ssize_t count = ::write(pipeEnd, data + written, piece);
    if (count <= 0) break;  // the reader has gone (SIGPIPE is ignored)
    written += static_cast<size_t>(count);
    int pending = 1;
    while (!readerDone.load() && ::ioctl(pipeEnd, FIONREAD, &pending) == 0 && pending > 0) std::this_thread::yield();
  }
  ::close(pipeEnd);
}

std::string EventsThroughPipe(const uint8_t* data, size_t size, uint8_t seed) {
  int ends[2];
  if (::pipe(ends) != 0) {
    std::perror("xml_pipe_fuzzer: pipe");
    std::abort();
  }
  std::atomic<bool> readerDone{false};
  std::thread writer(WritePieces, ends[1], data, size, seed, std::cref(readerDone));
  std::string events;
  {
    // The parser opens the path itself, as it opens a page on disk.
    const std::string path = "/dev/fd/" + std::to_string(ends[0]);
    Xml::XmlPullParser parser(path.c_str());
    events = Events(parser);
  }
  readerDone.store(true);
  writer.join();
  ::close(ends[0]);
  return events;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool sigpipeIgnored = std::signal(SIGPIPE, SIG_IGN) != SIG_ERR;
  (void)sigpipeIgnored;
  if (size == 0) return 0;
  const uint8_t seed = data[0];
  const uint8_t* document = data + 1;
  const size_t documentSize = size - 1;

  Xml::MemoryInputStream input(document, documentSize);
  Xml::XmlPullParser fromMemory(input);
  const std::string expected = Events(fromMemory);
  const std::string throughPipe = EventsThroughPipe(document, documentSize, seed);
  if (throughPipe != expected) {
    std::fprintf(stderr, "xml_pipe_fuzzer: the pipe read in pieces gave\n%s\nbut memory gave\n%s\n", throughPipe.c_str(),
                 expected.c_str());
    std::abort();
  }
  return 0;
}
