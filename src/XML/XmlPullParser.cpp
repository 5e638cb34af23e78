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
  if (c != std::char_traits<char>::eof()) return std::char_traits<char>::to_char_type(c) & 0xFF;
  if (stream->bad()) return Encoding::kByteStreamFailure;
  stream->setstate(std::ios::eofbit);
  return Encoding::kByteEndOfInput;
}

void TakeByte(std::istream* stream) noexcept { (void)Encoding::ReadByte(stream); }

// The stream ended (or failed) inside a byte-order mark.
BomKind BrokenMark(int byte) { return byte == Encoding::kByteEndOfInput ? BomKindInvalid : BomKindStreamError; }

}  // namespace

const char* XmlPullParser::MessageForCode(int code) {
  switch (code) {
    case 0: return nullptr;
    case 1: return "Stream error has occurred.";
    case 2: return "Invalid byte sequence.";
    case 3: return "Unknown encoding.";
    case 4: return "Encoding confusion.";
    case 5: return "Encoding declaration must precede content that is not a legal UTF-8 or UTF-16.";
    case 6: return "Invalid syntax.";
    case 7: return "Invalid location of XML declaration.";
    case 8: return "CDATA section is outside a root element.";
    case 9: return "Element is outside a root element.";
    case 10: return "Invalid location of document type declaration.";
    case 11: return "There should be exactly one document type declaration.";
    case 12: return "Invalid tag name.";
    case 13: return "Invalid attribute name.";
    case 14: return "Unclosed token.";
    case 15: return "Invalid syntax of reference.";
    case 16:
      return "Code point in character reference doesn't match the valid character in ISO/IEC 10646 character set.";
    case 17: return "Unexpected end tag.";
    case 18: return "Unclosed tag.";
    case 19: return "Cannot find an element.";
    case 20: return "An attribute name must not appear more than once in the same start-tag or empty-element tag.";
    case 21: return "Name prefix must bound to the namespace URI.";
    case 22: return "Namespace declaration with prefix cannot have an empty value.";
    case 23: return "Reserved xmlns prefix cannot be declared or set to an empty value.";
    case 24: return "Prefix is bound to reserved namespace.";
    case 25: return "Reserved namespace cannot be declared as a default namespace.";
    case 26:
      return "Prefix 'xml' is reserved for use by XML and has a fixed namespace URI "
             "http://www.w3.org/XML/1998/namespace.";
    default: return "XML error has occurred.";
  }
}

XmlPullParser::XmlPullParser(const char* filePath) {
  Construct();
  if (filePath != nullptr) path = filePath;
  sourceKind = SourceFile;
}

XmlPullParser::XmlPullParser(std::istream& input) {
  Construct();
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

void XmlPullParser::Reset() {
  nodeRow = nodeColumn = row = column = 0;
  nodeKind = NodeKindNone;
  errorCode = 0;
  errorMessage = nullptr;
  started = false;
  bomKind = BomKindNone;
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
  if (stream != nullptr && stream != &file) stream->clear();
  stream = nullptr;
  if (decoder != nullptr) VISTREL_DELETE(decoder);
  decoder = nullptr;
  utf8Decoder = fastDecoder = nullptr;
}

void XmlPullParser::Fail(int code, uint64_t atRow, uint64_t atColumn) {
  Reset();
  errorCode = code;
  errorMessage = MessageForCode(code);
  nodeRow = atRow;
  nodeColumn = atColumn;
}

bool XmlPullParser::FailHere(int code) {
  Fail(code, row, column);
  return false;
}

bool XmlPullParser::FailAtNode(int code) {
  Fail(code, nodeRow, nodeColumn);
  return false;
}

bool XmlPullParser::FailUnclosedTag() {
  const auto& innermost = unclosedTags[unclosedCount - 1];
  Fail(18, innermost.row, innermost.column);
  return false;
}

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
  if (index >= attributeCount) throw std::out_of_range("Attempt to access out of range element.");
  return attributes[index];
}

// ---- characters ---------------------------------------------------------------------

bool XmlPullParser::StopAtEnd(bool endIsError) {
  if (endIsError) {
    FailAtNode(14);
  } else {
    SetPending(0);
  }
  atEnd = true;
  started = true;
  return true;
}

bool XmlPullParser::NextCharacterAfterRead(bool endIsError, int result) {
  if (result == Encoding::ReadCharacterOk) {
    // A carriage return: with a following line feed, or alone, it is one line end.
    uint32_t next = 0;
    int nextResult = decoder->ReadCharacter(next);
    current = 0x0A;
    if (nextResult == Encoding::ReadCharacterOk) {
      if (next != 0x0A) SetPending(next > 3 ? next : 2);
    } else if (nextResult == Encoding::ReadEndOfInput) {
      SetPending(1);
    } else {
      SetPending(nextResult == Encoding::ReadInvalidSequence ? 2 : 3);
    }
    return false;
  }
  if (result == Encoding::ReadEndOfInput) return StopAtEnd(endIsError);
  FailHere(result == Encoding::ReadInvalidSequence ? 2 : 1);
  started = true;
  return true;
}

bool XmlPullParser::NextCharacterSlow(bool endIsError) {
  if (pending == 0) {
    // Nothing pending and no fast reader: the decoder is not the UTF-8 one.
    uint32_t cp = 0;
    const int result = decoder->ReadCharacter(cp);
    if (result == Encoding::ReadCharacterOk && cp != 0x0D) {
      current = cp;
      return false;
    }
    return NextCharacterAfterRead(endIsError, result);
  }
  if (pending > 3) {
    uint32_t cp = pending;
    SetPending(0);
    // A carriage return right after another one ends a line of its own.
    if (cp == 0x0D) return NextCharacterAfterRead(endIsError, Encoding::ReadCharacterOk);
    current = cp;
    return false;
  }
  if (pending == 1) return StopAtEnd(endIsError);
  FailHere(pending == 2 ? 2 : 1);
  started = true;
  return true;
}

// ---- opening ------------------------------------------------------------------------

BomKind XmlPullParser::DetectByteOrderMark() {
  int first = PeekByte(stream);
  if (first < 0) return first == Encoding::kByteEndOfInput ? BomKindNone : BomKindStreamError;
  auto expect = [this](int wanted, BomKind& failure) {
    int byte = Encoding::ReadByte(stream);
    if (byte < 0) {
      failure = BrokenMark(byte);
      return false;
    }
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
  errorCode = 0;
  errorMessage = nullptr;
  auto refuse = [this](int code) {
    errorCode = code;
    errorMessage = MessageForCode(code);
    return false;
  };
  if (sourceKind == SourceFile) {
    if (!file.Open(path.c_str())) {
      file.clear();
      return refuse(1);
    }
    file.clear();
    stream = &file;
  } else if (sourceKind == SourceStream && callerStream != nullptr) {
    stream = callerStream;
  } else {
    return refuse(1);
  }
  BomKind detected = DetectByteOrderMark();
  Encoding::EncodingId encoding = Encoding::EncodingUtf8;
  switch (detected) {
    case BomKindStreamError:
      CloseSource();
      return refuse(1);
    case BomKindInvalid:
      CloseSource();
      return refuse(2);
    case BomKindUtf16BE: encoding = Encoding::EncodingUtf16BE; break;
    case BomKindUtf16LE: encoding = Encoding::EncodingUtf16LE; break;
    case BomKindUtf32BE: encoding = Encoding::EncodingUtf32BE; break;
    case BomKindUtf32LE: encoding = Encoding::EncodingUtf32LE; break;
    default: break;
  }
  decoder = Encoding::CreateReader(encoding, stream);
  if (decoder == nullptr) {
    CloseSource();
    return refuse(1);
  }
  if (encoding == Encoding::EncodingUtf8) utf8Decoder = static_cast<Encoding::Utf8StreamReader*>(decoder);
  SetPending(0);
  errorCode = 0;
  started = true;
  bomKind = detected;
  if (detected == BomKindNone || detected == BomKindUtf8) atEnd = stream->eof();
  return true;
}

// ---- Read ---------------------------------------------------------------------------

bool XmlPullParser::Read() {
  if (!started && (errorCode == 0 || errorCode == 1)) return ReadFirst();
  return ReadCommon();
}

bool XmlPullParser::ReadFirst() {
  if (!Open()) return false;
  nodeRow = nodeColumn = 1;
  if (atEnd) {
    Fail(19, 1, 1);
    return false;
  }
  row = 1;
  column = 0;
  if (NextCharacter(false)) {
    if (errorCode == 0) Fail(19, 1, 1);
    return false;
  }
  if (bomKind == BomKindUtf32BE || bomKind == BomKindUtf32LE) {
    // Without a byte-order mark naming it in a declaration, UTF-32 is refused.
    auto refuse = [this]() {
      if (errorCode == 0) Fail(5, 1, 1);
      return false;
    };
    if (current != '<') return refuse();
    if (NextCharacter(true)) return false;
    if (current != '?') return refuse();
    for (char wanted : {'x', 'm', 'l'}) {
      if (NextCharacter(true)) return false;
      if (current != static_cast<uint32_t>(wanted)) return refuse();
      name.push_back(wanted);
      localName.push_back(wanted);
    }
    if (NextCharacter(true)) return false;
    if (!CharacterClasses::IsWhitespace(current)) return refuse();
    return ReadXmlDeclaration();
  }
  if (CharacterClasses::IsWhitespace(current)) {
    while (CharacterClasses::IsWhitespace(current)) {
      AppendUtf8(value, current);
      if (NextCharacter(false)) {
        if (errorCode == 0) FailHere(19);
        return false;
      }
    }
    if (current != '<') return FailHere(6);
    nodeKind = NodeKindWhitespace;
    nodeRow = nodeColumn = 1;
    return true;
  }
  if (current != '<') return FailHere(6);
  return ReadCommon();
}

bool XmlPullParser::ReadCommon() {
  if (errorCode != 0) return false;
  if (current == '>') {
    if (NextCharacter(false) && errorCode != 0) return false;
  } else if (current == ';') {
    if (!entityName.empty()) {
      // The reference that ended the previous text node.
      ClearNode();
      name = entityName;
      localName = entityName;
      entityName.clear();
      nodeKind = NodeKindEntityReference;
      nodeRow = row;
      nodeColumn = column - entityNameLength - 1;
      return true;
    }
    if (NextCharacter(false) && errorCode != 0) return false;
  }
  if (atEnd) {
    if (!rootSeen) {
      FailHere(19);
    } else if (unclosedCount > 0) {
      FailUnclosedTag();
    } else {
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
  if (NextCharacter(true)) return false;
  if (current == '/') return ReadEndTag();
  if (current == '!') return ReadBangMarkup();
  if (current == '?') return ReadProcessingInstruction();
  if (current != ':' && CharacterClasses::IsNameStartChar(current)) return ReadStartTag();
  return FailHere(CharacterClasses::IsNameChar(current) ? 12 : 6);
}

}  // namespace Xml
