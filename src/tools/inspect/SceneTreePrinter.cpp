/*
 * Writes a scene as indented text by recursion from the root. PrintNode prints a node's type,
 * hands its stored values to PrintProperties and then calls itself for the children, one level
 * deeper. Values pass through FormatValue, which leaves all floats to FormatNumber so that numbers
 * look alike throughout the output.
 */
#include "SceneTreePrinter.h"

#include <cstdio>
#include <set>
#include <string>

#include "InspectText.h"
#include "X3D/NodeChildren.h"
#include "X3D/NodeUse.h"
#include "X3D/X3DNodeSimple.h"

namespace Inspect {

namespace {

std::string Indent(int depth) { return std::string(static_cast<size_t>(depth) * 2, ' '); }

std::string FormatTriple(float a, float b, float c) {
  return "(" + FormatNumber(a) + ", " + FormatNumber(b) + ", " + FormatNumber(c) + ")";
}

// The kind stored with the value, not the descriptor's, decides which member of w1 is read; a new
// case must read the member its kind was stored in.
std::string FormatValue(const ::PropertyValue& value) {
  switch (value.kind) {
    case PropertyKind::Vector:
    case PropertyKind::Color: return FormatTriple(value.w1.f, value.w2.f, value.w3.f);
    case PropertyKind::Bool: return value.BoolValue() ? "true" : "false";
    case PropertyKind::Float: return FormatNumber(value.w1.f);
    case PropertyKind::Int: return std::to_string(value.w1.i);
    case PropertyKind::Rotation:
      return "(" + FormatNumber(value.w1.f) + ", " + FormatNumber(value.w2.f) + ", " + FormatNumber(value.w3.f) + ", " +
             FormatNumber(value.w4.f) + ")";
    case PropertyKind::ReservedText:
    case PropertyKind::Text:
      return value.w1.text == nullptr ? std::string("(null)") : "\"" + EncodeUtf8(value.w1.text) + "\"";
  }
  // Reached only by a kind with no case above; its number is printed so that the property still
  // shows up.
  return "(kind " + std::to_string(static_cast<int>(value.kind)) + ")";
}

// Two passes: first the descriptors in their order, then the stored values no descriptor named.
// printed links them, so each property appears once.
void PrintProperties(std::ostream& out, X3DNode& node, int depth) {
  const PropertyMap& properties = node.GetData()->properties;
  std::set<std::wstring> printed;
  for (const PropertyDescriptor& descriptor : node.GetDescriptors()) {
    auto entry = properties.find(descriptor.name);
    // Skips a descriptor whose value is not stored on this node, and the second of two descriptors
    // with the same name.
    if (entry == properties.end() || !printed.insert(entry->first).second) continue;
    out << Indent(depth) << EncodeUtf8(entry->first.c_str()) << " = " << FormatValue(entry->second) << '\n';
  }
  for (const auto& [name, value] : properties) {
    if (printed.count(name) != 0) continue;
    out << Indent(depth) << EncodeUtf8(name.c_str()) << " = " << FormatValue(value) << '\n';
  }
}

void PrintNode(std::ostream& out, X3DNode& node, int depth) {
  // A use is named as the tree names it; its node's values are printed where the node stands.
  if (const auto* use = dynamic_cast<const NodeUse*>(&node)) {
    out << Indent(depth) << EncodeUtf8(SceneGraph::UseLabel(*use).c_str()) << '\n';
    return;
  }
  out << Indent(depth) << node.GetTypeName() << '\n';
  PrintProperties(out, node, depth + 1);
  // Children stand at the same indentation as the node's properties: for a node at depth 1, with
  // two spaces, both get four.
  SceneGraph::ForEachChild(node, [&out, depth](X3DNode& child) { PrintNode(out, child, depth + 1); });
}

}  // namespace

// Six significant digits hide the noise of widening to double: 0.8f prints as 0.8, 1.0f as 1 and
// 1234567.0f as 1.23457e+06. The longest such text is far shorter than the buffer.
std::string FormatNumber(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
  return text;
}

void PrintSceneTree(std::ostream& out, X3DNode& root) { PrintNode(out, root, 0); }

}  // namespace Inspect
