/*
 * Builds a scene from a page's bytes and changes single fields in it, in memory only. ReadScene
 * has to come first, because it also records the values read as the page's own; ApplyEdit then
 * finds the node, matches the field against the node's descriptors, parses the text by the
 * descriptor's kind and stores the result. The caller saves the page.
 */
#include "FieldEditing.h"

#include <cwctype>

#include "ScenePath.h"
#include "X3D/NodeSource.h"
#include "X3D/X3DNodeSimple.h"
#include "X3D/X3DParser.h"
#include "XML/HtmlPage.h"
#include "XML/XmlDocument.h"
#include "XML/XmlFileStream.h"
#include "edit/FieldText.h"
#include "wexo/utf8.h"

namespace EditTool {

namespace {

// Both strings must end together: "Size" does not match "SizeX", although all its characters
// agree. towlower follows the process's C locale.
bool SameNameNoCase(const std::wstring& a, const wchar_t* b) {
  size_t i = 0;
  for (; i < a.size() && b[i] != L'\0'; ++i) {
    if (std::towlower(static_cast<wint_t>(a[i])) != std::towlower(static_cast<wint_t>(b[i]))) return false;
  }
  return i == a.size() && b[i] == L'\0';
}

// The descriptor's kind selects the setter and how many of the words w1 to w4 are used. Text kinds
// take the decoded string itself.
void Store(X3DNode& node, const PropertyDescriptor& descriptor, const PropertyValue& value, const std::wstring& text) {
  switch (descriptor.kind) {
    case PropertyKind::Vector: node.SetVectorProperty(descriptor.name, value.w1.f, value.w2.f, value.w3.f); break;
    case PropertyKind::Color: node.SetColorProperty(descriptor.name, value.w1.f, value.w2.f, value.w3.f); break;
    case PropertyKind::Bool: node.SetBoolProperty(descriptor.name, value.BoolValue()); break;
    case PropertyKind::Float: node.SetFloatProperty(descriptor.name, value.w1.f); break;
    case PropertyKind::Rotation:
      node.SetRotationProperty(descriptor.name, value.w1.f, value.w2.f, value.w3.f, value.w4.f);
      break;
    case PropertyKind::Text:
    case PropertyKind::ReservedText: node.SetTextProperty(descriptor.name, text.c_str()); break;
    case PropertyKind::Int: break;
  }
}

}  // namespace

bool ReadScene(const std::string& bytes, const char* displayName, Scene& scene) {
  Xml::XmlDocument document;
  Xml::MemoryInputStream input(bytes.data(), bytes.size());
  if (Xml::NeedsHtmlRoute(document.Load(input)) && Xml::IsUtf8Page(bytes)) {
    // Drops whatever the strict load left behind, so that the HTML reading starts from an empty
    // document.
    document.GetChildren().Clear();
    Xml::ReadAsHtml(bytes, displayName, document);
  }
  const bool read = X3D::Parser::ReadDocument(document, scene);
  // Must run before the first edit; afterwards an edited value would be recorded as the one the
  // page holds.
  SceneSource::RememberReadValues(scene);
  return read;
}

// Every check comes before Store, so a refused edit leaves the scene as it was.
bool ApplyEdit(Scene& root, const FieldEdit& edit, std::string& problem) {
  X3DNode* node = FindNode(root, edit.path, problem);
  if (node == nullptr) return false;
  const std::wstring field = wexo::utf8::Decode(edit.field);
  for (const PropertyDescriptor& descriptor : node->GetDescriptors()) {
    if (!SameNameNoCase(field, descriptor.name)) continue;
    // Messages show the descriptor's spelling of the field, which may differ in case from what was
    // typed.
    const std::string where = edit.path + "." + wexo::utf8::Encode(std::wstring(descriptor.name));
    if (descriptor.readOnly) {
      problem = where + " is read-only";
      return false;
    }
    // Checked before the value is parsed: a field without an attribute could be changed in the
    // scene but never reach the page.
    if (Edit::AttributeNameOf(*node, descriptor).empty()) {
      problem = where + " has no attribute in the page, so it cannot be saved";
      return false;
    }
    const std::wstring text = wexo::utf8::Decode(edit.value);
    PropertyValue value{};
    std::string refusal;
    if (!Edit::ParseFieldValue(descriptor, text, value, refusal)) {
      problem = where + ": '" + edit.value + "' " + "refused: " + refusal;
      return false;
    }
    Store(*node, descriptor, value, text);
    return true;
  }
  problem = edit.path + " (" + node->GetTypeName() + ") has no field '" + edit.field + "'";
  return false;
}

}  // namespace EditTool
