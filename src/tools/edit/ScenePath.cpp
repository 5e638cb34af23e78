/*
 * Resolves a textual path to a node by walking the scene one step at a time. Steps cuts the path
 * at slashes, SplitStep reads a type step with its optional index, and FindDefined searches a
 * subtree for a DEF name. FindNode carries the node reached so far from step to step and stops at
 * the first step that leads nowhere, with the reason in problem.
 */
#include "ScenePath.h"

#include <cstdlib>
#include <vector>

#include "X3D/NodeChildren.h"
#include "wexo/utf8.h"

namespace EditTool {

namespace {

// Never returns an empty list: "" gives one empty step, and "a//b" gives "a", "" and "b".
// SplitStep refuses the empty ones.
std::vector<std::string> Steps(const std::string& path) {
  std::vector<std::string> steps;
  size_t start = 0;
  for (;;) {
    const size_t slash = path.find('/', start);
    steps.push_back(path.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
    if (slash == std::string::npos) return steps;
    start = slash + 1;
  }
}

// The first node below and including from whose DEF name is name.
X3DNode* FindDefined(X3DNode& from, const std::string& name) {
  const std::wstring wanted = wexo::utf8::Decode(name);
  std::vector<X3DNode*> pending{&from};
  while (!pending.empty()) {
    X3DNode* node = pending.back();
    pending.pop_back();
    if (node->GetDefName() == wanted) return node;
    std::vector<X3DNode*> children;
    SceneGraph::ForEachChild(*node, [&children](X3DNode& child) { children.push_back(&child); });
    // Children go on the stack in reverse, so the first child is popped next and its whole subtree
    // is searched before its sibling. That gives tree order without recursion.
    pending.insert(pending.end(), children.rbegin(), children.rend());
  }
  return nullptr;
}

// "Transform[2]" → type "Transform", index 2; "Shape" → index 1. False for a malformed index.
bool SplitStep(const std::string& step, std::string& type, long& index) {
  index = 1;
  const size_t bracket = step.find('[');
  type = step.substr(0, bracket);
  if (bracket == std::string::npos) return !type.empty();
  // Refuses "Shape[", "Shape[]" and text after the bracket, so digits below has at least one
  // character.
  if (step.back() != ']' || bracket + 2 >= step.size()) return false;
  // For "Transform[2]" bracket is 9 and the size 12, so one character is taken from position 10.
  const std::string digits = step.substr(bracket + 1, step.size() - bracket - 2);
  // strtol would accept a sign or leading spaces, so everything but digits is refused first.
  if (digits.find_first_not_of("0123456789") != std::string::npos) return false;
  index = std::strtol(digits.c_str(), nullptr, 10);
  return !type.empty() && index >= 1;
}

}  // namespace

X3DNode* FindNode(X3DNode& root, const std::string& path, std::string& problem) {
  const std::vector<std::string> steps = Steps(path);
  X3DNode* node = nullptr;
  std::string reached;
  for (size_t i = 0; i < steps.size(); ++i) {
    const std::string& step = steps[i];
    const std::string shown = reached.empty() ? step : reached + "/" + step;
    if (!step.empty() && step[0] == '#') {
      // The search starts at the node reached so far, itself included, or at root for a first
      // step; "#name" can therefore also narrow a path in the middle.
      node = FindDefined(node != nullptr ? *node : root, step.substr(1));
      if (node == nullptr) problem = "no node is named '" + step.substr(1) + "'";
    } else {
      std::string type;
      long index = 1;
      if (!SplitStep(step, type, index)) {
        problem = "'" + step + "' is not a step of a path (Type, Type[n] or #name)";
        return nullptr;
      }
      X3DNode* found = nullptr;
      if (node == nullptr) {
        // A first step by type has to name root itself: below a Scene, "Shape" finds nothing while
        // "Scene/Shape" can.
        if (type == root.GetTypeName() && index == 1) found = &root;
      } else {
        long seen = 0;
        SceneGraph::ForEachChild(*node, [&](X3DNode& child) {
          // seen counts only children of the wanted type, and type names are compared with regard
          // to case. Once it has passed index, no later child can replace found.
          if (type == child.GetTypeName() && ++seen == index) found = &child;
          return found != nullptr;
        });
      }
      node = found;
      if (node == nullptr) problem = "the scene has no node '" + shown + "'";
    }
    if (node == nullptr) return nullptr;
    reached = shown;
  }
  return node;
}

}  // namespace EditTool
