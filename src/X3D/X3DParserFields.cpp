// The attributes of the elements whose content is fields alone: the
// primitives, the material, and a transform's own fields (its children are
// read in X3DParser.cpp). Each element has a table of the attributes it knows;
// a value that cannot be used is reported once and the field keeps what it had.
#include <algorithm>
#include <cstddef>
#include <vector>

#include "Wexo_Wrapper/StringArray.h"
#include "Wexo_Wrapper/WexoAPI.h"
#include "X3D/NumberList.h"
#include "X3D/PropertyCatalog.h"
#include "X3D/X3DNodeSimple.h"
#include "X3D/X3DParser.h"
#include "X3D/X3DParserTriple.h"
#include "XML/XmlDocument.h"

namespace X3D {

namespace {

enum class FieldKind {
  Positive,     // one number greater than 0
  UnitFloat,    // one number from 0 to 1
  Flag,         // true or false, in any case
  Vector,       // three numbers
  PositiveSize, // three numbers, each greater than 0
  Rotation,     // four numbers, an axis that is not 0 0 0 and an angle in radians
  Color,        // a colour in any form ReadColor takes, each component from 0 to 1
  // The first fields the reader knew keep their forgiving reading: a wrong
  // count changes nothing and a piece that is no number reads as 0, silently.
  LenientTriple,
  LenientColor,
};

struct Field {
  const wchar_t* attribute;  // as X3D names it; matched without regard to case
  FieldKind kind;
  const wchar_t* (*property)();
};

bool NameIs(const String& name, const wchar_t* expected) {
  const wchar_t* text = name.GetBuffer();
  return text != nullptr && String::CompareNoCase(text, expected) == 0;
}

// "X3D::Parser::<reader>(): " and what follows, as one console error line.
void ReportReaderError(const wchar_t* reader, const String& detail) {
  String message(L"X3D::Parser::");
  message += reader;
  message += L"(): ";
  message += detail;
  Console::WriteError(message.GetBuffer());
}

void ReportBadValue(const wchar_t* reader, const Xml::XmlAttribute& attribute) {
  String detail(L"Bad value '");
  detail += attribute.GetValue();
  detail += L"' for attribute '";
  detail += attribute.GetName();
  detail += L"'.\n";
  ReportReaderError(reader, detail);
}

void ReportUnexpectedAttribute(const wchar_t* reader, const String& name) {
  String detail(L"Unexpected attribute '");
  detail += name;
  detail += L"' found.\n";
  ReportReaderError(reader, detail);
}

// Exactly count pieces, each a finite decimal number.
bool ReadNumbers(const String& text, float* numbers, size_t count) {
  std::vector<float> read;
  if (!ReadFiniteNumbers(text.GetBuffer(), read) || read.size() != count) return false;
  std::copy(read.begin(), read.end(), numbers);
  return true;
}

bool ReadFlag(const String& text, bool& flag) {
  const StringArray pieces = text.Split(L" ", true);
  if (pieces.Count() != 1) return false;
  if (NameIs(*pieces[0], L"true")) {
    flag = true;
    return true;
  }
  if (NameIs(*pieces[0], L"false")) {
    flag = false;
    return true;
  }
  return false;
}

bool IsUnit(float value) { return value >= 0.0f && value <= 1.0f; }

// Stores the attribute's value in the node; false when the value cannot be used.
bool StoreField(const Field& field, const String& text, X3DNode& node) {
  const wchar_t* property = field.property();
  float n[4] = {};
  switch (field.kind) {
    case FieldKind::Positive:
    case FieldKind::UnitFloat: {
      if (!ReadNumbers(text, n, 1)) return false;
      if (field.kind == FieldKind::Positive ? !(n[0] > 0.0f) : !IsUnit(n[0])) return false;
      node.SetFloatProperty(property, n[0]);
      return true;
    }
    case FieldKind::Flag: {
      bool flag = false;
      if (!ReadFlag(text, flag)) return false;
      node.SetBoolProperty(property, flag);
      return true;
    }
    case FieldKind::Vector:
    case FieldKind::PositiveSize:
      if (!ReadNumbers(text, n, 3)) return false;
      if (field.kind == FieldKind::PositiveSize && !(n[0] > 0.0f && n[1] > 0.0f && n[2] > 0.0f)) return false;
      node.SetVectorProperty(property, n[0], n[1], n[2]);
      return true;
    case FieldKind::Rotation:
      if (!ReadNumbers(text, n, 4) || (n[0] == 0.0f && n[1] == 0.0f && n[2] == 0.0f)) return false;
      node.SetRotationProperty(property, n[0], n[1], n[2], n[3]);
      return true;
    case FieldKind::Color: {
      // Three pieces are numbers, every one of them: ReadColor would read a stray word as 0.
      if (text.Split(L" ,", true).Count() == 3) {
        if (!ReadNumbers(text, n, 3)) return false;
      } else {
        ParsedTriple color;
        if (!ReadColor(text, color)) return false;
        n[0] = color.first;
        n[1] = color.second;
        n[2] = color.third;
      }
      if (!IsUnit(n[0]) || !IsUnit(n[1]) || !IsUnit(n[2])) return false;
      node.SetColorProperty(property, n[0], n[1], n[2]);
      return true;
    }
    case FieldKind::LenientTriple: {
      ParsedTriple triple;
      if (ReadTriple(text, triple)) node.SetVectorProperty(property, triple.first, triple.second, triple.third);
      return true;
    }
    case FieldKind::LenientColor: {
      ParsedTriple color;
      if (ReadColor(text, color)) node.SetColorProperty(property, color.first, color.second, color.third);
      return true;
    }
  }
  return false;
}

// Reads every attribute of element the table knows into node; DEF was taken
// when the node was made. reader names the reading step in the messages.
template <size_t Count>
void ReadFields(const Xml::XmlNode& element, X3DNode& node, const wchar_t* reader, const Field (&fields)[Count]) {
  const Xml::XmlAttributeList& attributes = element.GetAttributes();
  for (uint32_t i = 0; i < attributes.GetCount(); ++i) {
    const Xml::XmlAttribute& attribute = *attributes.GetAt(i);
    const Field* known = nullptr;
    for (const Field& field : fields) {
      if (NameIs(attribute.GetName(), field.attribute)) known = &field;
    }
    if (known != nullptr) {
      if (!StoreField(*known, attribute.GetValue(), node)) ReportBadValue(reader, attribute);
    } else if (!NameIs(attribute.GetName(), L"DEF")) {
      ReportUnexpectedAttribute(reader, attribute.GetName());
    }
  }
}

const Field kSolidField = {L"solid", FieldKind::Flag, PropertyCatalog::Solid};

const Field kBoxFields[] = {
    {L"size", FieldKind::PositiveSize, PropertyCatalog::Size},
    kSolidField,
};

const Field kConeFields[] = {
    {L"bottomRadius", FieldKind::Positive, PropertyCatalog::BottomRadius},
    {L"height", FieldKind::Positive, PropertyCatalog::Height},
    {L"side", FieldKind::Flag, PropertyCatalog::Side},
    {L"bottom", FieldKind::Flag, PropertyCatalog::Bottom},
    kSolidField,
};

const Field kCylinderFields[] = {
    {L"radius", FieldKind::Positive, PropertyCatalog::Radius},
    {L"height", FieldKind::Positive, PropertyCatalog::Height},
    {L"side", FieldKind::Flag, PropertyCatalog::Side},
    {L"top", FieldKind::Flag, PropertyCatalog::Top},
    {L"bottom", FieldKind::Flag, PropertyCatalog::Bottom},
    kSolidField,
};

const Field kSphereFields[] = {
    {L"radius", FieldKind::Positive, PropertyCatalog::Radius},
    kSolidField,
};

const Field kMaterialFields[] = {
    {L"diffuseColor", FieldKind::LenientColor, PropertyCatalog::DiffuseColor},
    {L"specularColor", FieldKind::LenientColor, PropertyCatalog::SpecularColor},
    {L"emissiveColor", FieldKind::Color, PropertyCatalog::EmissiveColor},
    {L"ambientIntensity", FieldKind::UnitFloat, PropertyCatalog::AmbientIntensity},
    {L"shininess", FieldKind::UnitFloat, PropertyCatalog::Shininess},
    {L"transparency", FieldKind::UnitFloat, PropertyCatalog::Transparency},
};

const Field kTransformFields[] = {
    {L"scale", FieldKind::LenientTriple, PropertyCatalog::Scale},
    {L"translation", FieldKind::LenientTriple, PropertyCatalog::Translation},
    {L"rotation", FieldKind::Rotation, PropertyCatalog::Rotation},
    {L"center", FieldKind::Vector, PropertyCatalog::Center},
    {L"scaleOrientation", FieldKind::Rotation, PropertyCatalog::ScaleOrientation},
};

}  // namespace

void Parser::ReadBoxContent(const Xml::XmlNode& element, Box& box) {
  ReadFields(element, box, L"ReadBoxContent", kBoxFields);
}

void Parser::ReadConeContent(const Xml::XmlNode& element, Cone& cone) {
  ReadFields(element, cone, L"ReadConeContent", kConeFields);
}

void Parser::ReadCylinderContent(const Xml::XmlNode& element, Cylinder& cylinder) {
  ReadFields(element, cylinder, L"ReadCylinderContent", kCylinderFields);
}

void Parser::ReadSphereContent(const Xml::XmlNode& element, Sphere& sphere) {
  ReadFields(element, sphere, L"ReadSphereContent", kSphereFields);
}

void Parser::ReadMaterialContent(const Xml::XmlNode& materialElement, Material& material) {
  ReadFields(materialElement, material, L"ReadMaterialContent", kMaterialFields);
}

// The transform's messages keep the prefix of the step that reads the whole element.
void Parser::ReadTransformFields(const Xml::XmlNode& transformElement, Transform& transform) {
  ReadFields(transformElement, transform, L"ReadTransformContent", kTransformFields);
}

}  // namespace X3D
