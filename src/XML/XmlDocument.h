// The element tree handed from the XML parser to the X3D reader: elements and
// their attributes only; text, comments and declarations leave nothing here.
#pragma once

#include <cstdint>
#include <istream>
#include <vector>

#include "Wexo_Wrapper/String.h"

namespace Xml {

class XmlNode;

// A name and a value, filled byte by byte from the parser's UTF-8 (each byte
// becomes one wide character), so only ASCII arrives unchanged.
class XmlAttribute {
public:
  XmlAttribute(const char* name, const char* value);

  const String& GetName() const { return _name; }
  const String& GetValue() const { return _value; }

private:
  String _name;
  String _value;
};

// An ordered list that owns what it points to.
template <typename T>
class XmlOwningList {
public:
  XmlOwningList() = default;
  XmlOwningList(const XmlOwningList&) = delete;
  XmlOwningList& operator=(const XmlOwningList&) = delete;
  ~XmlOwningList() { Clear(); }

  uint32_t GetCount() const { return static_cast<uint32_t>(_entries.size()); }
  // Null when index is past the end.
  T* GetAt(uint32_t index) const { return index < _entries.size() ? _entries[index] : nullptr; }
  // The first entry whose name equals name without regard to case; null when none.
  T* FindByName(const wchar_t* name) const;
  // Appends and takes ownership.
  void Add(T* entry) { _entries.push_back(entry); }
  // Room for count entries in all, so that adding them allocates once.
  void Reserve(uint32_t count) { _entries.reserve(count); }
  // Destroys every entry and empties the list.
  void Clear();

  // Hands the entries over without destroying them (used to tear deep trees
  // down without recursion).
  std::vector<T*> Release() { return std::move(_entries); }

private:
  std::vector<T*> _entries;
};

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
  XmlNode(const XmlNode&) = delete;
  XmlNode& operator=(const XmlNode&) = delete;
  // Destroys the attributes, then the whole subtree, then the name.
  virtual ~XmlNode();

  virtual XmlNode* GetParent() const { return _pParent; }

  const String& GetName() const { return _name; }
  XmlAttributeList& GetAttributes() { return _attributes; }
  const XmlAttributeList& GetAttributes() const { return _attributes; }
  XmlNodeList& GetChildren() { return _children; }
  const XmlNodeList& GetChildren() const { return _children; }

  // Appends node to the children (taking ownership) and returns it.
  XmlNode* AddChild(XmlNode* node);

private:
  String _name;
  XmlAttributeList _attributes;
  XmlNodeList _children;
  XmlNode* _pParent = nullptr;
};

// The root of a tree: an unnamed node without parent whose children are the
// top-level elements read by Load.
class XmlDocument : public XmlNode {
public:
  XmlDocument() = default;
  ~XmlDocument() override;

  // Reads the file at path and appends the elements found. Failures go to
  // the error console with their row and column; the tree built so far stays.
  void Load(const char* path);
  // The same over bytes the caller provides (the stream is not owned).
  void Load(std::istream& input);
};

}  // namespace Xml
