// Nodes, attributes and the two owning lists. Trees are torn down with an
// explicit work list rather than recursion, so a document nested a million
// levels deep is destroyed without exhausting the stack.
#include <utility>
#include <vector>

#include "Wexo_Wrapper/Tracking.h"
#include "XML/XmlDocument.h"

namespace Xml {

namespace {

const wchar_t* TextOf(const String& text) { return text.GetBuffer() != nullptr ? text.GetBuffer() : L""; }

// Deletes every node of the given subtrees. Each node's children are taken
// from it before it is deleted, so no destructor reaches further than its
// own attributes.
void DestroySubtrees(std::vector<XmlNode*> work) {
  // Reversed, so that the first child goes first.
  std::vector<XmlNode*> pending(work.rbegin(), work.rend());
  while (!pending.empty()) {
    XmlNode* node = pending.back();
    pending.pop_back();
    if (node == nullptr) continue;
    std::vector<XmlNode*> children = node->GetChildren().Release();
    pending.insert(pending.end(), children.rbegin(), children.rend());
    VISTREL_DELETE(node);
  }
}

void DestroyEntries(std::vector<XmlNode*> nodes) { DestroySubtrees(std::move(nodes)); }

void DestroyEntries(std::vector<XmlAttribute*> attributes) {
  for (XmlAttribute* attribute : attributes) VISTREL_DELETE(attribute);
}

}  // namespace

XmlAttribute::XmlAttribute(const char* name, const char* value) {
  _name = name;
  _value = value;
}

template <typename T>
T* XmlOwningList<T>::FindByName(const wchar_t* name) const {
  const wchar_t* wanted = name != nullptr ? name : L"";
  for (T* entry : _entries) {
    if (entry != nullptr && String::CompareNoCase(wanted, TextOf(entry->GetName())) == 0) return entry;
  }
  return nullptr;
}

template <typename T>
void XmlOwningList<T>::Clear() {
  std::vector<T*> entries = std::move(_entries);
  _entries.clear();
  DestroyEntries(std::move(entries));
}

template class XmlOwningList<XmlAttribute>;
template class XmlOwningList<XmlNode>;

XmlNode::XmlNode(const char* name, XmlNode* parent) : _pParent(parent) { _name = name; }

XmlNode::~XmlNode() {
  _attributes.Clear();
  _children.Clear();
}

XmlNode* XmlNode::AddChild(XmlNode* node) {
  _children.Add(node);
  return node;
}

XmlDocument::~XmlDocument() = default;

}  // namespace Xml
