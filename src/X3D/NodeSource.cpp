#include "X3D/NodeSource.h"

#include <cstring>
#include <cwchar>
#include <memory>

#include "X3D/NodeChildren.h"

namespace {

// FNV-1a over bytes, then mixed so that nearby values spread.
uint64_t Mix(uint64_t hash, const void* bytes, size_t size) {
  const unsigned char* at = static_cast<const unsigned char*>(bytes);
  for (size_t i = 0; i < size; ++i) hash = (hash ^ at[i]) * 0x100000001B3ull;
  return hash;
}

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

const AttributeSource* NodeSource::FindAttribute(const char* name) const {
  // The last one: where a name is written twice, the later value is the one read.
  const size_t length = std::strlen(name);
  for (auto attribute = attributes.rbegin(); attribute != attributes.rend(); ++attribute) {
    if (attribute->name.size() != length) continue;
    size_t i = 0;
    while (i < length && LowerAscii(attribute->name[i]) == LowerAscii(name[i])) ++i;
    if (i == length) return &*attribute;
  }
  return nullptr;
}

namespace SceneSource {

uint64_t FingerprintOf(const X3DNode& node, const wchar_t* name) {
  uint64_t hash = 0xCBF29CE484222325ull;
  const PropertyValue* value = node.FindProperty(name);
  if (value == nullptr) return Mix(hash, "absent", 6);
  const int32_t kind = static_cast<int32_t>(value->kind);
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
    // A node the page did not write (the World, its lights) gets a record
    // without a tag, so that an edit to it can still be told apart.
    if (node->GetSource() == nullptr) node->SetSource(std::make_unique<NodeSource>());
    if (NodeSource* source = node->GetSource()) {
      source->readValues.clear();
      for (const PropertyDescriptor& descriptor : node->GetDescriptors()) {
        source->readValues.push_back(FingerprintOf(*node, descriptor.name));
      }
    }
    SceneGraph::ForEachChild(*node, [&pending](X3DNode& child) { pending.push_back(&child); });
  }
}

}  // namespace SceneSource
