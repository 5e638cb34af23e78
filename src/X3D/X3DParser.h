// The X3D reader: turns an X3DOM page (an HTML page with an x3d element) into
// scene nodes. It walks a fixed element structure
//
//   html > body > … > x3d > scene > children
//   children: { shape | transform | group | switch | lod | billboard | anchor | collision },
//             each grouping element holding children again, at any depth
//   shape > { appearance > { material | imageTexture } | box | cone | cylinder | sphere
//           | indexedFaceSet | indexedTriangleSet | indexedLineSet | pointSet }
//
// comparing element and attribute names without regard to case, and reports
// every element or attribute it does not know as one error line on the
// console; it never stops early.
//
// DEF names a node; an element with USE="name" stands for the node last
// DEF'd with that name earlier in the document (its other attributes and its
// content are not looked at) and becomes a use of it (X3D/NodeUse.h), where
// the node's kind fits: a Shape or grouping node among children, an
// Appearance or geometry in a Shape, a Material or ImageTexture in an
// Appearance. A name not DEF'd before, a node of another kind, or a USE inside
// the very node it names is reported and skipped.
//
// Grouping nodes nest up to kMaxGroupingDepth deep below the scene; the
// children of one nested deeper are skipped with one line, so that a page
// cannot exhaust the stack of the reader or of the walks over its graph.
#pragma once

#include <cstddef>

#include "Wexo_Wrapper/String.h"

namespace Xml {
class XmlNode;
}

class X3DGroupingNode;
class Transform;
class Shape;
class Appearance;
class Material;
class ImageTexture;
class Box;
class Cone;
class Cylinder;
class Sphere;
class Group;
class Switch;
class LOD;
class Billboard;
class Anchor;
class Collision;

namespace X3D {

// Stateless: a set of static operations. Every node is handed to its parent
// as soon as it is made, before its own content is read, so the graph is
// complete and owned at every step.
class Parser {
public:
  Parser() = delete;

  // Loads modulePath + "/" + fileName (Xml::LoadPage: as HTML when it is not
  // well-formed XML) and appends the page's scene content to
  // target (nothing already in target is removed). False, without a message,
  // when no file exists there; false after one message when the page lacks
  // an x3d element; true otherwise, whatever was reported below x3d.
  static bool ReadWorld(const String& modulePath, const String& fileName, X3DGroupingNode* target);

  // Steps after loading, for a document already in memory: the look-up of
  // x3d (the first anywhere in html > body, in document order, or the root
  // element of a plain X3D file) and the reading of every scene element below it.
  static bool ReadDocument(const Xml::XmlNode& document, X3DGroupingNode& target);

  static constexpr size_t kMaxGroupingDepth = 1000;

  static void ReadSceneContent(const Xml::XmlNode& sceneElement, X3DGroupingNode& target);
  // A viewpoint, navigation, background or light element becomes a child of
  // parent (X3DParserEnvironment.cpp); false, with nothing read, for any other element.
  static bool ReadEnvironmentChild(const Xml::XmlNode& element, X3DGroupingNode& parent);
  static void ReadTransformContent(const Xml::XmlNode& transformElement, Transform& transform);

  // The children of a grouping element, the same set for every grouping node;
  // an element not among them is reported with unexpectedNode, a prefix that
  // ends in "Unexpected node '" and names the caller.
  static void ReadChildren(const Xml::XmlNode& parentElement, X3DGroupingNode& group, const wchar_t* unexpectedNode);
  static void ReadGroupContent(const Xml::XmlNode& element, Group& group);
  static void ReadSwitchContent(const Xml::XmlNode& element, Switch& choice);
  static void ReadLODContent(const Xml::XmlNode& element, LOD& lod);
  static void ReadBillboardContent(const Xml::XmlNode& element, Billboard& billboard);
  static void ReadAnchorContent(const Xml::XmlNode& element, Anchor& anchor);
  static void ReadCollisionContent(const Xml::XmlNode& element, Collision& collision);

  // An element with USE among group's children: a use of the named Shape or
  // grouping node is added.
  static void ReadChildUse(const Xml::XmlNode& useElement, X3DGroupingNode& group);
  // False when element has no USE; otherwise it is read (a use in the slot
  // its node's kind fits, replacing what was there, or a reported error).
  static bool ReadShapeUse(const Xml::XmlNode& element, Shape& shape);
  static bool ReadAppearanceUse(const Xml::XmlNode& element, Appearance& appearance);
  static void ReadShapeContent(const Xml::XmlNode& shapeElement, Shape& shape);
  static void ReadAppearanceContent(const Xml::XmlNode& appearanceElement, Appearance& appearance);
  static void ReadImageTextureContent(const Xml::XmlNode& imageTextureElement, ImageTexture& texture);

  // Elements of fields alone, and a transform's own fields (X3DParserFields.cpp):
  // X3D's attribute names and defaults; a value that cannot be used gives one
  // "Bad value" line naming the attribute and changes nothing.
  static void ReadTransformFields(const Xml::XmlNode& transformElement, Transform& transform);
  static void ReadMaterialContent(const Xml::XmlNode& materialElement, Material& material);
  static void ReadBoxContent(const Xml::XmlNode& element, Box& box);
  static void ReadConeContent(const Xml::XmlNode& element, Cone& cone);
  static void ReadCylinderContent(const Xml::XmlNode& element, Cylinder& cylinder);
  static void ReadSphereContent(const Xml::XmlNode& element, Sphere& sphere);

  // An indexedFaceSet, indexedTriangleSet, indexedLineSet or pointSet element
  // becomes the shape's geometry (true); false for any other element.
  static bool ReadMeshGeometry(const Xml::XmlNode& element, Shape& shape);

private:
  // True, after one line naming element, when it lies deeper than kMaxGroupingDepth.
  static bool IsNestedTooDeep(const Xml::XmlNode& element);
};

}  // namespace X3D
