// Where a scene node was written in its page: the element's start tag and
// each attribute's value, in bytes of the page's own encoding, and the values
// its fields had once the page was read. A page writer puts edits back at
// these places and leaves every other byte as it was.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class X3DNode;

struct AttributeSource {
  std::string name;         // as written, UTF-8
  uint64_t valueBegin = 0;  // after the opening quote
  uint32_t valueLength = 0;
  char quote = '"';  // '"', '\'', or ' ' for an unquoted value
};

struct NodeSource {
  uint64_t tagBegin = 0;       // the start tag's '<'
  uint32_t tagLength = 0;      // '<' to '>' included; 0 for a node the page did not write
  uint32_t attributesEnd = 0;  // from tagBegin: where a new attribute goes (before "/>" or ">")
  std::vector<AttributeSource> attributes;
  // One fingerprint per descriptor of the node, in its order, taken by
  // RememberReadValues; empty until then.
  std::vector<uint64_t> readValues;

  bool IsWritten() const { return tagLength > 0; }
  // The last attribute whose name equals name without regard to ASCII case; null when none.
  const AttributeSource* FindAttribute(const char* name) const;
};

namespace SceneSource {

// A fingerprint of the value the node stores under name (absent values have
// one of their own): equal values give equal fingerprints, and a text is
// told apart by its whole content.
uint64_t FingerprintOf(const X3DNode& node, const wchar_t* name);

// Takes the fingerprints of every node below and including root as the
// values the page gave it (a node without a source gets one that is not
// written): call once the page has been read, and again after each save.
void RememberReadValues(X3DNode& root);

}  // namespace SceneSource
