// Nodes named by their path in the scene tree, as vistrel-inspect prints it:
// type names joined by '/', "[n]" (from 1) for the n-th child of that type
// where there are several ("Scene/Transform[2]/Shape/Appearance/Material"),
// or "#name" for the first node whose DEF name is name, in tree order.
#pragma once

#include <string>

class X3DNode;

namespace EditTool {

// The node path names below (and including) root; null with the problem in
// one phrase when there is none.
X3DNode* FindNode(X3DNode& root, const std::string& path, std::string& problem);

}  // namespace EditTool
