// The parser's state: construction, Reset, recording errors, opening the
// source and the Read entry points. The constructs live in the other
// XmlPullParser*.cpp files.
#include "XML/XmlPullParser.h"

#include <stdexcept>

#include "Wexo_Wrapper/Tracking.h"
#include "XML/Encoding/ByteInput.h"
#include "XML/Encoding/EncodingNames.h"
#include "XML/XmlPullParserCharacters.h"

namespace Xml {

namespace {

constexpr const char* kXmlNamespace = "http://www.w3.org/XML/1998/namespace";
constexpr const char* kXmlnsNamespace = "http://www.w3.org/2000/xmlns/";

// Looks at the next byte without taking it; same results as ReadByte.
int PeekByte(std::istream* stream) noexcept {
  std::streambuf* buffer = stream->rdbuf();
  if (buffer == nullptr) return Encoding::kByteStreamFailure;
  std::char_traits<char>::int_type c;
  try {
    c = buffer->sgetc();
  } catch (...) {
    return Encoding::kByteStreamFailure;
  }
  // Masked to 0..255, since a plain char may be signed: 0xEF would otherwise come out as -17 and
  // pass for one of the negative result codes.
  if (c != std::char_traits<char>::eof()) return std::char_traits<char>::to_char_type(c) & 0xFF;
  if (stream->bad()) return Encoding::kByteStreamFailure;
  // Asking the buffer directly leaves the stream's state alone, so the end is recorded here; Open
  // takes atEnd from this bit when the input is empty.
  stream->setstate(std::ios::eofbit);
  return Encoding::kByteEndOfInput;
}

void TakeByte(std::istream* stream) noexcept { (void)Encoding::ReadByte(stream); }

// The stream ended (or failed) inside a byte-order mark.
BomKind BrokenMark(int byte) { return byte == Encoding::kByteEndOfInput ? BomKindInvalid : BomKindStreamError; }

}  // namespace

XmlPullParser::XmlPullParser(const char* filePath) {
  // Construct ends in Reset, which sets sourceKind to SourceNone, so the source can only be
  // recorded after it.
  Construct();
  if (filePath != nullptr) path = filePath;
  sourceKind = SourceFile;
}

XmlPullParser::XmlPullParser(std::istream& input) {
  Construct();
  // Only the address is kept, and CloseSource still clears the stream's state from the destructor,
  // so the stream must outlive the parser once it has been opened.
  callerStream = &input;
  sourceKind = SourceStream;
}

XmlPullParser::~XmlPullParser() { Reset(); }

void XmlPullParser::Construct() {
  name.reserve(31);
  value.reserve(63);
  localName.reserve(15);
  prefix.reserve(15);
  namespaceUri.reserve(63);
  declaredEncoding.reserve(31);
  xmlText.reserve(3);
  xmlText = "xml";
  xmlnsText.reserve(5);
  xmlnsText = "xmlns";
  xmlNamespace.reserve(36);
  xmlNamespace = kXmlNamespace;
  xmlnsNamespace.reserve(29);
  xmlnsNamespace = kXmlnsNamespace;
  Reset();
}

// Takes the parser back to having no source. The attribute and namespace records stay allocated,
// as only their counts go to zero; whatever lies past a count is a spare for reuse, not data.
void XmlPullParser::Reset() {
  nodeRow = nodeColumn = row = column = 0;
  nodeKind = NodeKindNone;
  errorCode = XmlError::None;
  errorMessage = nullptr;
  started = false;
  bomKind = BomKindNone;
  unitBytes = 1;
  tagBegin = tagAttributesEnd = tagEnd = XmlSourceRange::kUnknown;
  name.clear();
  value.clear();
  localName.clear();
  localNameIsName = false;
  prefix.clear();
  namespaceUri.clear();
  entityName.clear();
  entityNameLength = 0;
  current = 0;
  // Without a decoder any read is a stream failure; Open clears this.
  SetPending(kPendingStreamError);
  rootSeen = doctypeSeen = atEnd = false;
  attributeCount = unclosedCount = namespaceDeclarationCount = 0;
  namespaceAttributeSeen = false;
  innermostDeclaration.clear();
  if (sourceKind == SourceFile) path.clear();
  CloseSource();
  callerStream = nullptr;
  sourceKind = SourceNone;
}

void XmlPullParser::CloseSource() {
  if (file.IsOpen()) file.Close();
  file.clear();
  // A caller's stream is neither closed nor deleted: its state flags are cleared and the pointer
  // to it is dropped.
  if (stream != nullptr && stream != &file) stream->clear();
  stream = nullptr;
  countingBuffer = nullptr;
  if (decoder != nullptr) VISTREL_DELETE(decoder);
  decoder = nullptr;
  // utf8Decoder points to the same object as decoder, so it may not survive the deletion above.
  utf8Decoder = fastDecoder = nullptr;
}

void XmlPullParser::Fail(XmlError code, uint64_t atRow, uint64_t atColumn) {
  // Reset wipes the error and the position, so both are written after it. The arguments are
  // copies, which lets callers pass row, column or nodeRow although Reset zeroes them.
  Reset();
  errorCode = code;
  errorMessage = ErrorMessage(code);
  nodeRow = atRow;
  nodeColumn = atColumn;
}

bool XmlPullParser::FailHere(XmlError code) {
  Fail(code, row, column);
  return false;
}

bool XmlPullParser::FailAtNode(XmlError code) {
  Fail(code, nodeRow, nodeColumn);
  return false;
}

bool XmlPullParser::FailUnclosedTag() {
  // Needs at least one open tag, as the index would wrap at zero; ReadCommon tests unclosedCount
  // first. The error points to where the innermost open tag was recorded, not to the end of the
  // input.
  const auto& innermost = unclosedTags[unclosedCount - 1];
  Fail(XmlError::UnclosedTag, innermost.row, innermost.column);
  return false;
}

// Empties the node but not the reading state: position, pending and open tags stay. entityName
// stays too, because ReadCommon copies the name from it right after this call.
void XmlPullParser::ClearNode() {
  name.clear();
  value.clear();
  localName.clear();
  localNameIsName = false;
  prefix.clear();
  namespaceUri.clear();
  attributeCount = 0;
  namespaceAttributeSeen = false;
}

// A CountingStreamBuffer answers without a virtual call. Any other buffer is asked for its read
// position, and one that cannot tell answers with a negative value, which becomes kUnknown.
uint64_t XmlPullParser::OffsetAfterCurrent() const {
  if (countingBuffer != nullptr) return countingBuffer->NextByteOffset();
  std::streambuf* const buffer = stream != nullptr ? stream->rdbuf() : nullptr;
  if (buffer == nullptr) return XmlSourceRange::kUnknown;
  const std::streamoff at = buffer->pubseekoff(0, std::ios::cur, std::ios::in);
  return at < 0 ? XmlSourceRange::kUnknown : static_cast<uint64_t>(at);
}

// Turns the three recorded offsets into a start and two distances: 100, 118 and 120 give begin
// 100, mark 18 and length 20. Offsets that are unknown, out of order or too far apart for 32 bits
// give a default range.
XmlSourceRange XmlPullParser::GetTagSource() const {
  XmlSourceRange source;
  const uint64_t unknown = XmlSourceRange::kUnknown;
  if (tagBegin == unknown || tagAttributesEnd == unknown || tagEnd == unknown || tagEnd <= tagBegin ||
      tagEnd - tagBegin > UINT32_MAX || tagAttributesEnd < tagBegin || tagAttributesEnd > tagEnd) {
    return source;
  }
  source.begin = tagBegin;
  source.length = static_cast<uint32_t>(tagEnd - tagBegin);
  source.mark = static_cast<uint32_t>(tagAttributesEnd - tagBegin);
  return source;
}

// Unlike a tag, a value may be empty, so equal offsets are accepted with length 0. Here mark holds
// the delimiter character rather than a distance.
XmlSourceRange XmlPullParser::GetValueSource(const Attribute& attribute) {
  XmlSourceRange source;
  const uint64_t unknown = XmlSourceRange::kUnknown;
  if (attribute.valueBegin == unknown || attribute.valueEnd == unknown || attribute.valueEnd < attribute.valueBegin ||
      attribute.valueEnd - attribute.valueBegin > UINT32_MAX) {
    return source;
  }
  source.begin = attribute.valueBegin;
  source.length = static_cast<uint32_t>(attribute.valueEnd - attribute.valueBegin);
  source.mark = static_cast<unsigned char>(attribute.delimiter);
  return source;
}

// Hands out the record at attributeCount, reusing one from an earlier tag where it exists, so its
// strings keep their capacity. Only the strings are emptied; the other fields of a reused record
// hold old values until the caller sets them.
XmlPullParser::Attribute& XmlPullParser::NextAttributeRecord() {
  if (attributeCount < attributes.size()) {
    Attribute& spare = attributes[attributeCount++];
    // Most records held no prefix or namespace name: emptying them is a test.
    spare.name.clear();
    spare.value.clear();
    spare.localName.clear();
    if (!spare.prefix.empty()) spare.prefix.clear();
    if (!spare.namespaceUri.empty()) spare.namespaceUri.clear();
    return spare;
  }
  Attribute& fresh = attributes.emplace_back();
  fresh.name.reserve(31);
  fresh.value.reserve(63);
  fresh.localName.reserve(15);
  fresh.prefix.reserve(15);
  fresh.namespaceUri.reserve(63);
  ++attributeCount;
  return fresh;
}

const XmlPullParser::Attribute& XmlPullParser::GetAttributeAt(uint64_t index) const {
  // Checked against attributeCount, not attributes.size(), because records past the count still
  // hold attributes of earlier tags.
  if (index >= attributeCount) throw std::out_of_range("Attempt to access out of range element.");
  return attributes[index];
}

// ---- characters ---------------------------------------------------------------------

bool XmlPullParser::StopAtEnd(bool endIsError) {
  if (endIsError) {
    FailAtNode(XmlError::UnclosedToken);
  } else {
    SetPending(kPendingNone);
  }
  // Both flags are set last because FailAtNode goes through Reset, which clears them. The true
  // returned tells the caller that there is no further character.
  atEnd = true;
  started = true;
  return true;
}

// Handles every read that is not a plain character. The result Character is passed in only for a
// carriage return, so what follows it must be looked at before the line end is delivered.
bool XmlPullParser::NextCharacterAfterRead(bool endIsError, Encoding::ReadResult result) {
  if (result == Encoding::ReadResult::Character) {
    // A carriage return: with a following line feed, or alone, it is one line end.
    uint32_t next = 0;
    const Encoding::ReadResult nextResult = decoder->ReadCharacter(next);
    current = 0x0A;
    if (nextResult == Encoding::ReadResult::Character) {
      // A line feed is swallowed and anything else waits in pending, so CR CR LF gives two line
      // ends: the second CR waits, then takes the LF with it. Values up to kPendingStreamError are
      // codes, so a character that low is kept as an invalid sequence.
      if (next != 0x0A) SetPending(next > kPendingStreamError ? next : kPendingInvalidSequence);
    } else if (nextResult == Encoding::ReadResult::EndOfInput) {
      SetPending(kPendingEndOfInput);
    } else {
      // The line end is delivered first; the failure waits for the next call, which reports it
      // after that line end.
      SetPending(nextResult == Encoding::ReadResult::InvalidSequence ? kPendingInvalidSequence : kPendingStreamError);
    }
    return false;
  }
  if (result == Encoding::ReadResult::EndOfInput) return StopAtEnd(endIsError);
  FailHere(result == Encoding::ReadResult::InvalidSequence ? XmlError::InvalidByteSequence : XmlError::StreamError);
  // Reset has cleared started, and Read would answer a StreamError with started unset by opening
  // the source again.
  started = true;
  return true;
}

bool XmlPullParser::NextCharacterSlow(bool endIsError) {
  if (pending == kPendingNone) {
    // Nothing pending and no fast reader: the decoder is not the UTF-8 one.
    uint32_t cp = 0;
    const Encoding::ReadResult result = decoder->ReadCharacter(cp);
    if (result == Encoding::ReadResult::Character && cp != 0x0D) {
      current = cp;
      return false;
    }
    return NextCharacterAfterRead(endIsError, result);
  }
  // Values above kPendingStreamError are characters read ahead after a carriage return; those
  // below or equal say how the read ended.
  if (pending > kPendingStreamError) {
    uint32_t cp = pending;
    SetPending(kPendingNone);
    // A carriage return right after another one ends a line of its own.
    if (cp == 0x0D) return NextCharacterAfterRead(endIsError, Encoding::ReadResult::Character);
    current = cp;
    return false;
  }
  if (pending == kPendingEndOfInput) return StopAtEnd(endIsError);
  FailHere(pending == kPendingInvalidSequence ? XmlError::InvalidByteSequence : XmlError::StreamError);
  started = true;
  return true;
}

// ---- opening ------------------------------------------------------------------------

BomKind XmlPullParser::DetectByteOrderMark() {
  // Peeking leaves the first byte of an unmarked document for the decoder. Once a byte that can
  // begin a mark is taken, nothing is put back, so the rest must follow: FE 41 is BomKindInvalid.
  int first = PeekByte(stream);
  if (first < 0) return first == Encoding::kByteEndOfInput ? BomKindNone : BomKindStreamError;
  auto expect = [this](int wanted, BomKind& failure) {
    int byte = Encoding::ReadByte(stream);
    if (byte < 0) {
      failure = BrokenMark(byte);
      return false;
    }
    // A byte that was read but differs is an invalid mark; an end or failure of the stream was
    // told apart above.
    failure = BomKindInvalid;
    return byte == wanted;
  };
  BomKind failure = BomKindInvalid;
  switch (first) {
    case 0xEF:
      TakeByte(stream);
      if (!expect(0xBB, failure) || !expect(0xBF, failure)) return failure;
      return BomKindUtf8;
    case 0xFE:
      TakeByte(stream);
      if (!expect(0xFF, failure)) return failure;
      return BomKindUtf16BE;
    case 0xFF: {
      TakeByte(stream);
      if (!expect(0xFE, failure)) return failure;
      // FF FE begins two marks, so the third byte decides: FF FE 3C 00 is UTF-16LE with 3C left
      // for the decoder, FF FE 00 00 is UTF-32LE.
      int third = PeekByte(stream);
      if (third < 0) return third == Encoding::kByteEndOfInput ? BomKindUtf16LE : BomKindStreamError;
      if (third != 0) return BomKindUtf16LE;
      TakeByte(stream);
      if (!expect(0x00, failure)) return failure;
      return BomKindUtf32LE;
    }
    case 0x00:
      TakeByte(stream);
      if (!expect(0x00, failure) || !expect(0xFE, failure) || !expect(0xFF, failure)) return failure;
      return BomKindUtf32BE;
    default:
      return BomKindNone;
  }
}

bool XmlPullParser::Open() {
  errorCode = XmlError::None;
  errorMessage = nullptr;
  // Records the error without Reset, so path and sourceKind survive. After a StreamError the next
  // Read therefore tries to open again, while an InvalidByteSequence stays.
  auto refuse = [this](XmlError code) {
    errorCode = code;
    errorMessage = ErrorMessage(code);
    return false;
  };
  if (sourceKind == SourceFile) {
    if (!file.Open(path.c_str())) {
      file.clear();
      return refuse(XmlError::StreamError);
    }
    file.clear();
    stream = &file;
  } else if (sourceKind == SourceStream && callerStream != nullptr) {
    stream = callerStream;
  } else {
    return refuse(XmlError::StreamError);
  }
  // Looked up once per source; null for a caller's stream over another kind of buffer, and
  // OffsetAfterCurrent then seeks instead.
  countingBuffer = dynamic_cast<const CountingStreamBuffer*>(stream->rdbuf());
  BomKind detected = DetectByteOrderMark();
  Encoding::EncodingId encoding = Encoding::EncodingUtf8;
  switch (detected) {
    case BomKindStreamError:
      CloseSource();
      return refuse(XmlError::StreamError);
    case BomKindInvalid:
      CloseSource();
      return refuse(XmlError::InvalidByteSequence);
    case BomKindUtf16BE: encoding = Encoding::EncodingUtf16BE; break;
    case BomKindUtf16LE: encoding = Encoding::EncodingUtf16LE; break;
    case BomKindUtf32BE: encoding = Encoding::EncodingUtf32BE; break;
    case BomKindUtf32LE: encoding = Encoding::EncodingUtf32LE; break;
    default: break;
  }
  decoder = Encoding::CreateReader(encoding, stream);
  if (decoder == nullptr) {
    CloseSource();
    return refuse(XmlError::StreamError);
  }
  // The cast relies on CreateReader returning a Utf8StreamReader for this encoding, which is also
  // the one used when no mark was found.
  if (encoding == Encoding::EncodingUtf8) utf8Decoder = static_cast<Encoding::Utf8StreamReader*>(decoder);
  unitBytes = encoding == Encoding::EncodingUtf16BE || encoding == Encoding::EncodingUtf16LE   ? 2
              : encoding == Encoding::EncodingUtf32BE || encoding == Encoding::EncodingUtf32LE ? 4
                                                                                               : 1;
  SetPending(kPendingNone);
  errorCode = XmlError::None;
  started = true;
  bomKind = detected;
  if (detected == BomKindNone || detected == BomKindUtf8) atEnd = stream->eof();
  return true;
}

// ---- Read ---------------------------------------------------------------------------

bool XmlPullParser::Read() {
  if (!started && (errorCode == XmlError::None || errorCode == XmlError::StreamError)) return ReadFirst();
  return ReadCommon();
}

bool XmlPullParser::ReadFirst() {
  if (!Open()) return false;
  nodeRow = nodeColumn = 1;
  if (atEnd) {
    Fail(XmlError::NoElement, 1, 1);
    return false;
  }
  row = 1;
  column = 0;
  if (NextCharacter(false)) {
    // NextCharacter also stops on a failure, which has already set its own error; only a plain end
    // of input becomes NoElement.
    if (errorCode == XmlError::None) Fail(XmlError::NoElement, 1, 1);
    return false;
  }
  if (bomKind == BomKindUtf32BE || bomKind == BomKindUtf32LE) {
    // Without a byte-order mark naming it in a declaration, UTF-32 is refused.
    auto refuse = [this]() {
      if (errorCode == XmlError::None) Fail(XmlError::EncodingDeclarationRequired, 1, 1);
      return false;
    };
    if (current != '<') return refuse();
    if (NextCharacter(true)) return false;
    if (current != '?') return refuse();
    for (char wanted : {'x', 'm', 'l'}) {
      if (NextCharacter(true)) return false;
      if (current != static_cast<uint32_t>(wanted)) return refuse();
      // The letters are consumed here, so they are stored as the name before ReadXmlDeclaration
      // takes over behind them.
      name.push_back(wanted);
      localName.push_back(wanted);
    }
    if (NextCharacter(true)) return false;
    if (!CharacterClasses::IsWhitespace(current)) return refuse();
    return ReadXmlDeclaration();
  }
  if (CharacterClasses::IsWhitespace(current)) {
    while (CharacterClasses::IsWhitespace(current)) {
      if (keepText) AppendUtf8(value, current);
      if (NextCharacter(false)) {
        if (errorCode == XmlError::None) FailHere(XmlError::NoElement);
        return false;
      }
    }
    if (current != '<') return FailHere(XmlError::InvalidSyntax);
    // Leading whitespace is a node of its own, with its text kept only under keepText. current
    // stays on the '<', where the next Read goes on through ReadCommon.
    nodeKind = NodeKindWhitespace;
    nodeRow = nodeColumn = 1;
    return true;
  }
  if (current != '<') return FailHere(XmlError::InvalidSyntax);
  return ReadCommon();
}

bool XmlPullParser::ReadCommon() {
  if (errorCode != XmlError::None) return false;
  // The node before may leave its last character in current. It is stepped over first, or it would
  // be taken for the start of a text.
  if (current == '>') {
    if (NextCharacter(false) && errorCode != XmlError::None) return false;
  } else if (current == ';') {
    if (!entityName.empty()) {
      // The reference that ended the previous text node.
      ClearNode();
      name = entityName;
      localName = entityName;
      // Emptied so that the reference is given out once: current is still ';', and the next Read
      // finds no name and steps past it.
      entityName.clear();
      nodeKind = NodeKindEntityReference;
      nodeRow = row;
      // Goes back from the ';' to the '&': with ';' in column 14 and a name of 3 characters, the
      // node starts in column 10.
      nodeColumn = column - entityNameLength - 1;
      return true;
    }
    if (NextCharacter(false) && errorCode != XmlError::None) return false;
  }
  if (atEnd) {
    if (!rootSeen) {
      FailHere(XmlError::NoElement);
    } else if (unclosedCount > 0) {
      FailUnclosedTag();
    } else {
      // Reset closes the source but also zeroes the position, so the end position is carried
      // across it. rootSeen, started and atEnd are set again so that another Read comes back here
      // and returns false without an error.
      uint64_t endRow = row, endColumn = column;
      Reset();
      nodeRow = row = endRow;
      nodeColumn = column = endColumn;
      rootSeen = true;
      started = true;
    }
    current = 0;
    atEnd = true;
    return false;
  }
  nodeRow = row;
  nodeColumn = column;
  if (current != '<') return ReadText();
  // Taken before the next character is read, while current is still the '<'.
  tagBegin = OffsetOfCurrent();
  if (NextCharacter(true)) return false;
  if (current == '/') return ReadEndTag();
  if (current == '!') return ReadBangMarkup();
  if (current == '?') return ReadProcessingInstruction();
  if (current != ':' && CharacterClasses::IsNameStartChar(current)) return ReadStartTag();
  // A character that may continue a name but not begin one, as in <1a>, gives InvalidTagName;
  // others, such as a space, give InvalidSyntax.
  return FailHere(CharacterClasses::IsNameChar(current) ? XmlError::InvalidTagName : XmlError::InvalidSyntax);
}

}  // namespace Xml
