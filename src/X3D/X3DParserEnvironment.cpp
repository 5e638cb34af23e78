// Reading the viewpoint, navigation, background and light elements of a
// grouping node. Each element's attributes are read by a table of rules: the
// page's attribute name, what kind of value it holds and its range. A value
// that cannot be read or lies outside its range is reported on the console,
// naming the element and the attribute, and the node keeps its default.
#include <cmath>
#include <cwchar>
#include <string>
#include <vector>

#include "Wexo_Wrapper/Tracking.h"
#include "Wexo_Wrapper/WexoAPI.h"
#include "X3D/EnvironmentNodes.h"
#include "X3D/NumberList.h"
#include "X3D/PropertyCatalog.h"
#include "X3D/X3DParser.h"
#include "X3D/X3DParserTriple.h"
#include "XML/XmlDocument.h"

namespace X3D {

namespace {

constexpr float kInfinity = HUGE_VALF;
constexpr float kPi = EnvironmentDefaults::kPi;

enum class ValueKind {
  Vector,             // three finite numbers
  NonNegativeVector,  // three numbers, each 0 or more
  Rotation,           // an axis of non-zero length and an angle
  Number,             // one number within the rule's range
  Truth,              // true or false, in any case
  Colour,             // one colour as ReadColor reads it, each component 0 … 1
  FirstColour,        // a list of colours: the first one
  Text,               // kept as written
};

struct ValueRule {
  const wchar_t* attribute;
  ValueKind kind;
  const wchar_t* (*property)();
  float low = -kInfinity;  // Number only
  float high = kInfinity;
  bool lowOpen = false;  // the bound itself is refused
  bool highOpen = false;
};

const ValueRule kViewpointRules[] = {
    {L"position", ValueKind::Vector, PropertyCatalog::Position},
    {L"orientation", ValueKind::Rotation, PropertyCatalog::Orientation},
    {L"fieldOfView", ValueKind::Number, PropertyCatalog::FieldOfView, 0.0f, kPi, true, true},
    {L"description", ValueKind::Text, PropertyCatalog::Description},
};

const ValueRule kNavigationInfoRules[] = {
    {L"headlight", ValueKind::Truth, PropertyCatalog::Headlight},
    {L"speed", ValueKind::Number, PropertyCatalog::Speed, 0.0f},
    {L"type", ValueKind::Text, PropertyCatalog::Type},
};

const ValueRule kBackgroundRules[] = {
    {L"skyColor", ValueKind::FirstColour, PropertyCatalog::SkyColor},
};

// Every light's fields first, then those of its kind.
const ValueRule kLightRules[] = {
    {L"on", ValueKind::Truth, PropertyCatalog::On},
    {L"global", ValueKind::Truth, PropertyCatalog::Global},
    {L"color", ValueKind::Colour, PropertyCatalog::Color},
    {L"intensity", ValueKind::Number, PropertyCatalog::Intensity, 0.0f, 1.0f},
    {L"ambientIntensity", ValueKind::Number, PropertyCatalog::AmbientIntensity, 0.0f, 1.0f},
};

const ValueRule kDirectionalRules[] = {
    {L"direction", ValueKind::Vector, PropertyCatalog::Direction},
};

const ValueRule kPointRules[] = {
    {L"location", ValueKind::Vector, PropertyCatalog::Location},
    {L"attenuation", ValueKind::NonNegativeVector, PropertyCatalog::Attenuation},
    {L"radius", ValueKind::Number, PropertyCatalog::Radius, 0.0f},
};

const ValueRule kSpotRules[] = {
    {L"location", ValueKind::Vector, PropertyCatalog::Location},
    {L"attenuation", ValueKind::NonNegativeVector, PropertyCatalog::Attenuation},
    {L"radius", ValueKind::Number, PropertyCatalog::Radius, 0.0f},
    {L"direction", ValueKind::Vector, PropertyCatalog::Direction},
    {L"beamWidth", ValueKind::Number, PropertyCatalog::BeamWidth, 0.0f, kPi / 2, true},
    {L"cutOffAngle", ValueKind::Number, PropertyCatalog::CutOffAngle, 0.0f, kPi / 2, true},
};

struct RuleList {
  const ValueRule* rules;
  size_t count;
};

template <size_t N>
constexpr RuleList Rules(const ValueRule (&rules)[N]) {
  return {rules, N};
}

struct ElementKind {
  const wchar_t* element;
  const wchar_t* reader;  // the operation named in the console lines
  X3DEnvironmentNode* (*make)();
  RuleList own;
  RuleList shared;  // the light fields, or none
};

template <typename Node>
X3DEnvironmentNode* Make() {
  return VISTREL_NEW(Node);
}

const ElementKind kElements[] = {
    {L"viewpoint", L"ReadViewpointContent", Make<Viewpoint>, Rules(kViewpointRules), {nullptr, 0}},
    {L"navigationInfo", L"ReadNavigationInfoContent", Make<NavigationInfo>, Rules(kNavigationInfoRules),
     {nullptr, 0}},
    {L"background", L"ReadBackgroundContent", Make<Background>, Rules(kBackgroundRules), {nullptr, 0}},
    {L"directionalLight", L"ReadLightContent", Make<DirectionalLight>, Rules(kDirectionalRules), Rules(kLightRules)},
    {L"pointLight", L"ReadLightContent", Make<PointLight>, Rules(kPointRules), Rules(kLightRules)},
    {L"spotLight", L"ReadLightContent", Make<SpotLight>, Rules(kSpotRules), Rules(kLightRules)},
};

bool SameName(const String& name, const wchar_t* expected) {
  return name.GetBuffer() != nullptr && String::CompareNoCase(name.GetBuffer(), expected) == 0;
}

const wchar_t* TextOf(const String& text) { return text.GetBuffer() != nullptr ? text.GetBuffer() : L""; }

void Report(const ElementKind& kind, const std::wstring& what) {
  const std::wstring line = L"X3D::Parser::" + std::wstring(kind.reader) + L"(): " + what + L"\n";
  Console::WriteError(line.c_str());
}

// The pieces between spaces and commas, each a finite number; false when a
// piece is anything else. Read the page's way, whatever the process's locale.
bool ReadNumbers(const String& text, std::vector<float>& numbers) { return ReadFiniteNumbers(TextOf(text), numbers); }

bool InRange(const ValueRule& rule, float value) {
  if (rule.lowOpen ? !(value > rule.low) : !(value >= rule.low)) return false;
  return rule.highOpen ? value < rule.high : value <= rule.high;
}

bool UnitColour(const ParsedTriple& c) {
  for (float component : {c.first, c.second, c.third}) {
    if (!(component >= 0.0f && component <= 1.0f)) return false;
  }
  return true;
}

// The first colour of a list: one named or #hex colour, or three numbers out
// of a whole number of triples.
bool ReadFirstColour(const String& text, ParsedTriple& colour) {
  std::vector<float> numbers;
  if (!ReadNumbers(text, numbers)) return ReadColor(text, colour);
  if (numbers.empty() || numbers.size() % 3 != 0) return false;
  colour = {numbers[0], numbers[1], numbers[2]};
  return true;
}

// Stores the attribute's value in node; false when it cannot be read or lies
// outside the rule's range.
bool StoreValue(const ValueRule& rule, const String& text, X3DNode& node) {
  std::vector<float> numbers;
  ParsedTriple colour;
  switch (rule.kind) {
    case ValueKind::Vector:
    case ValueKind::NonNegativeVector:
      if (!ReadNumbers(text, numbers) || numbers.size() != 3) return false;
      if (rule.kind == ValueKind::NonNegativeVector && (numbers[0] < 0 || numbers[1] < 0 || numbers[2] < 0)) {
        return false;
      }
      node.SetVectorProperty(rule.property(), numbers[0], numbers[1], numbers[2]);
      return true;
    case ValueKind::Rotation:
      if (!ReadNumbers(text, numbers) || numbers.size() != 4) return false;
      // An axis without a direction names no rotation.
      if (numbers[0] == 0.0f && numbers[1] == 0.0f && numbers[2] == 0.0f) return false;
      node.SetRotationProperty(rule.property(), numbers[0], numbers[1], numbers[2], numbers[3]);
      return true;
    case ValueKind::Number:
      if (!ReadNumbers(text, numbers) || numbers.size() != 1 || !InRange(rule, numbers[0])) return false;
      node.SetFloatProperty(rule.property(), numbers[0]);
      return true;
    case ValueKind::Truth:
      if (!SameName(text, L"true") && !SameName(text, L"false")) return false;
      node.SetBoolProperty(rule.property(), SameName(text, L"true"));
      return true;
    case ValueKind::Colour:
    case ValueKind::FirstColour: {
      const bool read = rule.kind == ValueKind::Colour ? ReadColor(text, colour) : ReadFirstColour(text, colour);
      if (!read || !UnitColour(colour)) return false;
      node.SetColorProperty(rule.property(), colour.first, colour.second, colour.third);
      return true;
    }
    case ValueKind::Text:
      node.SetTextProperty(rule.property(), TextOf(text));
      return true;
  }
  return false;
}

const ValueRule* FindRule(const RuleList& list, const String& attribute) {
  for (size_t i = 0; i < list.count; ++i) {
    if (SameName(attribute, list.rules[i].attribute)) return &list.rules[i];
  }
  return nullptr;
}

void ReadAttributes(const ElementKind& kind, const Xml::XmlNode& element, X3DNode& node) {
  const Xml::XmlAttributeList& attributes = element.GetAttributes();
  for (uint32_t i = 0; i < attributes.GetCount(); ++i) {
    const Xml::XmlAttribute& attribute = *attributes.GetAt(i);
    const String& name = attribute.GetName();
    if (SameName(name, L"DEF")) {
      node.SetDefName(TextOf(attribute.GetValue()));
      continue;
    }
    const ValueRule* rule = FindRule(kind.own, name);
    if (rule == nullptr) rule = FindRule(kind.shared, name);
    if (rule == nullptr) {
      Report(kind, L"Unexpected attribute '" + std::wstring(TextOf(name)) + L"' found.");
    } else if (!StoreValue(*rule, attribute.GetValue(), node)) {
      Report(kind, L"Invalid value '" + std::wstring(TextOf(attribute.GetValue())) + L"' of attribute '" +
                       TextOf(name) + L"' in '" + TextOf(element.GetName()) + L"'; the default is kept.");
    }
  }
  const Xml::XmlNodeList& children = element.GetChildren();
  for (uint32_t i = 0; i < children.GetCount(); ++i) {
    Report(kind, L"Unexpected node '" + std::wstring(TextOf(children.GetAt(i)->GetName())) + L"' found.");
  }
}

}  // namespace

bool Parser::ReadEnvironmentChild(const Xml::XmlNode& element, X3DGroupingNode& parent) {
  for (const ElementKind& kind : kElements) {
    if (!SameName(element.GetName(), kind.element)) continue;
    X3DEnvironmentNode* node = kind.make();
    parent.AddChild(node);  // owned before its content is read
    ReadAttributes(kind, element, *node);
    return true;
  }
  return false;
}

}  // namespace X3D
