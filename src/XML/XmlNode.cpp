// Nodes, attributes and the two owning lists. Trees are torn down with an
// explicit work list rather than recursion, so a document nested a million
// levels deep is destroyed without exhausting the stack.
//
// A page makes millions of nodes and attributes of a few dozen bytes each,
// and blocks of a few entries for their lists. All of them come from the task
// heap that also holds the texts: its size classes fit them exactly, without
// a header per block or a lock, its slabs stay for the next page, and the
// tracker records each object beside its block rather than in its table.
// Under AddressSanitizer the heap poisons all but the live blocks, so ASan
// still sees every object. Names are shared (XmlName.h).
#include <cstring>
#include <new>
#include <vector>

#include "Wexo_Wrapper/Tracking.h"
#include "XML/XmlDocument.h"
#include "wexo/core.h"

namespace Xml {

namespace {

const wchar_t* TextOf(const String& text) { return text.GetBuffer() != nullptr ? text.GetBuffer() : L""; }

void* AllocateFromTaskHeap(size_t bytes) {
  void* block = CoTaskMemAlloc(bytes);
  if (block == nullptr) throw std::bad_alloc();
  return block;
}

}  // namespace

XmlAttribute::XmlAttribute(const char* name, const char* value) : _name(name) { _value = value; }

XmlAttribute::XmlAttribute(const std::string& name, const std::string& value) : _name(name) {
  _value.AssignUtf8(value.data(), value.size());
}

void* XmlAttribute::operator new(std::size_t size) { return AllocateFromTaskHeap(size); }

void XmlAttribute::operator delete(void* p) noexcept { CoTaskMemFree(p); }

template <>
void XmlOwningList<XmlAttribute>::DestroyDetached(XmlAttribute* const* entries, uint32_t count) {
  for (uint32_t i = 0; i < count; ++i) VISTREL_DELETE(entries[i]);
}

// Deletes every node of the given subtrees, each before its own children and
// the first child first. A node's children are taken from it before it is
// deleted, so no destructor reaches further than its own attributes.
template <>
void XmlOwningList<XmlNode>::DestroyDetached(XmlNode* const* entries, uint32_t count) {
  if (count == 0) return;
  std::vector<XmlNode*> pending;
  pending.reserve(count);
  for (uint32_t i = count; i > 0; --i) pending.push_back(entries[i - 1]);
  while (!pending.empty()) {
    XmlNode* node = pending.back();
    pending.pop_back();
    if (node == nullptr) continue;
    node->GetChildren().MoveOutReversed(pending);
    VISTREL_DELETE(node);
  }
}

namespace {

// Whether a and b are equal without regard to case, as String::CompareNoCase
// answers 0: ASCII letters are folded here, and the first character outside
// ASCII hands the rest to the full comparison. The reader looks every
// attribute it knows up by name, so most pairs differ at once.
bool EqualNoCase(const wchar_t* a, const wchar_t* b) {
  for (;; ++a, ++b) {
    const wchar_t x = *a, y = *b;
    if (x >= 0x80 || y >= 0x80 || x < 0 || y < 0) return String::CompareNoCase(a, b) == 0;
    const wchar_t foldedX = x >= L'A' && x <= L'Z' ? x + (L'a' - L'A') : x;
    const wchar_t foldedY = y >= L'A' && y <= L'Z' ? y + (L'a' - L'A') : y;
    if (foldedX != foldedY) return false;
    if (x == L'\0') return true;
  }
}

}  // namespace

template <typename T>
T* XmlOwningList<T>::FindByName(const wchar_t* name) const {
  const wchar_t* wanted = name != nullptr ? name : L"";
  T* const* entries = Entries();
  for (uint32_t i = 0; i < _count; ++i) {
    T* entry = entries[i];
    if (entry != nullptr && EqualNoCase(wanted, TextOf(entry->GetName()))) return entry;
  }
  return nullptr;
}

template <typename T>
void XmlOwningList<T>::Clear() {
  if (_count == 0 && IsInline()) return;  // most nodes have no children
  // Detached first, so that the list is already empty while its entries go.
  const uint32_t count = _count;
  T* inlineEntry = IsInline() ? _inlineEntry : nullptr;
  T** const block = IsInline() ? nullptr : _block;
  _inlineEntry = nullptr;
  _count = 0;
  _capacity = kInlineCapacity;
  DestroyDetached(block != nullptr ? block : &inlineEntry, count);
  CoTaskMemFree(block);
}

template <typename T>
std::vector<T*> XmlOwningList<T>::Release() {
  std::vector<T*> entries(Entries(), Entries() + _count);
  Forget();
  return entries;
}

template <typename T>
void XmlOwningList<T>::Grow() {
  if (_capacity == UINT32_MAX) throw std::bad_alloc();
  const uint64_t doubled = uint64_t{_capacity} * 2;
  Reallocate(_capacity < kFirstBlockCapacity ? kFirstBlockCapacity
                                             : static_cast<uint32_t>(doubled < UINT32_MAX ? doubled : UINT32_MAX));
}

template <typename T>
void XmlOwningList<T>::Reallocate(uint32_t capacity) {
  T** block = static_cast<T**>(AllocateFromTaskHeap(sizeof(T*) * capacity));
  if (_count > 0) std::memcpy(block, Entries(), sizeof(T*) * _count);
  if (!IsInline()) CoTaskMemFree(_block);
  _block = block;
  _capacity = capacity;
}

template <typename T>
void XmlOwningList<T>::Forget() {
  if (!IsInline()) CoTaskMemFree(_block);
  _inlineEntry = nullptr;
  _count = 0;
  _capacity = kInlineCapacity;
}

template <typename T>
void XmlOwningList<T>::MoveOutReversed(std::vector<T*>& pending) {
  T* const* entries = Entries();
  for (uint32_t i = _count; i > 0; --i) pending.push_back(entries[i - 1]);
  Forget();
}

template class XmlOwningList<XmlAttribute>;
template class XmlOwningList<XmlNode>;

XmlNode::XmlNode(const char* name, XmlNode* parent) : _name(name), _pParent(parent) {}

XmlNode::XmlNode(const std::string& name, XmlNode* parent) : _name(name), _pParent(parent) {}

XmlNode::~XmlNode() {
  _attributes.Clear();
  _children.Clear();
}

XmlNode* XmlNode::AddChild(XmlNode* node) {
  _children.Add(node);
  return node;
}

void* XmlNode::operator new(std::size_t size) { return AllocateFromTaskHeap(size); }

void* XmlNode::operator new(std::size_t size, std::align_val_t alignment) { return ::operator new(size, alignment); }

void XmlNode::operator delete(void* p) noexcept { CoTaskMemFree(p); }

void XmlNode::operator delete(void* p, std::align_val_t alignment) noexcept { ::operator delete(p, alignment); }

XmlDocument::~XmlDocument() = default;

}  // namespace Xml
