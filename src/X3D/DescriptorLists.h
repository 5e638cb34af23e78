// The descriptor lists of scene nodes, shared. Every node of a class
// registers the same descriptors in the same order, so instead of a list per
// node each node points at one immutable list kept once per process: adding
// a descriptor moves the node on to the list that is its list plus that one.
#pragma once

#include <vector>

#include "X3D/PropertyValue.h"

namespace DescriptorLists {

using List = std::vector<PropertyDescriptor>;

// The empty list every node starts with.
const List* Empty();

// The shared list equal to *list followed by descriptor. Safe from any thread;
// the lists live as long as the process.
const List* Extended(const List* list, const PropertyDescriptor& descriptor);

}  // namespace DescriptorLists
