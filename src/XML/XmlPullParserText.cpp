// Character data, whitespace, and the entity and character references in
// text and attribute values.
#include "XML/XmlByteSink.h"
#include "XML/XmlPullParserCharacters.h"

namespace Xml {

using CharacterClasses::DigitValue;
using CharacterClasses::IsNameChar;
using CharacterClasses::IsNameStartChar;
using CharacterClasses::IsReferenceWhitespace;
using CharacterClasses::IsWhitespace;
using CharacterClasses::IsXmlChar;

// Turns a reference cut off by the end of the text, such as "a&am", into an unclosed tag error. An
// error already recorded is kept, so the first cause is the one reported.
bool XmlPullParser::FailReferenceAtEnd(bool inAttribute) {
  // Inside an attribute the end of input was already recorded as an unclosed token.
  if (errorCode != XmlError::None || inAttribute) return false;
  FailUnclosedTag();
  atEnd = true;
  return false;
}

// Gathers text up to the next '<', which stays current, or up to an entity reference it cannot
// replace. The node counts as whitespace only if nothing but whitespace was gathered.
bool XmlPullParser::ReadText() {
  ClearNode();
  // The end of input inside the text: fine outside the root, else the
  // innermost element is left open.
  auto stoppedInText = [this]() {
    if (errorCode != XmlError::None) return false;
    FailUnclosedTag();
    atEnd = true;
    return false;
  };
  ByteSink out(value, errorCode, !keepText);
  // Leading whitespace is taken in whole runs, because a '<' right after it settles the node. If
  // anything else follows, the whitespace is already in the sink and the loop below adds to it.
  if (IsWhitespace(current)) {
    do {
      if (TakeAsciiRun<true>(out, false, [](uint32_t c) { return CharacterClasses::IsWhitespaceInRun(c); })) {
        if (errorCode != XmlError::None) return false;
        if (unclosedCount == 0) {
          nodeKind = NodeKindWhitespace;
          return true;
        }
        return stoppedInText();
      }
    } while (IsWhitespace(current));
    if (current == '<') {
      nodeKind = NodeKindWhitespace;
      return true;
    }
  }
  // Only whitespace may stand outside the root element.
  if (unclosedCount == 0) return FailHere(XmlError::InvalidSyntax);
  bool allWhitespace = true;
  for (;;) {
    const uint32_t c = current;
    if (c < 0x80) {
      const uint16_t classes = CharacterClasses::kLatin1Classes[c];
      // What passes this test must be '<', '&' or ']': the last branch below takes the rest for
      // ']' and steps over nothing else, so another character in kTextMarkup would loop forever.
      if ((classes & CharacterClasses::kTextMarkup) == 0) {
        if ((classes & CharacterClasses::kWhitespace) == 0) allWhitespace = false;
        if (allWhitespace) {
          // Whitespace so far: one at a time, to see the first other character.
          out.Put(static_cast<char>(c));
          if (NextCharacter(false)) return stoppedInText();
          continue;
        }
        // The plain run: anything but markup.
        if (TakeAsciiRun<true>(out, false, [](uint32_t c) { return CharacterClasses::IsTextRunChar(c); })) return stoppedInText();
        continue;
      }
    } else {
      allWhitespace = false;
      out.PutCodePoint(c);
      if (NextCharacter(false)) return stoppedInText();
      continue;
    }
    if (c == '<') break;
    if (c == '&') {
      uint64_t ampRow = row, ampColumn = column;
      if (NextCharacter(false)) return stoppedInText();
      uint32_t replaced = 0;
      if (current == '#') {
        if (ReadCharacterReference(false, ampRow, ampColumn, replaced) == ReferenceFailed) return false;
        // A reference to whitespace keeps the node whitespace, while the predefined entities below
        // always make it text.
        if (!IsReferenceWhitespace(replaced)) allWhitespace = false;
        out.PutCodePoint(replaced);
      } else if (current == ':' || !IsNameStartChar(current)) {
        Fail(XmlError::InvalidReference, ampRow, ampColumn);
        return false;
      } else {
        ReferenceResult result = ReadEntityReference(false, ampRow, ampColumn, replaced);
        if (result == ReferenceFailed) return false;
        if (result == ReferenceReplaced) {
          allWhitespace = false;
          out.PutCodePoint(replaced);
        } else if (out.Empty()) {
          // Nothing was gathered before the '&', so the reference is the node itself. entityName
          // is copied after the clearing, and the position is that of the '&'.
          ClearNode();
          name = entityName;
          localName = entityName;
          entityName.clear();
          nodeKind = NodeKindEntityReference;
          nodeRow = ampRow;
          nodeColumn = ampColumn;
          return true;
        } else {
          // The text so far goes out now; the next Read hands out the reference.
          nodeKind = allWhitespace ? NodeKindWhitespace : NodeKindText;
          return true;
        }
      }
    } else {
      // A run of ']': "]]>" may not stand in text.
      allWhitespace = false;
      size_t run = 0;
      while (current == ']') {
        out.Put(']');
        ++run;
        if (NextCharacter(false)) return stoppedInText();
      }
      // The error points at the first of the last two brackets: in "x]]]>" starting at column 1,
      // '>' is at 5 and the error at 3. A single "]>" is fine.
      if (run >= 2 && current == '>') {
        Fail(XmlError::InvalidSyntax, row, column - 2);
        return false;
      }
      continue;
    }
    if (NextCharacter(false)) return stoppedInText();
  }
  nodeKind = allWhitespace ? NodeKindWhitespace : NodeKindText;
  return true;
}

// Starts on the first character of the name, which the callers have checked, and ends on the ';'.
// When the name is not predefined, it stays in entityName and replaced is not written.
XmlPullParser::ReferenceResult XmlPullParser::ReadEntityReference(bool inAttribute, uint64_t ampRow,
                                                                  uint64_t ampColumn, uint32_t& replaced) {
  entityName.clear();
  entityName.reserve(31);
  entityNameLength = 0;
  for (;;) {
    AppendUtf8(entityName, current);
    // Counts characters, whereas entityName grows in UTF-8 bytes: "é" adds one here and two there.
    ++entityNameLength;
    if (NextCharacter(inAttribute)) {
      FailReferenceAtEnd(inAttribute);
      return ReferenceFailed;
    }
    if (current == ';') break;
    if (current == ':' || !IsNameChar(current)) {
      Fail(XmlError::InvalidReference, ampRow, ampColumn);
      return ReferenceFailed;
    }
  }
  static constexpr struct {
    const char* name;
    char character;
  } kPredefined[] = {{"lt", '<'}, {"gt", '>'}, {"amp", '&'}, {"apos", '\''}, {"quot", '"'}};
  for (const auto& entity : kPredefined) {
    // An exact match, so "&LT;" is not "&lt;" and stays unresolved.
    if (entityName == entity.name) {
      replaced = static_cast<uint32_t>(entity.character);
      entityName.clear();
      return ReferenceReplaced;
    }
  }
  return ReferenceUnresolved;
}

// Starts on the '#' and ends on the ';'. "&#x41;" goes 4, then 4 * 16 + 1 = 65, the letter A.
// codePoint is written only on success.
XmlPullParser::ReferenceResult XmlPullParser::ReadCharacterReference(bool inAttribute, uint64_t ampRow,
                                                                     uint64_t ampColumn, uint32_t& codePoint) {
  auto fail = [&](XmlError code) {
    Fail(code, ampRow, ampColumn);
    return ReferenceFailed;
  };
  // True when there is a character to look at, the reverse of NextCharacter.
  auto next = [&]() {
    if (!NextCharacter(inAttribute)) return true;
    FailReferenceAtEnd(inAttribute);
    return false;
  };
  if (!next()) return ReferenceFailed;
  int base = 10;
  if (current == 'x') {
    base = 16;
    if (!next()) return ReferenceFailed;
  }
  bool zeroSeen = false;
  // Leading zeros do not count as digits, so "&#0000000065;" is still 65.
  while (current == '0') {
    zeroSeen = true;
    if (!next()) return ReferenceFailed;
  }
  // Seven significant digits reach past U+10FFFF in either base; more are
  // read on only to tell the two errors apart.
  uint32_t result = 0;
  int digits = 0;
  for (;;) {
    int digit = DigitValue(current);
    if (digit < 0 || digit >= base) break;
    // Stopping at seven digits keeps the result within 32 bits: the largest is 0xFFFFFFF.
    if (digits < 7) result = result * static_cast<uint32_t>(base) + static_cast<uint32_t>(digit);
    ++digits;
    if (!next()) return ReferenceFailed;
  }
  // The missing ';' is tested first: "&#12345678z" is a malformed reference, "&#12345678;" a
  // well-formed one to an impossible character.
  if (current != ';') return fail(XmlError::InvalidReference);
  if (digits > 7) return fail(XmlError::InvalidCharacterReference);
  // "&#0;" names a character that is not allowed, "&#;" names none at all.
  if (digits == 0) return fail(zeroSeen ? XmlError::InvalidCharacterReference : XmlError::InvalidReference);
  if (!IsXmlChar(result)) return fail(XmlError::InvalidCharacterReference);
  codePoint = result;
  return ReferenceReplaced;
}

}  // namespace Xml
