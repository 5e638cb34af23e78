// The grouping elements' own attributes (their children are read by
// Parser::ReadChildren), and the nesting limit.
#include <cwchar>
#include <cwctype>
#include <functional>
#include <string>

#include "Wexo_Wrapper/WexoAPI.h"
#include "X3D/GroupNodes.h"
#include "X3D/PropertyCatalog.h"
#include "X3D/X3DParser.h"
#include "X3D/X3DParserDefs.h"
#include "X3D/X3DParserSupport.h"
#include "X3D/X3DParserTriple.h"
#include "XML/XmlDocument.h"

namespace X3D {

namespace {

using detail::NameIs;

// Calls read for every attribute but DEF; one it does not take (answers
// false) is reported with prefix, which ends in "Unexpected attribute '".
void ReadAttributes(const Xml::XmlNode& element, const wchar_t* prefix,
                    const std::function<bool(const Xml::XmlAttribute&)>& read) {
  const Xml::XmlAttributeList& attributes = element.GetAttributes();
  for (uint32_t i = 0; i < attributes.GetCount(); ++i) {
    const Xml::XmlAttribute& attribute = *attributes.GetAt(i);
    if (detail::IsDefAttribute(attribute.GetName()) || read(attribute)) continue;
    detail::ReportUnexpected(prefix, attribute.GetName());
  }
}

// One number, blanks around it allowed; anything else leaves value as it was.
bool ReadNumber(const String& text, float& value) {
  const wchar_t* start = text.GetBuffer();
  if (start == nullptr) return false;
  wchar_t* end = nullptr;
  const double number = std::wcstod(start, &end);
  if (end == start) return false;
  while (std::iswspace(static_cast<wint_t>(*end))) ++end;
  if (*end != L'\0') return false;
  value = static_cast<float>(number);
  return true;
}

// true or false in any case; anything else leaves value as it was.
bool ReadBool(const String& text, bool& value) {
  if (NameIs(text, L"true")) value = true;
  else if (NameIs(text, L"false")) value = false;
  else return false;
  return true;
}

// The Anchor's texts: attribute and property.
struct AnchorText {
  const wchar_t* attribute;
  const wchar_t* (*property)();
};

const AnchorText anchorTexts[] = {
    {L"url", PropertyCatalog::Url},
    {L"description", PropertyCatalog::Description},
    {L"parameter", PropertyCatalog::Parameter},
};

}  // namespace

bool Parser::IsNestedTooDeep(const Xml::XmlNode& element) {
  const DefinedNodes* names = DefinedNodes::Current();
  // The scene is open too, and is not counted.
  if (names == nullptr || names->OpenCount() <= kMaxGroupingDepth) return false;
  String message(L"X3D::Parser::ReadChildren(): '");
  message += element.GetName();
  message += L"' is nested deeper than ";
  message += std::to_wstring(kMaxGroupingDepth).c_str();
  message += L" grouping nodes; its children are skipped.\n";
  Console::WriteError(message.GetBuffer());
  return true;
}

void Parser::ReadGroupContent(const Xml::XmlNode& element, Group& group) {
  ReadAttributes(element, L"X3D::Parser::ReadGroupContent(): Unexpected attribute '",
                 [](const Xml::XmlAttribute&) { return false; });
  ReadChildren(element, group, L"X3D::Parser::ReadGroupContent(): Unexpected node '");
}

void Parser::ReadSwitchContent(const Xml::XmlNode& element, Switch& choice) {
  ReadAttributes(element, L"X3D::Parser::ReadSwitchContent(): Unexpected attribute '",
                 [&choice](const Xml::XmlAttribute& attribute) {
                   if (!NameIs(attribute.GetName(), L"whichChoice")) return false;
                   float index = 0.0f;
                   if (ReadNumber(attribute.GetValue(), index)) {
                     choice.SetFloatProperty(PropertyCatalog::WhichChoice(), index);
                   }
                   return true;
                 });
  ReadChildren(element, choice, L"X3D::Parser::ReadSwitchContent(): Unexpected node '");
}

void Parser::ReadLODContent(const Xml::XmlNode& element, LOD& lod) {
  // range and center choose a level by the viewer's distance; the first level
  // is always drawn, so they are reported like any field not read.
  ReadAttributes(element, L"X3D::Parser::ReadLODContent(): Unexpected attribute '",
                 [](const Xml::XmlAttribute&) { return false; });
  ReadChildren(element, lod, L"X3D::Parser::ReadLODContent(): Unexpected node '");
}

void Parser::ReadBillboardContent(const Xml::XmlNode& element, Billboard& billboard) {
  ReadAttributes(element, L"X3D::Parser::ReadBillboardContent(): Unexpected attribute '",
                 [&billboard](const Xml::XmlAttribute& attribute) {
                   if (!NameIs(attribute.GetName(), L"axisOfRotation")) return false;
                   ParsedTriple axis;
                   if (ReadTriple(attribute.GetValue(), axis)) {
                     billboard.SetVectorProperty(PropertyCatalog::AxisOfRotation(), axis.first, axis.second,
                                                 axis.third);
                   }
                   return true;
                 });
  ReadChildren(element, billboard, L"X3D::Parser::ReadBillboardContent(): Unexpected node '");
}

void Parser::ReadAnchorContent(const Xml::XmlNode& element, Anchor& anchor) {
  // The texts are kept as written; lists stay in their page form.
  ReadAttributes(element, L"X3D::Parser::ReadAnchorContent(): Unexpected attribute '",
                 [&anchor](const Xml::XmlAttribute& attribute) {
                   for (const AnchorText& text : anchorTexts) {
                     if (!NameIs(attribute.GetName(), text.attribute)) continue;
                     const wchar_t* value = attribute.GetValue().GetBuffer();
                     anchor.SetTextProperty(text.property(), value != nullptr ? value : L"");
                     return true;
                   }
                   return false;
                 });
  ReadChildren(element, anchor, L"X3D::Parser::ReadAnchorContent(): Unexpected node '");
}

void Parser::ReadCollisionContent(const Xml::XmlNode& element, Collision& collision) {
  ReadAttributes(element, L"X3D::Parser::ReadCollisionContent(): Unexpected attribute '",
                 [&collision](const Xml::XmlAttribute& attribute) {
                   if (!NameIs(attribute.GetName(), L"enabled")) return false;
                   bool enabled = true;
                   if (ReadBool(attribute.GetValue(), enabled)) {
                     collision.SetBoolProperty(PropertyCatalog::Enabled(), enabled);
                   }
                   return true;
                 });
  ReadChildren(element, collision, L"X3D::Parser::ReadCollisionContent(): Unexpected node '");
}

}  // namespace X3D
