// Where a scene node was written in its page: the element's start tag and
// each attribute's value, in bytes of the page's own encoding, and the values
// its fields had once the page was read. A page writer puts edits back at
// these places and leaves every other byte as it was.
//
// A scene may hold a million nodes read from a page, so the record is one
// block: a 24-byte head, then its attributes (32 bytes each), then one
// fingerprint per field once the values are remembered.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

class X3DNode;

struct AttributeSource {
  // Room for every field's attribute name; a longer name is only marked long.
  static constexpr uint8_t kNameCapacity = 18;
  static constexpr uint8_t kLongName = 0xFF;

  uint64_t valueBegin = 0;  // after the opening quote
  uint32_t valueLength = 0;
  char quote = '"';  // '"', '\'', ' ' for an unquoted value, '=' for none written (after the name)
  uint8_t nameLength = 0;
  char name[kNameCapacity] = {};

  // Keeps name, as written (UTF-8), or marks it long.
  void SetName(std::string_view written);
  bool HasLongName() const { return nameLength == kLongName; }
  std::string_view Name() const { return HasLongName() ? std::string_view() : std::string_view(name, nameLength); }
};

class NodeSource {
public:
  uint64_t tagBegin = 0;       // the start tag's '<'
  uint32_t tagLength = 0;      // '<' to '>' included; 0 for a node the page did not write
  uint32_t attributesEnd = 0;  // from tagBegin: where a new attribute goes (before "/>" or ">")

  // A record with room for attributeCount attributes (zeroed) and valueCount fingerprints.
  static std::unique_ptr<NodeSource> Create(uint32_t attributeCount, uint32_t valueCount);
  // A copy with other room; attributes and fingerprints beyond the old counts are zeroed.
  std::unique_ptr<NodeSource> Resized(uint32_t attributeCount, uint32_t valueCount) const;

  bool IsWritten() const { return tagLength > 0; }
  uint32_t AttributeCount() const { return attributeCount; }
  AttributeSource* Attributes() { return reinterpret_cast<AttributeSource*>(this + 1); }
  const AttributeSource* Attributes() const { return reinterpret_cast<const AttributeSource*>(this + 1); }
  // One fingerprint per descriptor of the node, in its order (RememberReadValues).
  uint32_t ValueCount() const { return valueCount; }
  uint64_t* ReadValues() { return reinterpret_cast<uint64_t*>(Attributes() + attributeCount); }
  const uint64_t* ReadValues() const { return reinterpret_cast<const uint64_t*>(Attributes() + attributeCount); }

  // The last attribute whose name equals name without regard to ASCII case;
  // null when none (a name longer than any kept is never found).
  const AttributeSource* FindAttribute(std::string_view name) const;
  // Whether some attribute's name was too long to keep.
  bool HasLongNames() const;

  static void operator delete(void* block) noexcept { ::operator delete(block); }

private:
  NodeSource() = default;
  uint32_t attributeCount = 0;
  uint32_t valueCount = 0;
};

static_assert(sizeof(NodeSource) == 24 && sizeof(AttributeSource) == 32, "the record's layout");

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
