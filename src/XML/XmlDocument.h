// The element tree handed from the XML parser to the X3D reader: elements and
// their attributes only; text, comments and declarations leave nothing here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <istream>
#include <new>
#include <string>
#include <vector>

#include "Wexo_Wrapper/String.h"
#include "XML/XmlError.h"
#include "XML/XmlName.h"
#include "XML/XmlSourceRange.h"

namespace Xml {

class XmlNode;
class LoadControl;
enum class LoadResult;

// A name and a value as code points.
class XmlAttribute {
public:
  // Each byte becomes one character (ASCII texts of the tests and tools).
  XmlAttribute(const char* name, const char* value);
  // The parser's UTF-8 strings, decoded once here.
  XmlAttribute(const std::string& name, const std::string& value);
  // Texts already decoded to code points (the HTML route).
  XmlAttribute(const String& name, const String& value) : _name(name), _value(value) {}

  // From the task heap, like the texts (see XmlNode.cpp).
  static void* operator new(std::size_t size);
  static void operator delete(void* p) noexcept;

  const String& GetName() const { return _name.Get(); }
  const String& GetValue() const { return _value; }
  // Where the value was written in the file; unknown when made by hand.
  const XmlSourceRange& GetSource() const { return _source; }
  void SetSource(const XmlSourceRange& source) { _source = source; }

private:
  XmlName _name;  // shared with every other use of the name (XmlName.h)
  String _value;
  XmlSourceRange _source;
};

// An ordered list that owns what it points to. Most elements have a few
// children and attributes at most, so one entry is kept in the list itself,
// the first block holds four, and each further one twice as many.
template <typename T>
class XmlOwningList {
public:
  XmlOwningList() = default;
  XmlOwningList(const XmlOwningList&) = delete;
  XmlOwningList& operator=(const XmlOwningList&) = delete;
  ~XmlOwningList() { Clear(); }

  uint32_t GetCount() const { return _count; }
  // Null when index is past the end.
  T* GetAt(uint32_t index) const { return index < _count ? Entries()[index] : nullptr; }
  // The first entry whose name equals name without regard to case; null when none.
  T* FindByName(const wchar_t* name) const;
  // Appends and takes ownership.
  void Add(T* entry) {
    if (_count == _capacity) Grow();
    Entries()[_count++] = entry;
  }
  // Room for count entries in all, so that adding them allocates once.
  void Reserve(uint32_t count) {
    if (count > _capacity) Reallocate(count);
  }
  // Destroys every entry and empties the list.
  void Clear();

  // Hands the entries over without destroying them.
  std::vector<T*> Release();

private:
  static constexpr uint32_t kInlineCapacity = 1;
  static constexpr uint32_t kFirstBlockCapacity = 4;

  bool IsInline() const { return _capacity == kInlineCapacity; }
  T* const* Entries() const { return IsInline() ? &_inlineEntry : _block; }
  T** Entries() { return IsInline() ? &_inlineEntry : _block; }
  void Grow();
  void Reallocate(uint32_t capacity);
  // Empties the list without destroying the entries.
  void Forget();
  // Appends the entries last first and forgets them: the work list that
  // tears deep trees down without recursion.
  void MoveOutReversed(std::vector<T*>& pending);
  static void DestroyDetached(T* const* entries, uint32_t count);

  union {
    T* _inlineEntry = nullptr;  // while _capacity is kInlineCapacity
    T** _block;                 // from the task heap, otherwise
  };
  uint32_t _count = 0;
  uint32_t _capacity = kInlineCapacity;
};

template <>
void XmlOwningList<XmlAttribute>::DestroyDetached(XmlAttribute* const* entries, uint32_t count);
template <>
void XmlOwningList<XmlNode>::DestroyDetached(XmlNode* const* entries, uint32_t count);
extern template class XmlOwningList<XmlAttribute>;
extern template class XmlOwningList<XmlNode>;

using XmlAttributeList = XmlOwningList<XmlAttribute>;
using XmlNodeList = XmlOwningList<XmlNode>;

// One element: its qualified name as written, its attributes and child
// elements in document order, and the element or document that holds it.
class XmlNode {
public:
  XmlNode() = default;
  XmlNode(const char* name, XmlNode* parent);
  XmlNode(const std::string& name, XmlNode* parent);
  XmlNode(const String& name, XmlNode* parent) : _name(name), _pParent(parent) {}
  XmlNode(const XmlNode&) = delete;
  XmlNode& operator=(const XmlNode&) = delete;
  // Destroys the attributes, then the whole subtree, then the name.
  virtual ~XmlNode();

  virtual XmlNode* GetParent() const { return _pParent; }

  const String& GetName() const { return _name.Get(); }
  XmlAttributeList& GetAttributes() { return _attributes; }
  const XmlAttributeList& GetAttributes() const { return _attributes; }
  XmlNodeList& GetChildren() { return _children; }
  const XmlNodeList& GetChildren() const { return _children; }

  // Appends node to the children (taking ownership) and returns it.
  XmlNode* AddChild(XmlNode* node);

  // Where the start tag was written in the file; unknown when made by hand.
  const XmlSourceRange& GetSource() const { return _source; }
  void SetSource(const XmlSourceRange& source) { _source = source; }

  // From the task heap, like the texts (see XmlNode.cpp); derived classes
  // aligned beyond its 16 bytes come from the global heap.
  static void* operator new(std::size_t size);
  static void* operator new(std::size_t size, std::align_val_t alignment);
  static void operator delete(void* p) noexcept;
  static void operator delete(void* p, std::align_val_t alignment) noexcept;

private:
  XmlName _name;  // shared with every other use of the name (XmlName.h)
  XmlAttributeList _attributes;
  XmlNodeList _children;
  XmlNode* _pParent = nullptr;
  XmlSourceRange _source;
};

// The root of a tree: an unnamed node without parent whose children are the
// top-level elements read by Load.
class XmlDocument : public XmlNode {
public:
  XmlDocument() = default;
  ~XmlDocument() override;

  // Reads the file at path and appends the elements found. Failures go to
  // the error console with their row and column; the tree built so far stays.
  // Answers the parser's error, XmlError::None when the whole file was read.
  XmlError Load(const char* path);
  // The same over bytes the caller provides (the stream is not owned).
  XmlError Load(std::istream& input);
  // The same, reporting progress to control and stopping when it is
  // cancelled (XmlLoadControl.h): a cancelled load writes nothing and leaves
  // what was read so far in the tree, for the caller to drop.
  LoadResult Load(const char* path, LoadControl& control);
};

}  // namespace Xml
