// Reading the mesh geometries of a shape and the property nodes below them.
// Lists are read in one pass each (X3D/NumberList.h). Once the element is
// read, its index lists are checked against the lists they point into; each
// attribute that holds something wrong is reported once, on its first fault,
// and the drawing leaves out the faces, lines or points that the fault touches.
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "Wexo_Wrapper/Tracking.h"
#include "Wexo_Wrapper/WexoAPI.h"
#include "X3D/MeshCatalog.h"
#include "X3D/MeshNodes.h"
#include "X3D/NumberList.h"
#include "X3D/PropertyCatalog.h"
#include "X3D/X3DParser.h"
#include "XML/XmlDocument.h"

namespace X3D {

namespace {

// A name whose buffer is null matches nothing; all other names are compared without regard to
// case.
bool Is(const String& name, const wchar_t* expected) {
  return name.GetBuffer() != nullptr && String::CompareNoCase(name.GetBuffer(), expected) == 0;
}

// Lets a name or value go straight into a message: building a std::wstring from a null pointer is
// undefined, so a null buffer becomes an empty text.
std::wstring Text(const String& text) { return text.GetBuffer() != nullptr ? text.GetBuffer() : L""; }

// One console line: "X3D::Parser::<where>(): <what>".
void Report(const wchar_t* where, const std::wstring& what) {
  const std::wstring line = std::wstring(L"X3D::Parser::") + where + L"(): " + what + L"\n";
  Console::WriteError(line.c_str());
}

// Serves mesh nodes and property nodes alike. Both attribute loops below skip DEF because it has
// been taken here, before they run.
template <typename Node>
void TakeDefName(Node& node, const Xml::XmlNode& element) {
  if (const Xml::XmlAttribute* def = element.GetAttributes().FindByName(L"DEF")) {
    node.SetDefName(def->GetValue().GetBuffer());
  }
}

// "; the last 1 is left out." or "; the last 2 are left out."
std::wstring LeftOut(size_t count) {
  return L"; the last " + std::to_wstring(count) + (count == 1 ? L" is left out." : L" are left out.");
}

// Says what is wrong with the first bad piece of a list; false when there was one.
bool ReportListProblem(const wchar_t* where, const String& attribute, const NumberListReport& report) {
  // A true result means the whole list could be read. Callers use it to hold back follow-up
  // messages about a list that has already been reported.
  if (report.problem == NumberListProblem::None) return true;
  // The piece comes with a length, so just that many characters are copied into the message.
  const std::wstring piece(report.piece, report.pieceLength);
  const wchar_t* what = report.problem == NumberListProblem::OutOfRange     ? L"' is out of range."
                        : report.problem == NumberListProblem::NotAnInteger ? L"' is not a whole number."
                                                                            : L"' is not a number.";
  Report(where, L"Value '" + piece + L"' in '" + Text(attribute) + what);
  return false;
}

// ---- property nodes -------------------------------------------------------------

// Makes a property node of type Node and links it into the mesh through set;
// the earlier node of the same role goes.
template <typename Node, typename Slot>
X3DGeometricPropertyNode* Attach(X3DMeshGeometryNode& mesh, Slot* (X3DMeshGeometryNode::*set)(Slot*)) {
  // The node is linked before its attributes are read, so the mesh already holds it while
  // ReadPropertyContent fills it. The setter answers the node it displaced, and that one is
  // deleted here; a second coordinate element therefore replaces the first instead of adding to
  // it.
  Node* node = VISTREL_NEW(Node);
  VISTREL_DELETE((mesh.*set)(node));
  return node;
}

// A property node's element, the one attribute holding its list, its reader's
// name, and how it is made and linked.
struct PropertyElement {
  // One row per element name. ReadMeshContent picks the row, calls attach to make and link the
  // node, then passes the row to ReadPropertyContent.
  const wchar_t* element;
  const wchar_t* attribute;
  // Goes into the console lines as the reader's name; no function of that name needs to exist.
  const wchar_t* where;
  bool surfaceOnly;  // only below face and triangle sets (normals, texture coordinates)
  X3DGeometricPropertyNode* (*attach)(X3DMeshGeometryNode& mesh);
};

// The rows for color and colorRGBA both link through SetColor, so a mesh keeps whichever of the
// two comes last. The lambdas capture nothing, which is what lets them be stored as plain function
// pointers.
const PropertyElement kPropertyElements[] = {
    {L"coordinate", L"point", L"ReadCoordinateContent", false,
     [](X3DMeshGeometryNode& mesh) { return Attach<Coordinate>(mesh, &X3DMeshGeometryNode::SetCoordinate); }},
    {L"normal", L"vector", L"ReadNormalContent", true,
     [](X3DMeshGeometryNode& mesh) { return Attach<Normal>(mesh, &X3DMeshGeometryNode::SetNormal); }},
    {L"color", L"color", L"ReadColorContent", false,
     [](X3DMeshGeometryNode& mesh) { return Attach<Color>(mesh, &X3DMeshGeometryNode::SetColor); }},
    {L"colorRGBA", L"color", L"ReadColorRGBAContent", false,
     [](X3DMeshGeometryNode& mesh) { return Attach<ColorRGBA>(mesh, &X3DMeshGeometryNode::SetColor); }},
    {L"textureCoordinate", L"point", L"ReadTextureCoordinateContent", true,
     [](X3DMeshGeometryNode& mesh) { return Attach<TextureCoordinate>(mesh, &X3DMeshGeometryNode::SetTexCoord); }},
};

// Fills an already linked node from its element. Attributes other than DEF and the one list are
// reported and skipped, and reading goes on with the next.
void ReadPropertyContent(const Xml::XmlNode& element, const PropertyElement& kind, X3DGeometricPropertyNode& node) {
  const Xml::XmlAttributeList& attributes = element.GetAttributes();
  for (uint32_t i = 0; i < attributes.GetCount(); ++i) {
    const Xml::XmlAttribute& attribute = *attributes.GetAt(i);
    if (Is(attribute.GetName(), L"DEF")) continue;
    if (!Is(attribute.GetName(), kind.attribute)) {
      Report(kind.where, L"Unexpected attribute '" + Text(attribute.GetName()) + L"' found.");
      continue;
    }
    std::vector<float> values;
    NumberListReport report;
    const String& text = attribute.GetValue();
    ReadFloatList(text.GetBuffer(), text.GetLength(), values, report);
    // A list with a bad piece gets that one message; its length is then not judged, since the
    // count of a faulty list says little.
    const bool readable = ReportListProblem(kind.where, attribute.GetName(), report);
    // The number of floats in one item, which must not be 0 because it divides below. With a width
    // of 3, a list of 10 numbers leaves 10 % 3 = 1, and the message ends in "the last 1 is left
    // out."
    const size_t width = static_cast<size_t>(node.GetComponentCount());
    if (readable && values.size() % width != 0) {
      Report(kind.where, L"'" + Text(attribute.GetName()) + L"' holds " + std::to_wstring(values.size()) +
                             L" numbers, not a multiple of " + std::to_wstring(width) + LeftOut(values.size() % width));
    }
    // All numbers read are handed over, also after a report, including a remainder that fills no
    // whole item.
    node.SetValues(std::move(values));
  }
}

// ---- mesh attributes ------------------------------------------------------------

enum class AttributeKind { IndexList, Flag, Angle };

// One row per attribute a mesh element understands. The kind decides which of the two last fields
// counts: index for lists, property for flags and angles. Flag and angle rows hold
// MeshIndex::Coord just to fill the field, and ReadMeshAttribute does not look at it there.
struct MeshAttribute {
  const wchar_t* name;
  AttributeKind kind;
  MeshIndex index;          // IndexList
  const wchar_t* property;  // Flag, Angle: the catalogue name
};

const MeshAttribute kFaceSetAttributes[] = {
    {L"coordIndex", AttributeKind::IndexList, MeshIndex::Coord, nullptr},
    {L"colorIndex", AttributeKind::IndexList, MeshIndex::Color, nullptr},
    {L"normalIndex", AttributeKind::IndexList, MeshIndex::Normal, nullptr},
    {L"texCoordIndex", AttributeKind::IndexList, MeshIndex::TexCoord, nullptr},
    {L"ccw", AttributeKind::Flag, MeshIndex::Coord, PropertyCatalog::Ccw()},
    {L"convex", AttributeKind::Flag, MeshIndex::Coord, PropertyCatalog::Convex()},
    {L"solid", AttributeKind::Flag, MeshIndex::Coord, PropertyCatalog::Solid()},
    {L"colorPerVertex", AttributeKind::Flag, MeshIndex::Coord, PropertyCatalog::ColorPerVertex()},
    {L"normalPerVertex", AttributeKind::Flag, MeshIndex::Coord, PropertyCatalog::NormalPerVertex()},
    {L"creaseAngle", AttributeKind::Angle, MeshIndex::Coord, PropertyCatalog::CreaseAngle()},
};

// A triangle set has one index list, written as "index" and stored in the Coord slot. With no rows
// for the other slots, colorIndex or normalIndex on this element is reported as unexpected.
const MeshAttribute kTriangleSetAttributes[] = {
    {L"index", AttributeKind::IndexList, MeshIndex::Coord, nullptr},
    {L"ccw", AttributeKind::Flag, MeshIndex::Coord, PropertyCatalog::Ccw()},
    {L"solid", AttributeKind::Flag, MeshIndex::Coord, PropertyCatalog::Solid()},
    {L"colorPerVertex", AttributeKind::Flag, MeshIndex::Coord, PropertyCatalog::ColorPerVertex()},
    {L"normalPerVertex", AttributeKind::Flag, MeshIndex::Coord, PropertyCatalog::NormalPerVertex()},
};

// There are no normal or texture rows here, in step with surface being false for indexedLineSet in
// kMeshElements.
const MeshAttribute kLineSetAttributes[] = {
    {L"coordIndex", AttributeKind::IndexList, MeshIndex::Coord, nullptr},
    {L"colorIndex", AttributeKind::IndexList, MeshIndex::Color, nullptr},
    {L"colorPerVertex", AttributeKind::Flag, MeshIndex::Coord, PropertyCatalog::ColorPerVertex()},
};

// Describes one mesh element to the shared reading code, so that a new mesh type needs a row and
// an attribute table rather than a reader of its own.
struct MeshElement {
  const wchar_t* element;
  const wchar_t* where;
  const MeshAttribute* attributes;
  size_t attributeCount;
  bool surface;            // takes normals and texture coordinates
  bool separatedIndices;   // -1 ends a face or line; otherwise every index names a point
  X3DMeshGeometryNode* (*make)();
};

// Gives each mesh class a function of the same signature, so that the table can hold its address.
template <typename Mesh>
X3DMeshGeometryNode* Make() {
  return VISTREL_NEW(Mesh);
}

// The pointSet row has a null table and a count of 0, so the loops over known attributes do not
// run and any attribute but DEF is unexpected. It goes through the multiple-of-3 check too, as its
// separatedIndices is false; an empty index list passes, since 0 % 3 is 0.
const MeshElement kMeshElements[] = {
    {L"indexedFaceSet", L"ReadIndexedFaceSetContent", kFaceSetAttributes, std::size(kFaceSetAttributes), true, true,
     &Make<IndexedFaceSet>},
    {L"indexedTriangleSet", L"ReadIndexedTriangleSetContent", kTriangleSetAttributes,
     std::size(kTriangleSetAttributes), true, false, &Make<IndexedTriangleSet>},
    {L"indexedLineSet", L"ReadIndexedLineSetContent", kLineSetAttributes, std::size(kLineSetAttributes), false, true,
     &Make<IndexedLineSet>},
    {L"pointSet", L"ReadPointSetContent", nullptr, 0, false, false, &Make<PointSet>},
};

// Page attributes carry true and false in any case.
bool ReadFlag(const String& text, bool& value) {
  // value is written only on success. Text that is neither word, such as "1" or an empty value,
  // answers false.
  const bool isTrue = Is(text, L"true");
  if (!isTrue && !Is(text, L"false")) return false;
  value = isTrue;
  return true;
}

// The attributes whose list failed to read: their indices are not checked again.
struct ReadState {
  // Indexed by MeshIndex cast to int, so the array must have a place for each value of that enum
  // used in the tables.
  bool unreadable[4] = {false, false, false, false};
};

// Stores one recognised attribute in the mesh. A flag or angle that cannot be read is reported and
// the property stays as it was; an index list is stored even when it has a fault.
void ReadMeshAttribute(const MeshElement& kind, const MeshAttribute& known, const Xml::XmlAttribute& attribute,
                       X3DMeshGeometryNode& mesh, ReadState& state) {
  const String& text = attribute.GetValue();
  const std::wstring name = Text(attribute.GetName());
  switch (known.kind) {
    case AttributeKind::IndexList: {
      std::vector<int32_t> indices;
      NumberListReport report;
      ReadIntList(text.GetBuffer(), text.GetLength(), indices, report);
      // ReportListProblem writes the message and answers whether the list was readable; the
      // negated answer makes CheckMesh pass over this list later.
      state.unreadable[static_cast<int>(known.index)] = !ReportListProblem(kind.where, attribute.GetName(), report);
      mesh.SetIndex(known.index, std::move(indices));
      break;
    }
    case AttributeKind::Flag: {
      bool value = false;
      if (ReadFlag(text, value)) {
        mesh.SetBoolProperty(known.property, value);
      } else {
        Report(kind.where, L"Value '" + Text(text) + L"' of '" + name + L"' is neither true nor false.");
      }
      break;
    }
    case AttributeKind::Angle: {
      // The angle is read as a list so that extra numbers show up: "0.5 1" gives two values and is
      // refused, as are an empty text, a negative number, NaN and infinity.
      std::vector<float> values;
      NumberListReport report;
      ReadFloatList(text.GetBuffer(), text.GetLength(), values, report);
      if (values.size() == 1 && std::isfinite(values[0]) && values[0] >= 0.0f) {
        mesh.SetFloatProperty(known.property, values[0]);
      } else {
        Report(kind.where, L"Value '" + Text(text) + L"' of '" + name + L"' is not one number of 0 or more.");
      }
      break;
    }
  }
}

// ---- checks once the element is read ------------------------------------------

size_t ItemsOf(X3DGeometricPropertyNode* node) { return node != nullptr ? node->GetItemCount() : 0; }

// The first index of the list that points past count items, or that is negative
// (other than -1 where -1 separates), is reported with what it points into.
void CheckIndexList(const MeshElement& kind, const wchar_t* attribute, const std::vector<int32_t>& indices,
                    size_t count, const wchar_t* items) {
  // Stops at the first fault, so a list with a thousand bad indices still gives one line.
  for (int32_t index : indices) {
    if (index == kUnreadableIndex) continue;  // reported when read
    if (index == -1 && kind.separatedIndices) continue;
    // Valid indices run from 0 to count - 1. With 8 points, 7 passes and 8 gives "Index 8 in
    // 'coordIndex' is past the 8 points." The sign is tested before the cast because a negative
    // number would turn into a huge size_t.
    if (index >= 0 && static_cast<size_t>(index) < count) continue;
    const std::wstring head = L"Index " + std::to_wstring(index) + L" in '" + attribute + L"' is ";
    if (index < 0) {
      Report(kind.where, head + (kind.separatedIndices ? L"negative and not -1." : L"negative."));
    } else {
      Report(kind.where, head + L"past the " + std::to_wstring(count) + L" " + items + L".");
    }
    return;
  }
}

// Needs the children to have been read: the index lists are attributes of the mesh element, but
// the items they point into come from its property nodes.
void CheckMesh(const MeshElement& kind, X3DMeshGeometryNode& mesh, const ReadState& state) {
  struct Check {
    MeshIndex index;
    size_t count;
    const wchar_t* items;
  };
  // A property node that is absent counts 0 items, so the first index of a list that points into
  // it is reported as past the 0 items.
  const Check checks[] = {
      {MeshIndex::Coord, ItemsOf(mesh.GetCoordinate()), L"points"},
      {MeshIndex::Color, ItemsOf(mesh.GetColor()), L"colors"},
      {MeshIndex::Normal, ItemsOf(mesh.GetNormal()), L"normals"},
      {MeshIndex::TexCoord, ItemsOf(mesh.GetTexCoord()), L"texture coordinates"},
  };
  for (const Check& check : checks) {
    if (state.unreadable[static_cast<int>(check.index)]) continue;
    // Finds the name under which this element writes the list, "index" or "coordIndex" for the
    // points, so that the message quotes the page's own attribute. A slot without a row for this
    // element is not checked.
    for (size_t a = 0; a < kind.attributeCount; ++a) {
      const MeshAttribute& known = kind.attributes[a];
      if (known.kind != AttributeKind::IndexList || known.index != check.index) continue;
      CheckIndexList(kind, known.name, mesh.GetIndex(check.index), check.count, check.items);
    }
  }
  // Without separators each three indices make one triangle: 7 indices give two triangles and
  // leave 7 % 3 = 1 over.
  const size_t indexCount = mesh.GetIndex(MeshIndex::Coord).size();
  if (!kind.separatedIndices && indexCount % 3 != 0) {
    Report(kind.where, L"'index' holds " + std::to_wstring(indexCount) + L" indices, not a multiple of 3" +
                           LeftOut(indexCount % 3));
  }
}

// Works in three steps: attributes, child property nodes, then the checks. Faults are reported
// along the way and do not end the reading, so one wrong attribute does not cost the rest of the
// mesh.
void ReadMeshContent(const Xml::XmlNode& element, const MeshElement& kind, X3DMeshGeometryNode& mesh) {
  ReadState state;
  const Xml::XmlAttributeList& attributes = element.GetAttributes();
  for (uint32_t i = 0; i < attributes.GetCount(); ++i) {
    const Xml::XmlAttribute& attribute = *attributes.GetAt(i);
    if (Is(attribute.GetName(), L"DEF")) continue;
    const MeshAttribute* known = nullptr;
    // The search ends at the first row that matches, through the null test in the loop's
    // condition.
    for (size_t a = 0; a < kind.attributeCount && known == nullptr; ++a) {
      if (Is(attribute.GetName(), kind.attributes[a].name)) known = &kind.attributes[a];
    }
    if (known == nullptr) {
      Report(kind.where, L"Unexpected attribute '" + Text(attribute.GetName()) + L"' found.");
      continue;
    }
    ReadMeshAttribute(kind, *known, attribute, mesh, state);
  }

  const Xml::XmlNodeList& children = element.GetChildren();
  for (uint32_t i = 0; i < children.GetCount(); ++i) {
    const Xml::XmlNode& child = *children.GetAt(i);
    const PropertyElement* property = nullptr;
    for (const PropertyElement& candidate : kPropertyElements) {
      // A normal or textureCoordinate below a line or point set finds no row this way and is
      // reported like an unknown node. The element names in the table differ from each other, so
      // at most one row can match although the loop runs on.
      if (Is(child.GetName(), candidate.element) && (kind.surface || !candidate.surfaceOnly)) property = &candidate;
    }
    if (property == nullptr) {
      Report(kind.where, L"Unexpected node '" + Text(child.GetName()) + L"' found.");
      continue;
    }
    // Attach first, then name and fill: the returned pointer is only borrowed, as the mesh already
    // holds the node.
    X3DGeometricPropertyNode* node = property->attach(mesh);
    TakeDefName(*node, child);
    ReadPropertyContent(child, *property, *node);
  }

  // Comes after all index lists and property nodes are in place, and before the checks that ask
  // those nodes for their item counts.
  mesh.RefreshCounts();
  CheckMesh(kind, mesh, state);
}

}  // namespace

// False means the element is no mesh and shape was not touched, so the caller can try other
// readers. True means the element was taken, even when parts of it were reported as wrong.
bool Parser::ReadMeshGeometry(const Xml::XmlNode& element, Shape& shape) {
  for (const MeshElement& kind : kMeshElements) {
    if (!Is(element.GetName(), kind.element)) continue;
    X3DMeshGeometryNode* mesh = kind.make();
    // The new mesh takes the shape's geometry slot and the geometry that was there is deleted, so
    // of several geometries in one shape the last one stays.
    VISTREL_DELETE(shape.SetGeometry(mesh));
    TakeDefName(*mesh, element);
    ReadMeshContent(element, kind, *mesh);
    return true;
  }
  return false;
}

}  // namespace X3D
