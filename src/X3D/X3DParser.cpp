#include "X3D/X3DParser.h"

#include <cstdint>
#include <optional>
#include <vector>

#include "Wexo_Wrapper/Tracking.h"
#include "Wexo_Wrapper/WexoAPI.h"
#include "X3D/GroupNodes.h"
#include "X3D/X3DNodeSimple.h"
#include "X3D/X3DParserDefs.h"
#include "X3D/X3DParserSupport.h"
#include "X3D/X3DParserSource.h"
#include "X3D/X3DParserTriple.h"
#include "XML/HtmlPage.h"
#include "XML/XmlDocument.h"

namespace X3D {

namespace detail {

bool NameIs(const String& name, const wchar_t* expected) {
  const wchar_t* text = name.GetBuffer();
  return text != nullptr && String::CompareNoCase(text, expected) == 0;
}

void ReportUnexpected(const wchar_t* prefix, const String& name) {
  String message(prefix);
  message += name;
  message += L"' found.\n";
  Console::WriteError(message.GetBuffer());
}

bool IsDefAttribute(const String& name) { return NameIs(name, L"DEF"); }

const Xml::XmlAttribute* UseOf(const Xml::XmlNode& element) { return element.GetAttributes().FindByName(L"USE"); }

}  // namespace detail

namespace {

using detail::IsDefAttribute;
using detail::NameIs;
using detail::ReportUnexpected;

template <typename Node>
Node& Named(Node& node, const Xml::XmlNode& element) {
  // A USE element's other attributes do not count: it names no node.
  const Xml::XmlAttribute* def = element.GetAttributes().FindByName(L"DEF");
  if (def != nullptr && detail::UseOf(element) == nullptr) {
    node.SetDefName(def->GetValue().GetBuffer());
    if (DefinedNodes* names = DefinedNodes::Current()) names->Define(node.GetDefName(), node);
  }
  RecordSource(node, element);
  return node;
}

// A setter that hands back an earlier link gives up its ownership: the later
// element of the same role wins and the earlier node goes.
template <typename Node>
void DeleteReplaced(Node* previous) {
  if (previous == nullptr) return;
  if (DefinedNodes* names = DefinedNodes::Current()) names->Forget(*previous);
  VISTREL_DELETE(previous);
}

// group takes node as its last child; the node is then named from element.
template <typename Node>
Node& Adopt(X3DGroupingNode& group, Node* node, const Xml::XmlNode& element) {
  group.AddChild(node);
  return Named(*node, element);
}

// The first element named x3d in document order below root (root itself
// excluded), walked with a work list so that deep pages need no deep stack.
const Xml::XmlNode* FirstX3dBelow(const Xml::XmlNode& root) {
  std::vector<const Xml::XmlNode*> pending;
  auto pushChildren = [&pending](const Xml::XmlNode& node) {
    const Xml::XmlNodeList& children = node.GetChildren();
    for (uint32_t i = children.GetCount(); i > 0; --i) pending.push_back(children.GetAt(i - 1));
  };
  pushChildren(root);
  while (!pending.empty()) {
    const Xml::XmlNode* node = pending.back();
    pending.pop_back();
    if (NameIs(node->GetName(), L"x3d")) return node;
    pushChildren(*node);
  }
  return nullptr;
}

// A page's x3d is the first one anywhere in its body; a plain X3D file is
// itself the x3d element.
const Xml::XmlNode* FindX3d(const Xml::XmlNode& document) {
  const Xml::XmlNode* html = document.GetChildren().FindByName(L"html");
  if (html == nullptr) return document.GetChildren().FindByName(L"x3d");
  const Xml::XmlNode* body = html->GetChildren().FindByName(L"body");
  return body != nullptr ? FirstX3dBelow(*body) : nullptr;
}

}  // namespace

X3DNode& detail::NameNode(X3DNode& node, const Xml::XmlNode& element) { return Named(node, element); }
void detail::DeleteReplacedNode(X3DNode* previous) { DeleteReplaced(previous); }

// region ReadWorld

bool Parser::ReadWorld(const String& modulePath, const String& fileName, X3DGroupingNode* target) {
  if (target == nullptr) return false;

  String strFullPath(modulePath);
  strFullPath += L"/";
  strFullPath += fileName;
  if (!String::FileExists(strFullPath)) return false;

  Xml::XmlDocument document;
  char* narrowPath = strFullPath.ToNarrow();
  if (narrowPath != nullptr) {
    // A document that failed to load has already said why, and simply lacks
    // what is looked for next.
    Xml::LoadPage(narrowPath, document);
    UnregisterGlobalFree(narrowPath, __FILE__, __LINE__);
    GlobalFree(narrowPath);
  }
  return ReadDocument(document, *target);
}

bool Parser::ReadDocument(const Xml::XmlNode& document, X3DGroupingNode& target) {
  const Xml::XmlNode* x3d = FindX3d(document);
  if (x3d == nullptr) {
    Console::WriteError(L"X3D::Parser::ReadWorld(): No 'x3d' object found in HTML document.\n");
    return false;
  }

  // Every scene element of the document shares one set of DEF names.
  const DefinedNodes names;
  const Xml::XmlNodeList& children = x3d->GetChildren();
  for (uint32_t i = 0; i < children.GetCount(); ++i) {
    const Xml::XmlNode& child = *children.GetAt(i);
    if (NameIs(child.GetName(), L"scene")) {
      ReadSceneContent(child, target);
    } else {
      ReportUnexpected(L"X3D::Parser::ReadWorld(): Unexpected node '", child.GetName());
    }
  }
  return true;
}

// endregion

// region Grouping content

void Parser::ReadSceneContent(const Xml::XmlNode& sceneElement, X3DGroupingNode& target) {
  std::optional<DefinedNodes> names;
  if (DefinedNodes::Current() == nullptr) names.emplace();
  ReadChildren(sceneElement, target, L"X3D::Parser::ReadSceneContent(): Unexpected node '");
}

// One line per kind of child: every grouping node reads the same set.
void Parser::ReadChildren(const Xml::XmlNode& parentElement, X3DGroupingNode& group, const wchar_t* unexpectedNode) {
  if (IsNestedTooDeep(parentElement)) return;
  const OpenGroup open(group);
  const Xml::XmlNodeList& children = parentElement.GetChildren();
  for (uint32_t i = 0; i < children.GetCount(); ++i) {
    const Xml::XmlNode& child = *children.GetAt(i);
    const String& name = child.GetName();
    if (detail::UseOf(child) == nullptr && ReadEnvironmentChild(child, group)) continue;
    if (detail::UseOf(child) != nullptr) {
      ReadChildUse(child, group);
    } else if (NameIs(name, L"shape")) {
      ReadShapeContent(child, Adopt(group, VISTREL_NEW(Shape), child));
    } else if (NameIs(name, L"transform")) {
      ReadTransformContent(child, Adopt(group, VISTREL_NEW(Transform, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f), child));
    } else if (NameIs(name, L"group")) {
      ReadGroupContent(child, Adopt(group, VISTREL_NEW(Group), child));
    } else if (NameIs(name, L"switch")) {
      ReadSwitchContent(child, Adopt(group, VISTREL_NEW(Switch), child));
    } else if (NameIs(name, L"lod")) {
      ReadLODContent(child, Adopt(group, VISTREL_NEW(LOD), child));
    } else if (NameIs(name, L"billboard")) {
      ReadBillboardContent(child, Adopt(group, VISTREL_NEW(Billboard), child));
    } else if (NameIs(name, L"anchor")) {
      ReadAnchorContent(child, Adopt(group, VISTREL_NEW(Anchor), child));
    } else if (NameIs(name, L"collision")) {
      ReadCollisionContent(child, Adopt(group, VISTREL_NEW(Collision), child));
    } else {
      ReportUnexpected(unexpectedNode, name);
    }
  }
}

void Parser::ReadTransformContent(const Xml::XmlNode& transformElement, Transform& transform) {
  ReadTransformFields(transformElement, transform);

  ReadChildren(transformElement, transform, L"X3D::Parser::ReadTransformContent(): Unexpected node '");
}

// endregion

// region Shape content

void Parser::ReadShapeContent(const Xml::XmlNode& shapeElement, Shape& shape) {
  const Xml::XmlNodeList& children = shapeElement.GetChildren();
  for (uint32_t i = 0; i < children.GetCount(); ++i) {
    const Xml::XmlNode& child = *children.GetAt(i);
    const String& name = child.GetName();
    if (ReadShapeUse(child, shape)) continue;
    if (ReadMeshGeometry(child, shape)) continue;
    if (NameIs(name, L"appearance")) {
      Appearance* appearance = VISTREL_NEW(Appearance);
      DeleteReplaced(shape.SetAppearance(appearance));
      ReadAppearanceContent(child, Named(*appearance, child));
    } else if (NameIs(name, L"box")) {
      Box* box = VISTREL_NEW(Box);
      DeleteReplaced(shape.SetGeometry(box));
      ReadBoxContent(child, Named(*box, child));
    } else if (NameIs(name, L"cylinder")) {
      Cylinder* cylinder = VISTREL_NEW(Cylinder);
      DeleteReplaced(shape.SetGeometry(cylinder));
      ReadCylinderContent(child, Named(*cylinder, child));
    } else if (NameIs(name, L"cone")) {
      Cone* cone = VISTREL_NEW(Cone);
      DeleteReplaced(shape.SetGeometry(cone));
      ReadConeContent(child, Named(*cone, child));
    } else if (NameIs(name, L"sphere")) {
      Sphere* sphere = VISTREL_NEW(Sphere);
      DeleteReplaced(shape.SetGeometry(sphere));
      ReadSphereContent(child, Named(*sphere, child));
    } else {
      // The shape reader has always answered with the transform reader's
      // prefix; logs and their readers rely on it.
      ReportUnexpected(L"X3D::Parser::ReadTransformContent(): Unexpected node '", name);
    }
  }
}

// endregion

// region Appearance content

void Parser::ReadAppearanceContent(const Xml::XmlNode& appearanceElement, Appearance& appearance) {
  const Xml::XmlNodeList& children = appearanceElement.GetChildren();
  for (uint32_t i = 0; i < children.GetCount(); ++i) {
    const Xml::XmlNode& child = *children.GetAt(i);
    if (ReadAppearanceUse(child, appearance)) continue;
    if (NameIs(child.GetName(), L"material")) {
      Material* material = VISTREL_NEW(Material, 0.55f, 0.475f, 0.475f);
      DeleteReplaced(appearance.SetMaterial(material));
      ReadMaterialContent(child, Named(*material, child));
    } else if (NameIs(child.GetName(), L"imageTexture")) {
      // Without a usable url there is nothing to show, so the element is not
      // looked at any further.
      const Xml::XmlAttribute* url = child.GetAttributes().FindByName(L"url");
      if (url == nullptr || String::IsNullOrEmpty(url->GetValue())) continue;
      ImageTexture* texture = VISTREL_NEW(ImageTexture, url->GetValue().GetBuffer());
      DeleteReplaced(appearance.SetTexture(texture));
      ReadImageTextureContent(child, Named(*texture, child));
    } else {
      ReportUnexpected(L"X3D::Parser::ReadAppearanceContent(): Unexpected node '", child.GetName());
    }
  }
}

void Parser::ReadImageTextureContent(const Xml::XmlNode& imageTextureElement, ImageTexture&) {
  // The url was taken by the appearance reader; the repeat flags are accepted
  // but the texture keeps repeating in both directions.
  const Xml::XmlAttributeList& attributes = imageTextureElement.GetAttributes();
  for (uint32_t i = 0; i < attributes.GetCount(); ++i) {
    const String& name = attributes.GetAt(i)->GetName();
    if (NameIs(name, L"url") || NameIs(name, L"repeatS") || NameIs(name, L"repeatT") || IsDefAttribute(name)) continue;
    ReportUnexpected(L"X3D::Parser::ReadImageTextureContent(): Unexpected attribute '", name);
  }
}

// endregion

}  // namespace X3D
