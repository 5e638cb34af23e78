// Qualified names, start tags with their attributes, empty-element tags and end tags.
#include <string_view>

#include "XML/XmlByteSink.h"
#include "XML/XmlPullParserCharacters.h"

namespace Xml {

using CharacterClasses::IsAsciiNameCharNoColon;
using CharacterClasses::IsNameChar;
using CharacterClasses::IsNameStartChar;
using CharacterClasses::IsWhitespace;

namespace {
// Below this many attributes the pairwise comparison is cheaper than hashing.
constexpr uint64_t kIndexedAttributeThreshold = 32;
}  // namespace

// Appends the name at the current character to outName and splits it at its colon. outName must
// come in empty, because localStart == 0 is what later means "no colon seen". The caller has
// already checked that the first character may start a name; the loop itself tests only for name
// characters. "a:b" gives prefix "a", local name "b" and the full name "a:b". Returns false on a
// bad name or when the input ends.
bool XmlPullParser::ScanQualifiedName(std::string& outName, std::string& outLocalName, std::string& outPrefix,
                                      XmlError nameError, uint64_t errorRow, uint64_t errorColumn, bool copyLocalName) {
  auto fail = [&]() {
    if (errorRow == kAtHere) return FailHere(nameError);
    Fail(nameError, errorRow, errorColumn);
    return false;
  };
  size_t localStart = outName.size();
  // Most names are ASCII without a colon: one run, one append.
  DirectSink sink(outName);
  bool colonSeen = false;
  for (;;) {
    if (IsAsciiNameCharNoColon(current)) {
      if (TakeAsciiRun<false>(sink, true, [](uint32_t c) { return CharacterClasses::IsAsciiNameCharNoColonInRun(c); })) return false;
      continue;
    }
    if (current == ':') {
      // A second colon is an error, and so is a colon without a name start after it: "a:b:c",
      // "a:>" and "a:1" all fail.
      if (colonSeen) return fail();
      colonSeen = true;
      outPrefix.assign(outName, localStart, std::string::npos);
      outName.push_back(':');
      localStart = outName.size();
      if (NextCharacter(true)) return false;
      if (current == ':' || !IsNameStartChar(current)) return fail();
      continue;
    }
    if (!IsNameChar(current)) break;
    sink.PutCodePoint(current);
    if (NextCharacter(true)) return false;
  }
  if (localStart == 0) {
    // With copyLocalName false, outLocalName is left untouched for a name without a colon, and the
    // caller has to remember that the full name stands for it, as ScanTagName does with
    // localNameIsName.
    if (copyLocalName) outLocalName = outName;
  } else {
    outLocalName.assign(outName, localStart, std::string::npos);
  }
  return true;
}

bool XmlPullParser::ScanTagName(uint64_t nameRow, uint64_t nameColumn) {
  if (!ScanQualifiedName(name, localName, prefix, XmlError::InvalidTagName, nameRow, nameColumn, false)) return false;
  localNameIsName = prefix.empty();
  return true;
}

// Entered with the current character on the first one of the name. The character after the name
// picks the path: attributes, '>' or "/>".
bool XmlPullParser::ReadStartTag() {
  uint64_t nameRow = row, nameColumn = column;
  // A document has one root: in "<a/><b/>" the count is back at 0 and rootSeen is set when b is
  // reached, so b is refused.
  if (unclosedCount == 0 && rootSeen) return FailAtNode(XmlError::ElementOutsideRoot);
  ClearNode();
  // Names left over from an earlier tag would be taken for duplicates here, and
  // IsIndexedAttributeName fills the index only when it finds it empty.
  if (!attributeNameIndex.empty()) attributeNameIndex.clear();
  if (!ScanTagName(nameRow, nameColumn)) return false;
  if (IsWhitespace(current)) {
    if (SkipWhitespace(true)) return false;
    if (current != ':' && IsNameStartChar(current)) return ReadAttributes();
    if (current != '/' && current != '>') {
      // "<a 1" is a badly started attribute name, "<a =" is plain bad syntax.
      return FailHere(IsNameChar(current) ? XmlError::InvalidAttributeName : XmlError::InvalidSyntax);
    }
  }
  // Marked while the current character is still the '>' or '/', before the slash is stepped over.
  if (current == '>' || current == '/') MarkAttributesEnd();
  if (current == '>') return CompleteStartTag();
  if (current == '/') {
    if (NextCharacter(true)) return false;
    if (current != '>') return FailHere(XmlError::InvalidSyntax);
    return CompleteEmptyElementTag();
  }
  // Reached when something that is neither whitespace nor a tag end touches the name, as in "<a=":
  // the name is blamed, at its own start.
  Fail(XmlError::InvalidTagName, nameRow, nameColumn);
  return false;
}

// Each pass reads one name, '=' and quoted value into a fresh record, starting on the first
// character of the name. The loop goes on only when whitespace and another name start follow the
// closing quote.
bool XmlPullParser::ReadAttributes() {
  bool whitespaceFollowed = false;
  for (;;) {
    Attribute& attribute = NextAttributeRecord();
    attribute.row = row;
    attribute.column = column;
    if (!ScanQualifiedName(attribute.name, attribute.localName, attribute.prefix, XmlError::InvalidAttributeName,
                           attribute.row, attribute.column)) {
      return false;
    }
    if (!attribute.prefix.empty() || attribute.name == xmlnsText) namespaceAttributeSeen = true;
    bool skipped = IsWhitespace(current);
    if (SkipWhitespace(true)) return false;
    if (current != '=') {
      // In "<e a b='1'>" the name ended properly and the error is at b; in "<e a+='1'>" the '+'
      // touches the name, so the error is at a.
      if (skipped) return FailHere(XmlError::InvalidSyntax);
      Fail(XmlError::InvalidAttributeName, attribute.row, attribute.column);
      return false;
    }
    if (NextCharacter(true) || SkipWhitespace(true)) return false;
    if (current != '"' && current != '\'') return FailHere(XmlError::InvalidSyntax);
    attribute.delimiter = static_cast<char>(current);
    if (!ReadAttributeValue(attribute)) return false;
    // Compares the names as written, so p:x and q:x pass here whatever their prefixes stand for.
    // The value is read first, so an error in it is reported before the duplicate.
    if (IsDuplicateAttributeName(attribute.name)) {
      Fail(XmlError::DuplicateAttribute, attribute.row, attribute.column);
      return false;
    }
    if (NextCharacter(true)) return false;
    // Attributes need whitespace between them: a="1"b="2" leaves the loop at b and ends as a
    // syntax error.
    if (!IsWhitespace(current)) break;
    if (SkipWhitespace(true)) return false;
    if (current == ':') return FailHere(XmlError::InvalidAttributeName);
    if (IsNameStartChar(current)) continue;
    whitespaceFollowed = true;
    break;
  }
  if (current == '>' || current == '/') MarkAttributesEnd();
  if (current == '>') return CompleteStartTag();
  if (current == '/') {
    if (NextCharacter(true)) return false;
    if (current != '>') return FailHere(XmlError::InvalidSyntax);
    return CompleteEmptyElementTag();
  }
  return FailHere(whitespaceFollowed && IsNameChar(current) ? XmlError::InvalidAttributeName : XmlError::InvalidSyntax);
}

// Starts on the opening quote and returns true on the closing one, which the caller steps over.
// The value receives the replaced text, while valueBegin and valueEnd enclose the source as
// written: "x&amp;y" stores three characters from a range of seven.
bool XmlPullParser::ReadAttributeValue(Attribute& attribute) {
  const uint32_t delimiter = current;
  DirectSink out(attribute.value);
  attribute.valueBegin = OffsetAfterCurrent();
  if (NextCharacter(true)) return false;
  for (;;) {
    const uint32_t c = current;
    // Stored as they are: anything but markup, quotes and whitespace other than the space.
    if (c < 0x80 && CharacterClasses::IsValueRunChar(c)) {
      if (TakeAsciiRun<false>(out, true, [](uint32_t c) { return CharacterClasses::IsValueRunChar(c); })) return false;
      continue;
    }
    // Only the quote that opened the value closes it; the other kind falls through to the plain
    // Put below, as in "it's".
    if (c == delimiter) {
      attribute.valueEnd = OffsetOfCurrent();
      return true;
    }
    if (c >= 0x80) {
      out.PutCodePoint(c);
    } else if (c == '<') {
      return FailHere(XmlError::InvalidSyntax);
    } else if (IsWhitespace(c)) {
      // A literal tab or line break becomes a space, but one written as a reference, such as &#9;,
      // goes through ReadCharacterReference and is kept as a tab.
      out.Put(' ');
    } else if (c != '&') {
      out.Put(static_cast<char>(c));
    } else {
      // Taken before moving on, so that errors in the reference point at its '&'.
      uint64_t ampRow = row, ampColumn = column;
      if (NextCharacter(true)) return false;
      uint32_t replaced = 0;
      if (current == '#') {
        if (ReadCharacterReference(true, ampRow, ampColumn, replaced) == ReferenceFailed) return false;
        out.PutCodePoint(replaced);
      } else if (current == ':' || !IsNameStartChar(current)) {
        Fail(XmlError::InvalidReference, ampRow, ampColumn);
        return false;
      } else {
        ReferenceResult result = ReadEntityReference(true, ampRow, ampColumn, replaced);
        if (result == ReferenceFailed) return false;
        if (result == ReferenceReplaced) {
          out.PutCodePoint(replaced);
        } else {
          // An entity we do not know stays in the value as it was written.
          out.Put('&');
          for (char byte : entityName) out.Put(byte);
          out.Put(';');
          // The value has used the name up; ReadText, by contrast, leaves entityName filled when a
          // reference is still to be handed out.
          entityName.clear();
        }
      }
    }
    // After a reference the current character is its ';', so this one step serves every branch
    // above.
    if (NextCharacter(true)) return false;
  }
}

namespace {
// A cheap fingerprint of a name: equal names have equal keys, so only a key
// match needs the byte-for-byte comparison.
uint64_t NameKey(const std::string& text) {
  const size_t size = text.size();  // never 0: a name has a first character
  auto byteAt = [&](size_t i) { return static_cast<uint64_t>(static_cast<unsigned char>(text[i])); };
  // Packs the length and the first, middle and last byte: "id" gives 0x0064646900000002. Different
  // names can share a key, as "abcde" and "aXcYe" do.
  return size | byteAt(0) << 32 | byteAt(size / 2) << 40 | byteAt(size - 1) << 48;
}
}  // namespace

// Must run once for each attribute, in order, right after its name is read: it records the key of
// the latest name for the checks that follow. From the 33rd attribute on, the index takes over.
bool XmlPullParser::IsDuplicateAttributeName(const std::string& latest) {
  const uint64_t last = attributeCount - 1;
  if (attributeCount <= kIndexedAttributeThreshold) {
    if (attributeNameKeys.size() < attributeCount) attributeNameKeys.resize(kIndexedAttributeThreshold);
    const uint64_t key = NameKey(latest);
    attributeNameKeys[last] = key;
    // One bit of the key's hash per attribute so far: a name whose bit is
    // not set yet cannot have been seen, and most tags end there.
    const uint64_t bit = uint64_t{1} << ((key * 0x9E3779B97F4A7C15ull) >> 58);
    // The bits belong to one tag, so its first attribute clears them. The shift by 58 leaves 0 to
    // 63, one of 64 bits; two names may share a bit, so a set bit still needs the search.
    if (last == 0) attributeNameBits = 0;
    const bool maybeSeen = (attributeNameBits & bit) != 0;
    attributeNameBits |= bit;
    if (!maybeSeen) return false;
    return HasEarlierAttributeNamed(latest, key);
  }
  return IsIndexedAttributeName(latest);
}

// Out of line, like the index below, so that the common case above saves
// no registers for them.
bool XmlPullParser::HasEarlierAttributeNamed(const std::string& latest, uint64_t key) const {
  // Stops before the latest attribute, which would match itself.
  for (uint64_t i = 0; i + 1 < attributeCount; ++i) {
    if (attributeNameKeys[i] == key && attributes[i].name == latest) return true;
  }
  return false;
}

// The first call in a tag puts the earlier names in, 32 of them at the switch; later calls add
// just the latest. An insert that adds nothing means the name was there already.
bool XmlPullParser::IsIndexedAttributeName(const std::string& latest) {
  // The names do not change while the tag is read, so views on them stay valid.
  if (attributeNameIndex.empty()) {
    for (uint64_t i = 0; i + 1 < attributeCount; ++i) attributeNameIndex.insert(attributes[i].name);
  }
  return !attributeNameIndex.insert(latest).second;
}

// Runs with the current character on '>'. The open element is recorded only after the namespaces
// resolve, so a failure there leaves unclosedCount as it was.
bool XmlPullParser::CompleteStartTag() {
  nodeKind = NodeKindStartTag;
  tagEnd = OffsetAfterCurrent();
  if (!ResolveNamespaces()) return false;
  // Most names carry no prefix and no namespace: skip copying empty texts.
  auto copy = [](std::string& to, const std::string& from) {
    // An empty source must still overwrite old text, since the entry may have served an earlier
    // element.
    if (!from.empty() || !to.empty()) to = from;
  };
  // unclosedCount is the depth, not the vector's size: end tags lower the count and leave the
  // entries, whose strings are reused by the next element at that depth.
  if (unclosedCount == unclosedTags.size()) {
    auto& fresh = unclosedTags.emplace_back();
    fresh.name.reserve(31);
    fresh.localName.reserve(15);
    fresh.prefix.reserve(15);
    fresh.namespaceUri.reserve(63);
  }
  auto& tag = unclosedTags[unclosedCount];
  tag.name = name;
  // Without a prefix the local name is the name itself: it is not copied again.
  if (!prefix.empty()) {
    tag.localName = localName;
  } else {
    tag.localName.clear();
  }
  copy(tag.prefix, prefix);
  copy(tag.namespaceUri, namespaceUri);
  tag.row = nodeRow;
  tag.column = nodeColumn;
  ++unclosedCount;
  rootSeen = true;
  return true;
}

// Nothing is pushed on unclosedTags, as no end tag will come; the element's namespace declarations
// therefore go out of scope at once.
bool XmlPullParser::CompleteEmptyElementTag() {
  nodeKind = NodeKindEmptyElementTag;
  tagEnd = OffsetAfterCurrent();
  if (!ResolveNamespaces()) return false;
  DropNamespaceDeclarations();
  rootSeen = true;
  return true;
}

// Steps over the '/' first, then expects a name: "</>" is bad syntax, "</1>" and "</:a>" are bad
// names.
bool XmlPullParser::ReadEndTag() {
  if (NextCharacter(true)) return false;
  uint64_t nameRow = row, nameColumn = column;
  if (current == ':') return FailHere(XmlError::InvalidTagName);
  if (!IsNameStartChar(current)) {
    return FailHere(IsNameChar(current) ? XmlError::InvalidTagName : XmlError::InvalidSyntax);
  }
  ClearNode();
  if (!ScanTagName(nameRow, nameColumn)) return false;
  if (IsWhitespace(current)) {
    if (SkipWhitespace(true)) return false;
    if (current != '>') return FailHere(XmlError::InvalidSyntax);
  } else if (current != '>') {
    Fail(XmlError::InvalidTagName, nameRow, nameColumn);
    return false;
  }
  // The name as written, prefix included, must equal that of the innermost open element, so
  // "<a><b></a>" fails. The count is tested first because it guards the index.
  if (unclosedCount == 0 || unclosedTags[unclosedCount - 1].name != name) return FailAtNode(XmlError::UnexpectedEndTag);
  const std::string& openedIn = unclosedTags[unclosedCount - 1].namespaceUri;
  // The end tag takes its namespace from the start tag it closes, instead of resolving its prefix
  // again.
  if (!openedIn.empty()) namespaceUri = openedIn;
  --unclosedCount;
  // Called after the count goes down, so the depth is the same as for an empty element, which
  // never raised it.
  DropNamespaceDeclarations();
  nodeKind = NodeKindEndTag;
  return true;
}

}  // namespace Xml
