/*
 * Writes a node graph as one line of text by recursion. DescribeGraph tries the node's dynamic
 * type branch by branch, writes the values of that type, and descends through Children for lists
 * and through Link for single nodes that may be absent. The group kinds with values of their own
 * are tested before the general X3DGroupingNode, which would otherwise hide those values. A use is
 * written by name and not followed.
 */
#include "GraphDescription.h"

#include <cstdio>

#include "X3D/GroupNodes.h"
#include "X3D/NodeUse.h"
#include "X3D/X3DNodeSimple.h"

namespace {

// "%g" drops trailing zeros and keeps six significant digits, so 1.0f gives "1" and 0.1f gives
// "0.1" in spite of the widening to double.
std::string Number(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
  return text;
}

std::string Triple(float a, float b, float c) { return Number(a) + " " + Number(b) + " " + Number(c); }

// A null pointer gives an empty string, and a character beyond ASCII becomes '?', so two such
// names can look alike.
std::string Narrow(const wchar_t* text) {
  std::string bytes;
  for (const wchar_t* p = text; p != nullptr && *p != L'\0'; ++p) {
    bytes += *p < 0x80 ? static_cast<char>(*p) : '?';
  }
  return bytes;
}

std::string Link(X3DNode* node) { return node != nullptr ? DescribeGraph(*node) : "-"; }

std::string Children(const std::vector<X3DBoundedObject*>& children) {
  std::string text = "[";
  for (size_t i = 0; i < children.size(); ++i) {
    if (i > 0) text += ", ";
    // Each entry is dereferenced, so the list must not hold null; only Link accepts a missing
    // node.
    text += DescribeGraph(*children[i]);
  }
  return text + "]";
}

// An absent property reads as false and so prints as 0.
bool Repeat(ImageTexture& texture, const wchar_t* name) {
  const PropertyValue* value = texture.FindProperty(name);
  return value != nullptr && value->BoolValue();
}

// The text member is read only after IsText confirms the kind. "?" keeps a missing or non-text
// property apart from an empty text.
std::string Text(X3DNode& node, const wchar_t* name) {
  const PropertyValue* value = node.FindProperty(name);
  return value != nullptr && value->IsText() ? Narrow(value->w1.text) : "?";
}

}  // namespace

std::string DescribeGraph(X3DNode& node) {
  const std::string type = node.GetTypeName();
  if (auto* transform = dynamic_cast<Transform*>(&node)) {
    const SFVec3f s = transform->GetScale();
    const SFVec3f t = transform->GetTranslation();
    return type + "(S " + Triple(s.x, s.y, s.z) + ", T " + Triple(t.x, t.y, t.z) + ")" +
           Children(transform->GetChildren());
  }
  if (auto* use = dynamic_cast<NodeUse*>(&node)) {
    const std::wstring& name = use->GetTarget().GetDefName();
    return "USE(" + std::string(use->GetTarget().GetTypeName()) + " " + Narrow(name.c_str()) + ")";
  }
  if (auto* choice = dynamic_cast<Switch*>(&node)) {
    return type + "(W " + Number(choice->FindProperty(L"WhichChoice")->w1.f) + ")" + Children(choice->GetChildren());
  }
  if (auto* billboard = dynamic_cast<Billboard*>(&node)) {
    const SFVec3f a = billboard->GetAxisOfRotation();
    return type + "(A " + Triple(a.x, a.y, a.z) + ")" + Children(billboard->GetChildren());
  }
  if (auto* anchor = dynamic_cast<Anchor*>(&node)) {
    return type + "('" + Text(*anchor, L"Url") + "', '" + Text(*anchor, L"Description") + "', '" +
           Text(*anchor, L"Parameter") + "')" + Children(anchor->GetChildren());
  }
  if (auto* collision = dynamic_cast<Collision*>(&node)) {
    return type + "(" + (collision->GetEnabled() ? "on" : "off") + ")" + Children(collision->GetChildren());
  }
  // Catches the remaining groups; a branch for a new group kind with values belongs above this
  // line.
  if (auto* group = dynamic_cast<X3DGroupingNode*>(&node)) return type + Children(group->GetChildren());
  if (auto* shape = dynamic_cast<X3DShapeNode*>(&node)) {
    return type + "{" + Link(shape->GetAppearance()) + ", " + Link(shape->GetGeometry()) + "}";
  }
  if (auto* appearance = dynamic_cast<Appearance*>(&node)) {
    return type + "{" + Link(appearance->GetMaterial()) + ", " + Link(appearance->GetTexture()) + "}";
  }
  if (auto* material = dynamic_cast<Material*>(&node)) {
    const SFColor d = material->GetDiffuseColor();
    const SFColor s = material->GetSpecularColor();
    return type + "(D " + Triple(d.r, d.g, d.b) + ", S " + Triple(s.r, s.g, s.b) + ")";
  }
  if (auto* texture = dynamic_cast<ImageTexture*>(&node)) {
    return type + "('" + Narrow(texture->GetUrl()) + "', repeat " + (Repeat(*texture, L"RepeatS") ? "1" : "0") +
           " " + (Repeat(*texture, L"RepeatT") ? "1" : "0") + ")";
  }
  return type;  // the primitives: their values are fixed by their constructors
}
