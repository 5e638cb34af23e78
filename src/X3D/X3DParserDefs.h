// The reader's memory of one document: the nodes its DEF attributes named so
// far, in document order, and the grouping nodes whose children are being
// read (the open ones). A USE looks its name up here; a USE of an open node
// would put a node inside itself, and a USE of a node too high where it stands
// would nest deeper than the reader allows. Not part of the reader's interface.
#pragma once

#include <map>
#include <string>
#include <vector>

class X3DNode;
class X3DGroupingNode;

namespace X3D {

class DefinedNodes {
public:
  // Becomes the table of the reading on this thread until it goes; the one
  // before comes back then.
  DefinedNodes();
  ~DefinedNodes();
  DefinedNodes(const DefinedNodes&) = delete;
  DefinedNodes& operator=(const DefinedNodes&) = delete;

  // The table of the reading under way on this thread, or null.
  static DefinedNodes* Current();

  // A later DEF of the same name wins, as a later USE then means that node.
  void Define(const std::wstring& name, X3DNode& node);
  X3DNode* Find(const std::wstring& name) const;
  // node is being deleted (replaced by a later element): its subtree's names go.
  void Forget(X3DNode& node);

  // Grouping levels at and below node, a use counting as its node's: what a
  // use adds to the nesting where it stands. node's subtree is read whole.
  size_t HeightOf(X3DNode& node);

  void Open(X3DGroupingNode& group) { open.push_back(&group); }
  void Close() { open.pop_back(); }
  bool IsOpen(const X3DNode& node) const;
  size_t OpenCount() const { return open.size(); }

private:
  std::map<std::wstring, X3DNode*> named;
  std::map<const X3DNode*, size_t> heights;  // of grouping nodes already measured
  std::vector<X3DGroupingNode*> open;
  DefinedNodes* previous;
};

// Opens group in the current table (when there is one) while it lives.
class OpenGroup {
public:
  explicit OpenGroup(X3DGroupingNode& group);
  ~OpenGroup();
  OpenGroup(const OpenGroup&) = delete;
  OpenGroup& operator=(const OpenGroup&) = delete;

private:
  DefinedNodes* table;
};

}  // namespace X3D
