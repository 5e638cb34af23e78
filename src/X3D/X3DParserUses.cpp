// Elements with USE: the named node drawn again in the element's place, as a
// use (X3D/NodeUse.h) in the slot its kind fits.
#include <string>

#include "Wexo_Wrapper/Tracking.h"
#include "Wexo_Wrapper/WexoAPI.h"
#include "X3D/NodeUse.h"
#include "X3D/X3DParser.h"
#include "X3D/X3DParserDefs.h"
#include "X3D/X3DParserSupport.h"
#include "XML/XmlDocument.h"

namespace X3D {

namespace {

void ReportUse(const std::wstring& message) {
  Console::WriteError((L"X3D::Parser::ReadUse(): " + message + L"\n").c_str());
}

std::wstring Quoted(const String& name) {
  const wchar_t* text = name.GetBuffer();
  return L"'" + std::wstring(text != nullptr ? text : L"") + L"'";
}

// The node DEF'd earlier under the element's USE name, or null after a line.
X3DNode* FindUsed(const String& name) {
  const DefinedNodes* names = DefinedNodes::Current();
  const wchar_t* text = name.GetBuffer();
  X3DNode* node = names != nullptr ? names->Find(text != nullptr ? text : L"") : nullptr;
  if (node == nullptr) ReportUse(L"No node named " + Quoted(name) + L" for USE.");
  return node;
}

void ReportMisfit(const String& name, const X3DNode& node, const wchar_t* place) {
  const std::string type = node.GetTypeName();
  ReportUse(L"Node " + Quoted(name) + L" (" + std::wstring(type.begin(), type.end()) + L") cannot be used " + place +
            L".");
}

// When node fits the slot (of the owner's get and set), a use of it takes
// the slot and what the slot held goes; false when it does not fit. A use of
// the node already there changes nothing: replacing it would delete it.
template <typename Slot, typename Owner>
bool PlaceUse(Owner& owner, Slot* (Owner::*get)(), Slot* (Owner::*set)(Slot*), X3DNode& node,
              const Xml::XmlNode& element) {
  auto* used = dynamic_cast<Slot*>(&node);
  if (used == nullptr) return false;
  if ((owner.*get)() == used) return true;
  auto* use = VISTREL_NEW(UseIn<Slot>, *used);
  detail::DeleteReplacedNode((owner.*set)(use));
  detail::NameNode(*use, element);
  return true;
}

}  // namespace

void Parser::ReadChildUse(const Xml::XmlNode& useElement, X3DGroupingNode& group) {
  const String& name = detail::UseOf(useElement)->GetValue();
  X3DNode* node = FindUsed(name);
  if (node == nullptr) return;
  auto* child = dynamic_cast<X3DBoundedObject*>(node);
  DefinedNodes& names = *DefinedNodes::Current();
  if (child == nullptr) {
    ReportMisfit(name, *node, L"among children");
  } else if (names.IsOpen(*child)) {
    // Drawing it would never end.
    ReportUse(L"USE " + Quoted(name) + L" lies inside the node it names; it is skipped.");
  } else if (names.OpenCount() + names.HeightOf(*child) > kMaxGroupingDepth + 1) {
    // Uses of uses could otherwise nest the drawing without limit.
    ReportUse(L"USE " + Quoted(name) + L" would nest deeper than " + std::to_wstring(kMaxGroupingDepth) +
              L" grouping nodes; it is skipped.");
  } else {
    auto* use = VISTREL_NEW(ChildUse, *child);
    group.AddChild(use);
    detail::NameNode(*use, useElement);
  }
}

// The element's name says the slot: an appearance, or else the geometry
// (whichever solid the element names, the used node is drawn).
bool Parser::ReadShapeUse(const Xml::XmlNode& element, Shape& shape) {
  const Xml::XmlAttribute* useAttribute = detail::UseOf(element);
  if (useAttribute == nullptr) return false;
  X3DNode* node = FindUsed(useAttribute->GetValue());
  if (node == nullptr) return true;
  X3DShapeNode& owner = shape;
  const bool isAppearance = detail::NameIs(element.GetName(), L"appearance");
  const bool placed = isAppearance
                          ? PlaceUse(owner, &X3DShapeNode::GetAppearance, &X3DShapeNode::SetAppearance, *node, element)
                          : PlaceUse(owner, &X3DShapeNode::GetGeometry, &X3DShapeNode::SetGeometry, *node, element);
  if (!placed) ReportMisfit(useAttribute->GetValue(), *node, isAppearance ? L"as an appearance" : L"as a geometry");
  return true;
}

// A material, or else the texture.
bool Parser::ReadAppearanceUse(const Xml::XmlNode& element, Appearance& appearance) {
  const Xml::XmlAttribute* useAttribute = detail::UseOf(element);
  if (useAttribute == nullptr) return false;
  X3DNode* node = FindUsed(useAttribute->GetValue());
  if (node == nullptr) return true;
  const bool isMaterial = detail::NameIs(element.GetName(), L"material");
  const bool placed = isMaterial
                          ? PlaceUse(appearance, &Appearance::GetMaterial, &Appearance::SetMaterial, *node, element)
                          : PlaceUse(appearance, &Appearance::GetTexture, &Appearance::SetTexture, *node, element);
  if (!placed) ReportMisfit(useAttribute->GetValue(), *node, isMaterial ? L"as a material" : L"as a texture");
  return true;
}

}  // namespace X3D
