// The X3D reader: turns an X3DOM page (an HTML page with an x3d element) into
// scene nodes. It walks a fixed element structure
//
//   html > body > … > x3d > scene > { shape | transform > shape }
//   shape > { appearance > { material | imageTexture } | box | cone | cylinder | sphere
//           | indexedFaceSet | indexedTriangleSet | indexedLineSet | pointSet }
//
// comparing element and attribute names without regard to case, and reports
// every element or attribute it does not know as one error line on the
// console; it never stops early.
#pragma once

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

  static void ReadSceneContent(const Xml::XmlNode& sceneElement, X3DGroupingNode& target);
  static void ReadTransformContent(const Xml::XmlNode& transformElement, Transform& transform);
  static void ReadShapeContent(const Xml::XmlNode& shapeElement, Shape& shape);
  static void ReadAppearanceContent(const Xml::XmlNode& appearanceElement, Appearance& appearance);
  static void ReadMaterialContent(const Xml::XmlNode& materialElement, Material& material);
  static void ReadImageTextureContent(const Xml::XmlNode& imageTextureElement, ImageTexture& texture);

  // The primitives' attributes are not read yet; these are their place.
  static void ReadBoxContent(const Xml::XmlNode& element, Box& box);
  static void ReadConeContent(const Xml::XmlNode& element, Cone& cone);
  static void ReadCylinderContent(const Xml::XmlNode& element, Cylinder& cylinder);
  static void ReadSphereContent(const Xml::XmlNode& element, Sphere& sphere);

  // An indexedFaceSet, indexedTriangleSet, indexedLineSet or pointSet element
  // becomes the shape's geometry (true); false for any other element.
  static bool ReadMeshGeometry(const Xml::XmlNode& element, Shape& shape);
};

}  // namespace X3D
