// Load: the parser's start and end tags become the element tree.
#include <cstdint>
#include <cwchar>
#include <new>
#include <string>
#include <vector>

#include "Wexo_Wrapper/Tracking.h"
#include "Wexo_Wrapper/WexoAPI.h"
#include "XML/XmlDocument.h"
#include "XML/XmlLoadControl.h"
#include "XML/XmlPullParser.h"

namespace Xml {

namespace {

std::wstring FormatLoadError(const XmlPullParser& parser) {
  String message;
  message = parser.GetErrorMessage();
  const wchar_t* messageText = message.GetBuffer() != nullptr ? message.GetBuffer() : L"";
  std::wstring rowText = std::to_wstring(static_cast<int32_t>(parser.GetRow()));
  std::wstring columnText = std::to_wstring(static_cast<int32_t>(parser.GetColumn()));
  static const wchar_t kFormat[] = L"Xml::XmlDocument::Load() %ls at row %ls at column %ls.\n";
  std::vector<wchar_t> line(sizeof(kFormat) / sizeof(wchar_t) + message.GetLength() + rowText.size() +
                            columnText.size() + 1);
  std::swprintf(line.data(), line.size(), kFormat, messageText, rowText.c_str(), columnText.c_str());
  return line.data();
}

constexpr const wchar_t kOutOfMemoryLine[] = L"Xml::XmlDocument::Load() Out of memory.\n";

// The error line goes to the console, or to the control that keeps it.
void ReportLoadError(const wchar_t* line, LoadControl* control) {
  if (control != nullptr && control->keepErrorLine) {
    control->SetErrorLine(line);
  } else {
    Console::WriteError(line);
  }
}

// A start tag or an empty-element tag: the element with its attributes,
// appended to parent.
XmlNode* AddElement(XmlNode& parent, const XmlPullParser& parser) {
  XmlNode* node = parent.AddChild(VISTREL_NEW(XmlNode, parser.GetName(), &parent));
  node->SetSource(parser.GetTagSource());
  XmlAttributeList& attributes = node->GetAttributes();
  const uint64_t count = parser.GetAttributesCount();
  attributes.Reserve(static_cast<uint32_t>(count));
  for (uint64_t i = 0; i < count; ++i) {
    const XmlPullParser::Attribute& attribute = parser.GetAttributeAt(i);
    XmlAttribute* added = VISTREL_NEW(XmlAttribute, attribute.name, attribute.value);
    added->SetSource(XmlPullParser::GetValueSource(attribute));
    attributes.Add(added);
  }
  return node;
}

// <box/> is the same element as <box></box>: both reach the tree.
XmlError BuildTree(XmlDocument& document, XmlPullParser& parser) {
  parser.SetKeepText(false);  // the tree holds no text
  std::vector<XmlNode*> openElements;  // not owning: each node belongs to its parent
  while (parser.Read()) {
    XmlNode& parent = openElements.empty() ? static_cast<XmlNode&>(document) : *openElements.back();
    switch (parser.GetNodeKind()) {
      case NodeKindStartTag:
        openElements.push_back(AddElement(parent, parser));
        break;
      case NodeKindEmptyElementTag:
        AddElement(parent, parser);
        break;
      case NodeKindEndTag:
        if (!openElements.empty()) openElements.pop_back();
        break;
      default:
        break;
    }
  }
  return parser.GetError();
}

// What one load came to: the parser's error (None when the whole input was
// read; out of memory is no parser error) and whether it failed at all.
struct LoadOutcome {
  XmlError error = XmlError::None;
  bool failed = false;
};

// A cancelled load says nothing: the parser's complaint about the input it
// was cut off from is no fault of the document.
template <typename Source>
LoadOutcome LoadFrom(XmlDocument& document, Source&& source, LoadControl* control) {
  XmlPullParser* parser = nullptr;
  LoadOutcome outcome;
  try {
    parser = VISTREL_NEW(XmlPullParser, source);
    outcome.error = BuildTree(document, *parser);
    if (outcome.error != XmlError::None) {
      outcome.failed = true;
      if (control == nullptr || !control->IsCancelled()) {
        ReportLoadError(FormatLoadError(*parser).c_str(), control);
      }
    }
  } catch (const std::bad_alloc&) {
    // The tree built so far stays; the document is simply cut short.
    outcome.failed = true;
    if (control == nullptr || !control->IsCancelled()) ReportLoadError(kOutOfMemoryLine, control);
  }
  VISTREL_DELETE(parser);
  return outcome;
}

LoadResult ResultOf(const LoadOutcome& outcome, const LoadControl& control) {
  if (control.IsCancelled()) return LoadResult::Cancelled;
  return outcome.failed ? LoadResult::Failed : LoadResult::Loaded;
}

}  // namespace

XmlError XmlDocument::Load(const char* path) { return LoadFrom(*this, path, nullptr).error; }

XmlError XmlDocument::Load(std::istream& input) { return LoadFrom(*this, input, nullptr).error; }

LoadResult XmlDocument::Load(const char* path, LoadControl& control) {
  if (control.IsCancelled()) return LoadResult::Cancelled;
  ControlledFileStream input(control);
  // A file that cannot be opened fails as a plain load does, with its line.
  const LoadOutcome outcome =
      input.Open(path) ? LoadFrom(*this, input, &control) : LoadFrom(*this, path, &control);
  control.SetError(outcome.error);
  return ResultOf(outcome, control);
}

}  // namespace Xml
