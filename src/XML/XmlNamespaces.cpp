// The Namespaces in XML step of the parser: declarations made by a tag,
// the namespace names of the tag and its attributes, the reserved prefixes
// and names, and declarations leaving scope with their element.
#include <cstddef>
#include <string>
#include <unordered_map>

#include "XML/XmlPullParserCharacters.h"

namespace Xml {

namespace {
// Below these counts a scan is cheaper than hashing.
constexpr uint64_t kIndexedAttributeThreshold = 32;
constexpr uint64_t kIndexedDeclarationThreshold = 16;
}  // namespace

const std::string* XmlPullParser::FindNamespaceUri(const std::string& ofPrefix) const {
  if (namespaceDeclarationCount > kIndexedDeclarationThreshold) {
    auto found = innermostDeclaration.find(ofPrefix);
    return found == innermostDeclaration.end() ? nullptr : &namespaceDeclarations[found->second - 1].namespaceUri;
  }
  for (uint64_t i = namespaceDeclarationCount; i > 0; --i) {
    const auto& declaration = namespaceDeclarations[i - 1];
    if (declaration.prefix == ofPrefix) return &declaration.namespaceUri;
  }
  return nullptr;
}

void XmlPullParser::TruncateNamespaceDeclarations(uint64_t count) {
  for (uint64_t i = namespaceDeclarationCount; i > count; --i) {
    auto found = innermostDeclaration.find(namespaceDeclarations[i - 1].prefix);
    if (found == innermostDeclaration.end()) continue;
    if (hiddenDeclaration[i - 1] == 0) {
      innermostDeclaration.erase(found);
    } else {
      found->second = hiddenDeclaration[i - 1];
    }
  }
  namespaceDeclarationCount = count;
}

bool XmlPullParser::HasDuplicateExpandedName(uint64_t& laterIndex) const {
  // Unprefixed attributes were compared by their full names already; a
  // prefixed one always has a non-empty namespace name, so only prefixed
  // attributes can pair up here.
  if (attributeCount <= kIndexedAttributeThreshold) {
    auto earlier = attributes.cbegin();
    for (uint64_t i = 0; i < attributeCount; ++i, ++earlier) {
      const Attribute& first = *earlier;
      if (first.prefix.empty()) continue;
      auto later = earlier;
      for (uint64_t j = i + 1; j < attributeCount; ++j) {
        ++later;
        if (later->localName == first.localName && later->namespaceUri == first.namespaceUri) {
          laterIndex = j;
          return true;
        }
      }
    }
    return false;
  }
  // The pairwise loop reports the second member of the group whose first
  // member comes earliest; one pass over a map finds the same attribute.
  std::unordered_map<std::string, uint64_t> firstByExpandedName;
  uint64_t bestFirst = attributeCount;
  for (uint64_t j = 0; j < attributeCount; ++j) {
    const Attribute& attribute = attributes[j];
    if (attribute.prefix.empty()) continue;
    std::string key = attribute.namespaceUri;
    key.push_back('\0');  // no name or namespace name holds U+0000
    key.append(attribute.localName);
    auto [entry, inserted] = firstByExpandedName.emplace(std::move(key), j);
    if (!inserted && entry->second < bestFirst) {
      bestFirst = entry->second;
      laterIndex = j;
      entry->second = attributeCount;  // later members of this group change nothing
    }
  }
  return bestFirst < attributeCount;
}

bool XmlPullParser::ResolveNamespaces() {
  auto failAt = [this](const Attribute& attribute, XmlError code) {
    Fail(code, attribute.row, attribute.column);
    return false;
  };
  auto declare = [this](const std::string& declaredPrefix, const std::string& uri) {
    if (namespaceDeclarationCount < namespaceDeclarations.size()) {
      auto& reused = namespaceDeclarations[namespaceDeclarationCount];
      reused.prefix = declaredPrefix;
      reused.namespaceUri = uri;
      reused.tagIndex = unclosedCount;
    } else {
      auto& fresh = namespaceDeclarations.emplace_back();
      fresh.prefix.reserve(15);
      fresh.namespaceUri.reserve(63);
      fresh.prefix = declaredPrefix;
      fresh.namespaceUri = uri;
      fresh.tagIndex = unclosedCount;
    }
    uint64_t& innermost = innermostDeclaration[declaredPrefix];
    if (hiddenDeclaration.size() <= namespaceDeclarationCount) hiddenDeclaration.resize(namespaceDeclarationCount + 1);
    hiddenDeclaration[namespaceDeclarationCount] = innermost;
    innermost = namespaceDeclarationCount + 1;
    ++namespaceDeclarationCount;
  };
  auto isReservedName = [this](const std::string& uri) { return uri == xmlNamespace || uri == xmlnsNamespace; };

  const auto first = attributes.begin();
  const auto end = first + static_cast<std::ptrdiff_t>(attributeCount);
  // Most tags of most documents use no namespaces at all: nothing to resolve then.
  if (prefix.empty() && namespaceDeclarationCount == 0 && !namespaceAttributeSeen) return true;
  // 1. Declarations: they already apply to this tag's own names.
  for (auto it = first; it != end; ++it) {
    const Attribute& attribute = *it;
    if (attribute.prefix == xmlnsText) {
      const std::string& declared = attribute.localName;
      if (declared == xmlnsText) return failAt(attribute, XmlError::ReservedXmlnsPrefix);
      if (declared == xmlText) {
        if (attribute.value != xmlNamespace) return failAt(attribute, XmlError::ReservedXmlPrefix);
        continue;
      }
      if (isReservedName(attribute.value)) return failAt(attribute, XmlError::PrefixBoundToReservedNamespace);
      if (attribute.value.empty()) return failAt(attribute, XmlError::EmptyPrefixedNamespace);
      declare(declared, attribute.value);
    } else if (attribute.prefix.empty() && attribute.name == xmlnsText) {
      if (isReservedName(attribute.value)) return failAt(attribute, XmlError::ReservedDefaultNamespace);
      declare(attribute.prefix, attribute.value);
    }
  }
  // 2. Attributes: a default namespace does not apply to them.
  for (auto it = first; it != end; ++it) {
    Attribute& attribute = *it;
    if (attribute.prefix.empty()) continue;
    if (attribute.prefix == xmlnsText) {
      attribute.namespaceUri = xmlnsNamespace;
    } else if (attribute.prefix == xmlText) {
      attribute.namespaceUri = xmlNamespace;
    } else {
      const std::string* uri = FindNamespaceUri(attribute.prefix);
      if (uri == nullptr) return failAt(attribute, XmlError::UnboundPrefix);
      attribute.namespaceUri = *uri;
    }
  }
  // 3. The element itself.
  if (prefix.empty()) {
    const std::string* uri = FindNamespaceUri(prefix);
    if (uri != nullptr) namespaceUri = *uri;
  } else if (prefix == xmlText) {
    namespaceUri = xmlNamespace;
  } else {
    const std::string* uri = prefix == xmlnsText ? nullptr : FindNamespaceUri(prefix);
    if (uri == nullptr) {
      Fail(XmlError::UnboundPrefix, nodeRow, nodeColumn + 1);
      return false;
    }
    namespaceUri = *uri;
  }
  // 4. Expanded names.
  uint64_t laterIndex = 0;
  if (attributeCount >= 2 && HasDuplicateExpandedName(laterIndex)) {
    return failAt(attributes[laterIndex], XmlError::DuplicateAttribute);
  }
  return true;
}

void XmlPullParser::DropNamespaceDeclarations() {
  // tagIndex never decreases along the in-use records, so the first record
  // of the element that just ended is found by bisection.
  const uint64_t depth = unclosedCount;
  uint64_t low = 0, high = namespaceDeclarationCount;
  while (low < high) {
    uint64_t middle = low + (high - low) / 2;
    if (namespaceDeclarations[middle].tagIndex < depth) {
      low = middle + 1;
    } else {
      high = middle;
    }
  }
  if (low < namespaceDeclarationCount && namespaceDeclarations[low].tagIndex == depth) {
    TruncateNamespaceDeclarations(low);
  }
}

}  // namespace Xml
