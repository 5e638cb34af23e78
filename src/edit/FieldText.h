// A scene field as a page writes it: the attribute's name and the value's text
// in X3D's syntax, and the other way, a value as the property grid accepts it.
#pragma once

#include <string>

#include "X3D/PropertyValue.h"

class X3DNode;

namespace Edit {

// The attribute a field is written as: the property name with its first
// letter lower-cased (DiffuseColor → diffuseColor, BBoxCenter → bboxCenter).
// Empty for a field the page's format has no attribute for: the World's and
// its lights' settings, HideChildren, Zoom, read-only rows.
std::string AttributeNameOf(const X3DNode& node, const PropertyDescriptor& descriptor);

// "1 0.5 0", "0.25", "true"/"false", a text as it is; each number the
// shortest decimal that reads back to the same float.
std::wstring ValueText(const PropertyValue& value);

// The shortest decimal form of value that reads back to the same float.
std::string FloatText(float value);

// Reads text as the grid would take it for descriptor: three numbers for a
// colour (each 0 … 1) or a vector, one number for a float, each within the
// descriptor's bounds; true or false; any text. False with the problem in
// one phrase ("needs three numbers", "1.5 is above 1", …) otherwise.
bool ParseFieldValue(const PropertyDescriptor& descriptor, const std::wstring& text, PropertyValue& value,
                     std::string& problem);

}  // namespace Edit
