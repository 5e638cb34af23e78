/*
 * Builds, resizes and searches the record of where each element was written, and computes the
 * fingerprints that later tell whether a field has changed. A record is one block, so its counts
 * are fixed at creation and other room means a new block filled from the old one.
 * RememberReadValues walks down from a root, gives each node a record with one slot per descriptor
 * and fills the slots through FingerprintOf. A slot can be compared with a new fingerprint only
 * after that walk, and only while the descriptors keep their order.
 */
#include "X3D/NodeSource.h"

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <new>

#include "X3D/NodeChildren.h"

namespace {

// FNV-1a over bytes.
uint64_t Mix(uint64_t hash, const void* bytes, size_t size) {
  const unsigned char* at = static_cast<const unsigned char*>(bytes);
  for (size_t i = 0; i < size; ++i) hash = (hash ^ at[i]) * 0x100000001B3ull;
  return hash;
}

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The sizes are compared first, which keeps std::equal inside b. Only A to Z are folded; the bytes
// of other UTF-8 characters must match exactly.
bool SameNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return LowerAscii(x) == LowerAscii(y);
         });
}

}  // namespace

void AttributeSource::SetName(std::string_view written) {
  // A name of 18 bytes is kept whole; one of 19 is only marked, and Name() then answers an empty
  // view. The mark, 255, can't be mistaken for a length, since those end at 18.
  if (written.size() > kNameCapacity) {
    nameLength = kLongName;
    return;
  }
  nameLength = static_cast<uint8_t>(written.size());
  std::memcpy(name, written.data(), written.size());
}

std::unique_ptr<NodeSource> NodeSource::Create(uint32_t attributeCount, uint32_t valueCount) {
  // With 2 attributes and 3 values this is 24 + 64 + 24 = 112 bytes.
  const size_t bytes = sizeof(NodeSource) + attributeCount * sizeof(AttributeSource) + valueCount * sizeof(uint64_t);
  void* block = ::operator new(bytes);
  std::memset(block, 0, bytes);
  // The head, the attributes and the fingerprints are trivial types: zeroed bytes are their values.
  NodeSource* source = new (block) NodeSource();
  source->attributeCount = attributeCount;
  source->valueCount = valueCount;
  // Construction sets each quote to '"', which zeroed bytes would not; the fingerprints stay zero.
  for (uint32_t i = 0; i < attributeCount; ++i) new (source->Attributes() + i) AttributeSource();
  return std::unique_ptr<NodeSource>(source);
}

std::unique_ptr<NodeSource> NodeSource::Resized(uint32_t attributes, uint32_t values) const {
  std::unique_ptr<NodeSource> copy = Create(attributes, values);
  copy->tagBegin = tagBegin;
  copy->tagLength = tagLength;
  copy->attributesEnd = attributesEnd;
  // The two arrays are copied separately because the fingerprints start after the last attribute,
  // so their place shifts with the attribute count. Smaller counts drop the tail.
  std::copy_n(Attributes(), std::min(attributes, attributeCount), copy->Attributes());
  std::copy_n(ReadValues(), std::min(values, valueCount), copy->ReadValues());
  return copy;
}

const AttributeSource* NodeSource::FindAttribute(std::string_view name) const {
  // The last one: where a name is written twice, the later value is the one read.
  for (uint32_t i = attributeCount; i > 0; --i) {
    const AttributeSource& attribute = Attributes()[i - 1];
    // The long-name test comes first: a long name reads as empty and would otherwise match an
    // empty search name.
    if (!attribute.HasLongName() && SameNoCase(attribute.Name(), name)) return &attribute;
  }
  return nullptr;
}

bool NodeSource::HasLongNames() const {
  return std::any_of(Attributes(), Attributes() + attributeCount,
                     [](const AttributeSource& attribute) { return attribute.HasLongName(); });
}

namespace SceneSource {

uint64_t FingerprintOf(const X3DNode& node, const wchar_t* name) {
  uint64_t hash = 0xCBF29CE484222325ull;
  const PropertyValue* value = node.FindProperty(name);
  if (value == nullptr) return Mix(hash, "absent", 6);
  const int32_t kind = static_cast<int32_t>(value->kind);
  // The kind goes in first, so equal bits stored under different kinds get different input.
  hash = Mix(hash, &kind, sizeof kind);
  if (value->IsText()) {
    const wchar_t* text = value->w1.text;
    if (text == nullptr) return Mix(hash, "null", 4);
    return Mix(hash, text, std::wcslen(text) * sizeof(wchar_t) + sizeof(wchar_t));
  }
  const uint32_t words[3] = {value->w1.u, value->w2.u, value->w3.u};
  return Mix(hash, words, sizeof words);
}

void RememberReadValues(X3DNode& root) {
  std::vector<X3DNode*> pending{&root};
  while (!pending.empty()) {
    X3DNode* node = pending.back();
    pending.pop_back();
    const std::vector<PropertyDescriptor>& descriptors = node->GetDescriptors();
    const uint32_t count = static_cast<uint32_t>(descriptors.size());
    // A node the page did not write (the World, its lights) gets a record
    // without a tag, so that an edit to it can still be told apart.
    NodeSource* source = node->GetSource();
    if (source == nullptr) {
      node->SetSource(NodeSource::Create(0, count));
    } else if (source->ValueCount() != count) {
      node->SetSource(source->Resized(source->AttributeCount(), count));
    }
    // Fetched again, because SetSource may just have replaced the record.
    source = node->GetSource();
    for (uint32_t i = 0; i < count; ++i) source->ReadValues()[i] = FingerprintOf(*node, descriptors[i].name);
    SceneGraph::ForEachChild(*node, [&pending](X3DNode& child) { pending.push_back(&child); });
  }
}

}  // namespace SceneSource
