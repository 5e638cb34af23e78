// Markup that leaves no element: comments, CDATA sections, the document type
// declaration, processing instructions and the XML declaration with its
// encoding switch.
#include "Wexo_Wrapper/Tracking.h"
#include "XML/Encoding/EncodingNames.h"
#include "XML/XmlByteSink.h"
#include "XML/XmlPullParserCharacters.h"

namespace Xml {

using CharacterClasses::IsEncodingNameChar;
using CharacterClasses::IsEncodingNameStart;
using CharacterClasses::IsNameChar;
using CharacterClasses::IsNameStartChar;
using CharacterClasses::IsWhitespace;

// Entered with current on the '!'. The next character picks the construct: '-' a comment, '[' a
// CDATA section, 'D' a document type. Each keyword is matched letter by letter, so a misspelling
// is reported at the first wrong character.
bool XmlPullParser::ReadBangMarkup() {
  if (NextCharacter(true)) return false;
  if (current == '-') {
    if (NextCharacter(true)) return false;
    if (current != '-') return FailHere(XmlError::InvalidSyntax);
    // The callee starts on the second '-' and reads on from there itself; ReadCData likewise
    // starts on its '['.
    return ReadComment();
  }
  if (current == '[') {
    for (char wanted : {'C', 'D', 'A', 'T', 'A', '['}) {
      if (NextCharacter(true)) return false;
      if (current != static_cast<uint32_t>(wanted)) return FailHere(XmlError::InvalidSyntax);
    }
    return ReadCData();
  }
  if (current != 'D') return FailHere(XmlError::InvalidSyntax);
  for (char wanted : {'O', 'C', 'T', 'Y', 'P', 'E'}) {
    if (NextCharacter(true)) return false;
    if (current != static_cast<uint32_t>(wanted)) return FailHere(XmlError::InvalidSyntax);
  }
  if (NextCharacter(true)) return false;
  // This whitespace stays in current, and ReadDocumentType skips it.
  if (!IsWhitespace(current)) return FailHere(XmlError::InvalidSyntax);
  return ReadDocumentType();
}

bool XmlPullParser::ReadComment() {
  ClearNode();
  // Runs of plain characters other than '-' are taken straight from the
  // buffer; a reader that keeps no text keeps no comment either.
  ByteSink out(value, errorCode, !keepText);
  if (NextCharacter(true)) return false;
  for (;;) {
    // TakeAsciiRun needs an ASCII current, so anything above goes to the sink one code point at a
    // time.
    if (current >= 0x80) {
      out.PutCodePoint(current);
      if (NextCharacter(true)) return false;
      continue;
    }
    if (current != '-') {
      // Line feeds are accepted by the test, hence the true argument: the run has to count rows.
      // It stops at '-' because that may begin the end of the comment.
      if (TakeAsciiRun<true>(out, true, [](uint32_t c) { return c != '-' && (c >= 0x20 || c == 0x09 || c == 0x0A); })) {
        return false;
      }
      continue;
    }
    if (NextCharacter(true)) return false;
    if (current != '-') {
      // A single '-' is content. It is stored now, and the character after it, already in current,
      // goes through the loop again.
      out.Put('-');
      continue;
    }
    // "--" may only close the comment.
    if (NextCharacter(true)) return false;
    if (current != '>') {
      // current is the character after the two hyphens, so two columns back is the first of them.
      // In "<!--a--b" at the start of a row, 'b' is at column 8 and the fault is placed at column
      // 6. "--->" fails the same way, as its third hyphen is not '>'.
      Fail(XmlError::InvalidSyntax, row, column - 2);
      return false;
    }
    nodeKind = NodeKindComment;
    return true;
  }
}

// Character data needs an open element, so with none the fault is placed at the node's start. The
// content is kept whatever keepText says.
bool XmlPullParser::ReadCData() {
  if (unclosedCount == 0) return FailAtNode(XmlError::CDataOutsideRoot);
  ClearNode();
  if (NextCharacter(true)) return false;
  for (;;) {
    if (current == ']') {
      // Brackets are counted, not stored, until the character after them shows whether they close
      // the section. For "a]]]>" run is 3: one bracket is content, two belong to the terminator,
      // and the value is "a]".
      size_t run = 0;
      while (current == ']') {
        ++run;
        if (NextCharacter(true)) return false;
      }
      if (current == '>' && run >= 2) {
        value.append(run - 2, ']');
        nodeKind = NodeKindCData;
        return true;
      }
      // Not a terminator, as in "]]x" or "]>": all counted brackets are content, and the character
      // that ended the run is appended next.
      value.append(run, ']');
    }
    AppendUtf8(value, current);
    if (NextCharacter(true)) return false;
  }
}

bool XmlPullParser::ReadDocumentType() {
  // Both order checks come before ClearNode and report at the node's start: the declaration must
  // precede the root element and may occur once.
  if (rootSeen) return FailAtNode(XmlError::MisplacedDocumentType);
  if (doctypeSeen) return FailAtNode(XmlError::SecondDocumentType);
  doctypeSeen = true;
  ClearNode();
  if (SkipWhitespace(true)) return false;
  if (current == ':' || !IsNameStartChar(current)) return FailHere(XmlError::InvalidSyntax);
  // With kAtHere, a bad name is reported at the offending character rather than at the start of
  // the declaration.
  if (!ScanQualifiedName(name, localName, prefix, XmlError::InvalidSyntax, kAtHere, kAtHere)) return false;
  auto done = [this]() {
    nodeKind = NodeKindDocumentType;
    return true;
  };
  if (current == '>') return done();
  if (IsWhitespace(current)) {
    if (SkipWhitespace(true)) return false;
    if (current == '>') return done();
  } else if (current != '[') {
    return FailHere(XmlError::InvalidSyntax);
  }
  // The rest is kept raw; only the internal subset's brackets are tracked.
  while (current != '[') {
    if (current == '>') return done();
    AppendUtf8(value, current);
    if (NextCharacter(true)) return false;
  }
  value.push_back('[');
  if (NextCharacter(true)) return false;
  for (;;) {
    // A ']' ends the subset only when '>' follows, with optional whitespace between, which is kept
    // in the value. Thus "[<!ELEMENT r ANY>]" is stored whole, its inner '>' being ordinary text.
    if (current == ']') {
      value.push_back(']');
      if (NextCharacter(true)) return false;
      while (IsWhitespace(current)) {
        value.push_back(static_cast<char>(current));
        if (NextCharacter(true)) return false;
      }
      if (current == '>') return done();
      // Nothing is read here: current is still unhandled and may itself be another ']'.
      continue;
    }
    AppendUtf8(value, current);
    if (NextCharacter(true)) return false;
  }
}

// Entered with current on the '?'. The target is collected in name, the data after it in value
// without its leading whitespace.
bool XmlPullParser::ReadProcessingInstruction() {
  ClearNode();
  if (NextCharacter(true)) return false;
  // The first three letters are followed one by one to catch the reserved target. Only an exact
  // match with xmlText before whitespace is a declaration; the same letters in another case, or
  // ending there otherwise, are refused. A longer name such as "xml-a" carries on below as an
  // ordinary target.
  if (current == 'x' || current == 'X') {
    name.push_back(static_cast<char>(current));
    if (NextCharacter(true)) return false;
    if (current == 'm' || current == 'M') {
      name.push_back(static_cast<char>(current));
      if (NextCharacter(true)) return false;
      if (current == 'l' || current == 'L') {
        name.push_back(static_cast<char>(current));
        if (NextCharacter(true)) return false;
        if (name == xmlText && IsWhitespace(current)) {
          localName = name;
          return ReadXmlDeclaration();
        }
        if (current == ':' || !IsNameChar(current)) return FailHere(XmlError::InvalidSyntax);
      }
    }
  } else {
    if (current == ':' || !IsNameStartChar(current)) return FailHere(XmlError::InvalidSyntax);
    AppendUtf8(name, current);
    if (NextCharacter(true)) return false;
  }
  // A colon ends the loop and is then refused below, since it is neither '?' nor whitespace.
  while (current != ':' && IsNameChar(current)) {
    AppendUtf8(name, current);
    if (NextCharacter(true)) return false;
  }
  localName = name;
  if (current == '?') {
    // Data must be set off by whitespace, so after a '?' that touches the target only '>' will do.
    if (NextCharacter(true)) return false;
    if (current != '>') return FailHere(XmlError::InvalidSyntax);
    nodeKind = NodeKindProcessingInstruction;
    return true;
  }
  if (!IsWhitespace(current)) return FailHere(XmlError::InvalidSyntax);
  if (SkipWhitespace(true)) return false;
  for (;;) {
    if (current == '?') {
      if (NextCharacter(true)) return false;
      if (current == '>') {
        nodeKind = NodeKindProcessingInstruction;
        return true;
      }
      value.push_back('?');
      continue;
    }
    AppendUtf8(value, current);
    if (NextCharacter(true)) return false;
  }
}

// ---- XML declaration ------------------------------------------------------------------

bool XmlPullParser::ReadPseudoAttributeKeyword(Attribute& attribute, const char* keyword) {
  // The position is taken before the first letter is read, as ApplyDeclaredEncoding places its
  // faults there.
  attribute.row = row;
  attribute.column = column;
  for (const char* p = keyword; *p != '\0'; ++p) {
    if (current != static_cast<uint32_t>(*p)) return FailHere(XmlError::InvalidSyntax);
    attribute.name.push_back(*p);
    attribute.localName.push_back(*p);
    if (NextCharacter(true)) return false;
  }
  return true;
}

// Allows whitespace on both sides of '=' and leaves current on the opening quote. The quote is
// remembered because the caller must find the same one at the end of the value.
bool XmlPullParser::ReadPseudoAttributeEquals(Attribute& attribute) {
  if (SkipWhitespace(true)) return false;
  if (current != '=') return FailHere(XmlError::InvalidSyntax);
  if (NextCharacter(true) || SkipWhitespace(true)) return false;
  if (current != '"' && current != '\'') return FailHere(XmlError::InvalidSyntax);
  attribute.delimiter = static_cast<char>(current);
  return true;
}

// Entered with current on the '?'.
bool XmlPullParser::ReadDeclarationEnd(bool sawEncoding) {
  // UTF-32 is only read when a declaration names it.
  if (!sawEncoding && (bomKind == BomKindUtf32BE || bomKind == BomKindUtf32LE)) {
    Fail(XmlError::EncodingDeclarationRequired, 1, 1);
    return false;
  }
  if (NextCharacter(true)) return false;
  if (current != '>') return FailHere(XmlError::InvalidSyntax);
  nodeKind = NodeKindXmlDeclaration;
  return true;
}

bool XmlPullParser::ReadXmlDeclaration() {
  // Even whitespace or a comment before the declaration makes it misplaced.
  if (nodeRow != 1 || nodeColumn != 1) return FailAtNode(XmlError::MisplacedXmlDeclaration);
  if (SkipWhitespace(true)) return false;
  // Checks current, stores it and moves on; false means a mismatch or a failed read, with the
  // error already recorded.
  auto expect = [this](Attribute& attribute, char wanted) {
    if (current != static_cast<uint32_t>(wanted)) return FailHere(XmlError::InvalidSyntax);
    attribute.value.push_back(wanted);
    return !NextCharacter(true);
  };

  Attribute& version = NextAttributeRecord();
  if (!ReadPseudoAttributeKeyword(version, "version") || !ReadPseudoAttributeEquals(version)) return false;
  if (NextCharacter(true) || !expect(version, '1') || !expect(version, '.')) return false;
  // At least one digit must follow "1.", so "1.0" and "1.10" pass while "1." does not.
  if (current < '0' || current > '9') return FailHere(XmlError::InvalidSyntax);
  while (current >= '0' && current <= '9') {
    version.value.push_back(static_cast<char>(current));
    if (NextCharacter(true)) return false;
  }
  if (current != static_cast<uint32_t>(version.delimiter)) return FailHere(XmlError::InvalidSyntax);
  if (NextCharacter(true)) return false;

  bool sawEncoding = false;
  for (;;) {
    if (current == '?') return ReadDeclarationEnd(sawEncoding);
    if (!IsWhitespace(current)) return FailHere(XmlError::InvalidSyntax);
    if (SkipWhitespace(true)) return false;
    if (current == '?') return ReadDeclarationEnd(sawEncoding);
    // A second encoding fails this test and ends in the syntax error at the bottom of the loop.
    if (current == 'e' && !sawEncoding) {
      Attribute& encoding = NextAttributeRecord();
      if (!ReadPseudoAttributeKeyword(encoding, "encoding") || !ReadPseudoAttributeEquals(encoding)) return false;
      if (NextCharacter(true)) return false;
      if (!IsEncodingNameStart(current)) return FailHere(XmlError::InvalidSyntax);
      declaredEncoding.clear();
      declaredEncoding.reserve(31);
      while (IsEncodingNameChar(current)) {
        encoding.value.push_back(static_cast<char>(current));
        declaredEncoding.push_back(static_cast<char32_t>(current));
        if (NextCharacter(true)) return false;
      }
      if (current != static_cast<uint32_t>(encoding.delimiter)) return FailHere(XmlError::InvalidSyntax);
      // The closing quote is the last byte read, so a new decoder goes on right after it.
      if (!ApplyDeclaredEncoding(encoding)) return false;
      sawEncoding = true;
      // This is the first character read through the replaced decoder, if there was a replacement.
      if (NextCharacter(true)) return false;
      continue;
    }
    if (current == 's') {
      // Checked before the standalone value is read, so a missing encoding is reported ahead of
      // any fault in that value.
      if (!sawEncoding && (bomKind == BomKindUtf32BE || bomKind == BomKindUtf32LE)) {
        Fail(XmlError::EncodingDeclarationRequired, 1, 1);
        return false;
      }
      Attribute& standalone = NextAttributeRecord();
      if (!ReadPseudoAttributeKeyword(standalone, "standalone") || !ReadPseudoAttributeEquals(standalone)) {
        return false;
      }
      if (NextCharacter(true)) return false;
      if (current == 'y') {
        if (!expect(standalone, 'y') || !expect(standalone, 'e') || !expect(standalone, 's')) return false;
      } else if (!expect(standalone, 'n') || !expect(standalone, 'o')) {
        return false;
      }
      if (current != static_cast<uint32_t>(standalone.delimiter)) return FailHere(XmlError::InvalidSyntax);
      if (NextCharacter(true) || SkipWhitespace(true)) return false;
      if (current != '?') return FailHere(XmlError::InvalidSyntax);
      // Passing true is right even without an encoding, because the UTF-32 case was refused above.
      return ReadDeclarationEnd(true);
    }
    return FailHere(XmlError::InvalidSyntax);
  }
}

// Checks the declared name against bomKind and changes the decoder only for a single-byte
// encoding. Faults are placed at the pseudo-attribute's name, not at current.
bool XmlPullParser::ApplyDeclaredEncoding(const Attribute& attribute) {
  using namespace Encoding;
  auto refuse = [&](XmlError code) {
    Fail(code, attribute.row, attribute.column);
    return false;
  };
  EncodingId id = FindEncoding(declaredEncoding.data(), declaredEncoding.size());
  auto keepWhen = [&](bool accepted) { return accepted ? true : refuse(XmlError::EncodingConfusion); };
  switch (id) {
    case EncodingUnknown: return refuse(XmlError::UnknownEncoding);
    case EncodingUtf8: return keepWhen(bomKind == BomKindNone || bomKind == BomKindUtf8);
    // The name leaves the byte order open, so bomKind must supply it; with BomKindNone the
    // declaration is refused.
    case EncodingUtf16: return keepWhen(bomKind == BomKindUtf16BE || bomKind == BomKindUtf16LE);
    case EncodingUtf32: return keepWhen(bomKind == BomKindUtf32BE || bomKind == BomKindUtf32LE);
    case EncodingUtf16BE: return keepWhen(bomKind == BomKindUtf16BE);
    case EncodingUtf16LE: return keepWhen(bomKind == BomKindUtf16LE);
    case EncodingUtf32BE: return keepWhen(bomKind == BomKindUtf32BE);
    case EncodingUtf32LE: return keepWhen(bomKind == BomKindUtf32LE);
    default: break;
  }
  // The encodings left are single-byte ones, which contradict any detected mark.
  if (bomKind != BomKindNone) return refuse(XmlError::EncodingConfusion);
  CharactersReader* replacement = CreateSingleByteReader(id, stream);
  if (replacement == nullptr) return refuse(XmlError::UnknownEncoding);
  // The old decoder goes only once its replacement exists, so a refusal above leaves the parser
  // with a valid one.
  VISTREL_DELETE(decoder);
  decoder = replacement;
  // Both may point to the decoder just deleted. Clearing fastDecoder alone would not do, since
  // SetPending copies utf8Decoder back into it.
  utf8Decoder = fastDecoder = nullptr;
  return true;
}

}  // namespace Xml
