// The scene graph as an indented tree: one line per node with its type name,
// then one line per property ("Name = value"), two spaces deeper per level. A
// use is one line, "Box · slab (use)", with nothing below it.
#pragma once

#include <ostream>
#include <string>

class X3DNode;

namespace Inspect {

// Properties the property grid shows come first, in its order; values stored
// without a descriptor follow by name.
void PrintSceneTree(std::ostream& out, X3DNode& root);

// A number as the tree shows it: the shortest of up to six significant digits.
std::string FormatNumber(float value);

}  // namespace Inspect
