// Qualified names, start tags with their attributes, empty-element tags and end tags.
#include <string_view>

#include "XML/XmlPullParserCharacters.h"

namespace Xml {

using CharacterClasses::IsNameChar;
using CharacterClasses::IsNameStartChar;
using CharacterClasses::IsWhitespace;

namespace {
// Below this many attributes the pairwise comparison is cheaper than hashing.
constexpr uint64_t kIndexedAttributeThreshold = 32;
}  // namespace

bool XmlPullParser::ScanQualifiedName(std::string& outName, std::string& outLocalName, std::string& outPrefix,
                                      int nameErrorCode, uint64_t errorRow, uint64_t errorColumn) {
  auto fail = [&]() {
    if (errorRow == kAtHere) return FailHere(nameErrorCode);
    Fail(nameErrorCode, errorRow, errorColumn);
    return false;
  };
  size_t localStart = outName.size();
  bool colonSeen = false;
  for (;;) {
    AppendUtf8(outName, current);
    if (NextCharacter(true)) return false;
    // Most names are ASCII without a colon: one table look-up per character.
    while (CharacterClasses::IsAsciiNameCharNoColon(current)) {
      outName.push_back(static_cast<char>(current));
      if (NextCharacter(true)) return false;
    }
    if (!IsNameChar(current)) break;
    if (current == ':') {
      if (colonSeen) return fail();
      colonSeen = true;
      outPrefix.assign(outName, localStart, std::string::npos);
      outName.push_back(':');
      localStart = outName.size();
      if (NextCharacter(true)) return false;
      if (current == ':' || !IsNameStartChar(current)) return fail();
    }
  }
  if (localStart == 0) {
    outLocalName = outName;
  } else {
    outLocalName.assign(outName, localStart, std::string::npos);
  }
  return true;
}

bool XmlPullParser::ReadStartTag() {
  uint64_t nameRow = row, nameColumn = column;
  if (unclosedCount == 0 && rootSeen) return FailAtNode(9);
  ClearNode();
  if (!attributeNameIndex.empty()) attributeNameIndex.clear();
  if (!ScanQualifiedName(name, localName, prefix, 12, nameRow, nameColumn)) return false;
  if (IsWhitespace(current)) {
    if (SkipWhitespace(true)) return false;
    if (current != ':' && IsNameStartChar(current)) return ReadAttributes();
    if (current != '/' && current != '>') return FailHere(IsNameChar(current) ? 13 : 6);
  }
  if (current == '>') return CompleteStartTag();
  if (current == '/') {
    if (NextCharacter(true)) return false;
    if (current != '>') return FailHere(6);
    return CompleteEmptyElementTag();
  }
  Fail(12, nameRow, nameColumn);
  return false;
}

bool XmlPullParser::ReadAttributes() {
  bool whitespaceFollowed = false;
  for (;;) {
    Attribute& attribute = NextAttributeRecord();
    attribute.row = row;
    attribute.column = column;
    if (!ScanQualifiedName(attribute.name, attribute.localName, attribute.prefix, 13, attribute.row,
                           attribute.column)) {
      return false;
    }
    bool skipped = IsWhitespace(current);
    if (SkipWhitespace(true)) return false;
    if (current != '=') {
      if (skipped) return FailHere(6);
      Fail(13, attribute.row, attribute.column);
      return false;
    }
    if (NextCharacter(true) || SkipWhitespace(true)) return false;
    if (current != '"' && current != '\'') return FailHere(6);
    attribute.delimiter = static_cast<char>(current);
    if (!ReadAttributeValue(attribute)) return false;
    if (IsDuplicateAttributeName()) {
      Fail(20, attribute.row, attribute.column);
      return false;
    }
    if (NextCharacter(true)) return false;
    if (!IsWhitespace(current)) break;
    if (SkipWhitespace(true)) return false;
    if (current == ':') return FailHere(13);
    if (IsNameStartChar(current)) continue;
    whitespaceFollowed = true;
    break;
  }
  if (current == '>') return CompleteStartTag();
  if (current == '/') {
    if (NextCharacter(true)) return false;
    if (current != '>') return FailHere(6);
    return CompleteEmptyElementTag();
  }
  return FailHere(whitespaceFollowed && IsNameChar(current) ? 13 : 6);
}

bool XmlPullParser::ReadAttributeValue(Attribute& attribute) {
  const uint32_t delimiter = current;
  std::string& out = attribute.value;
  for (;;) {
    if (NextCharacter(true)) return false;
    const uint32_t c = current;
    if (c < 0x80 && (CharacterClasses::kLatin1Classes[c] & CharacterClasses::kPlainValue) != 0) {
      out.push_back(static_cast<char>(c));
      continue;
    }
    if (c == delimiter) return true;
    if (c >= 0x80) {
      AppendUtf8(out, c);
      continue;
    }
    if (c == '<') return FailHere(6);
    if (IsWhitespace(c)) {
      out.push_back(' ');
      continue;
    }
    if (c != '&') {
      out.push_back(static_cast<char>(c));
      continue;
    }
    uint64_t ampRow = row, ampColumn = column;
    if (NextCharacter(true)) return false;
    uint32_t replaced = 0;
    if (current == '#') {
      if (ReadCharacterReference(true, ampRow, ampColumn, replaced) == ReferenceFailed) return false;
      AppendUtf8(out, replaced);
      continue;
    }
    if (current == ':' || !IsNameStartChar(current)) {
      Fail(15, ampRow, ampColumn);
      return false;
    }
    ReferenceResult result = ReadEntityReference(true, ampRow, ampColumn, replaced);
    if (result == ReferenceFailed) return false;
    if (result == ReferenceReplaced) {
      AppendUtf8(out, replaced);
    } else {
      // An entity we do not know stays in the value as it was written.
      out.push_back('&');
      out.append(entityName);
      out.push_back(';');
      entityName.clear();
    }
  }
}

namespace {
// A cheap fingerprint of a name: equal names have equal keys, so only a key
// match needs the byte-for-byte comparison.
uint64_t NameKey(const std::string& text) {
  const size_t size = text.size();  // never 0: a name has a first character
  auto byteAt = [&](size_t i) { return static_cast<uint64_t>(static_cast<unsigned char>(text[i])); };
  return size | byteAt(0) << 32 | byteAt(size / 2) << 40 | byteAt(size - 1) << 48;
}
}  // namespace

bool XmlPullParser::IsDuplicateAttributeName() {
  const uint64_t last = attributeCount - 1;
  const std::string& latest = attributes[last].name;
  if (attributeCount <= kIndexedAttributeThreshold) {
    if (attributeNameKeys.size() < attributeCount) attributeNameKeys.resize(kIndexedAttributeThreshold);
    const uint64_t key = NameKey(latest);
    attributeNameKeys[last] = key;
    for (uint64_t i = 0; i < last; ++i) {
      if (attributeNameKeys[i] == key && attributes[i].name == latest) return true;
    }
    return false;
  }
  // The names do not change while the tag is read, so views on them stay valid.
  if (attributeNameIndex.empty()) {
    for (uint64_t i = 0; i < last; ++i) attributeNameIndex.insert(attributes[i].name);
  }
  return !attributeNameIndex.insert(latest).second;
}

bool XmlPullParser::CompleteStartTag() {
  nodeKind = NodeKindStartTag;
  if (!ResolveNamespaces()) return false;
  // Most names carry no prefix and no namespace: skip copying empty texts.
  auto copy = [](std::string& to, const std::string& from) {
    if (!from.empty() || !to.empty()) to = from;
  };
  if (unclosedCount == unclosedTags.size()) {
    auto& fresh = unclosedTags.emplace_back();
    fresh.name.reserve(31);
    fresh.localName.reserve(15);
    fresh.prefix.reserve(15);
    fresh.namespaceUri.reserve(63);
  }
  auto& tag = unclosedTags[unclosedCount];
  tag.name = name;
  tag.localName = localName;
  copy(tag.prefix, prefix);
  copy(tag.namespaceUri, namespaceUri);
  tag.row = nodeRow;
  tag.column = nodeColumn;
  ++unclosedCount;
  rootSeen = true;
  return true;
}

bool XmlPullParser::CompleteEmptyElementTag() {
  nodeKind = NodeKindEmptyElementTag;
  if (!ResolveNamespaces()) return false;
  DropNamespaceDeclarations();
  rootSeen = true;
  return true;
}

bool XmlPullParser::ReadEndTag() {
  if (NextCharacter(true)) return false;
  uint64_t nameRow = row, nameColumn = column;
  if (current == ':') return FailHere(12);
  if (!IsNameStartChar(current)) return FailHere(IsNameChar(current) ? 12 : 6);
  ClearNode();
  if (!ScanQualifiedName(name, localName, prefix, 12, nameRow, nameColumn)) return false;
  if (IsWhitespace(current)) {
    if (SkipWhitespace(true)) return false;
    if (current != '>') return FailHere(6);
  } else if (current != '>') {
    Fail(12, nameRow, nameColumn);
    return false;
  }
  if (unclosedCount == 0 || unclosedTags[unclosedCount - 1].name != name) return FailAtNode(17);
  const std::string& openedIn = unclosedTags[unclosedCount - 1].namespaceUri;
  if (!openedIn.empty()) namespaceUri = openedIn;
  --unclosedCount;
  DropNamespaceDeclarations();
  nodeKind = NodeKindEndTag;
  return true;
}

}  // namespace Xml
