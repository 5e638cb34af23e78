/*
 * Keeps a per-thread chain of tables that tell which node a name means, how many grouping levels
 * it spans and whether it is still open. Constructing a table makes it current and destroying it
 * restores the one before, so tables must go in reverse order of creation. An OpenGroup holds on
 * to the table current at its construction.
 */
#include "X3D/X3DParserDefs.h"

#include <algorithm>
#include <set>

#include "X3D/NodeChildren.h"
#include "X3D/NodeUse.h"

namespace X3D {

namespace {

// Each thread reads one document at a time; the table lives on its reader's stack.
thread_local DefinedNodes* currentTable = nullptr;

}  // namespace

DefinedNodes::DefinedNodes() : previous(currentTable) { currentTable = this; }
DefinedNodes::~DefinedNodes() { currentTable = previous; }

DefinedNodes* DefinedNodes::Current() { return currentTable; }

void DefinedNodes::Define(const std::wstring& name, X3DNode& node) { named[name] = &node; }

X3DNode* DefinedNodes::Find(const std::wstring& name) const {
  auto found = named.find(name);
  return found != named.end() ? found->second : nullptr;
}

void DefinedNodes::Forget(X3DNode& node) {
  // The subtree is gathered first, so one pass over the names drops each entry pointing into it.
  std::set<const X3DNode*> going;
  std::vector<X3DNode*> pending{&node};
  while (!pending.empty()) {
    X3DNode* next = pending.back();
    pending.pop_back();
    going.insert(next);
    heights.erase(next);  // a later node may get its address
    SceneGraph::ForEachChild(*next, [&pending](X3DNode& child) { pending.push_back(&child); });
  }
  for (auto entry = named.begin(); entry != named.end();) {
    entry = going.count(entry->second) != 0 ? named.erase(entry) : std::next(entry);
  }
}

size_t DefinedNodes::HeightOf(X3DNode& node) {
  X3DNode& measured = SceneGraph::Used(node);
  auto* group = dynamic_cast<X3DGroupingNode*>(&measured);
  if (group == nullptr) return 0;
  auto known = heights.find(group);
  if (known != heights.end()) return known->second;
  // The reader's limit bounds this recursion as it bounds the page's nesting.
  size_t below = 0;
  for (X3DBoundedObject* child : group->GetChildren()) {
    if (child != nullptr) below = std::max(below, HeightOf(*child));
  }
  // A group holding just an empty group measures 1 + 1 = 2; a child that is no grouping node adds
  // 0.
  heights[group] = below + 1;
  return below + 1;
}

bool DefinedNodes::IsOpen(const X3DNode& node) const {
  return std::find(open.begin(), open.end(), &node) != open.end();
}

OpenGroup::OpenGroup(X3DGroupingNode& group) : table(DefinedNodes::Current()) {
  if (table != nullptr) table->Open(group);
}

OpenGroup::~OpenGroup() {
  // Close pops whichever group is last, so guards must end in reverse order.
  if (table != nullptr) table->Close();
}

}  // namespace X3D
