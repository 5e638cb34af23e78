// Load: the parser's start and end tags become the element tree.
#include <cstdint>
#include <cwchar>
#include <new>
#include <string>
#include <vector>

#include "Wexo_Wrapper/Tracking.h"
#include "Wexo_Wrapper/WexoAPI.h"
#include "XML/XmlDocument.h"
#include "XML/XmlPullParser.h"

namespace Xml {

namespace {

void WriteLoadError(const XmlPullParser& parser) {
  String message;
  message = parser.GetErrorMessage();
  const wchar_t* messageText = message.GetBuffer() != nullptr ? message.GetBuffer() : L"";
  std::wstring rowText = std::to_wstring(static_cast<int32_t>(parser.GetRow()));
  std::wstring columnText = std::to_wstring(static_cast<int32_t>(parser.GetColumn()));
  static const wchar_t kFormat[] = L"Xml::XmlDocument::Load() %ls at row %ls at column %ls.\n";
  std::vector<wchar_t> line(sizeof(kFormat) / sizeof(wchar_t) + message.GetLength() + rowText.size() +
                            columnText.size() + 1);
  std::swprintf(line.data(), line.size(), kFormat, messageText, rowText.c_str(), columnText.c_str());
  Console::WriteError(line.data());
}

// Only elements written with a start tag and an end tag reach the tree.
XmlError BuildTree(XmlDocument& document, XmlPullParser& parser) {
  std::vector<XmlNode*> openElements;  // not owning: each node belongs to its parent
  while (parser.Read()) {
    switch (parser.GetNodeKind()) {
      case NodeKindStartTag: {
        XmlNode* parent = openElements.empty() ? static_cast<XmlNode*>(&document) : openElements.back();
        XmlNode* node = VISTREL_NEW(XmlNode, parser.GetName(), parent);
        parent->AddChild(node);
        openElements.push_back(node);
        XmlAttributeList& attributes = node->GetAttributes();
        const uint64_t count = parser.GetAttributesCount();
        attributes.Reserve(static_cast<uint32_t>(count));
        for (uint64_t i = 0; i < count; ++i) {
          const XmlPullParser::Attribute& attribute = parser.GetAttributeAt(i);
          attributes.Add(VISTREL_NEW(XmlAttribute, attribute.name, attribute.value));
        }
        break;
      }
      case NodeKindEndTag:
        if (!openElements.empty()) openElements.pop_back();
        break;
      default:
        break;
    }
  }
  if (parser.GetError() != XmlError::None) WriteLoadError(parser);
  return parser.GetError();
}

template <typename Source>
XmlError LoadFrom(XmlDocument& document, Source&& source) {
  XmlError error = XmlError::None;
  XmlPullParser* parser = nullptr;
  try {
    parser = VISTREL_NEW(XmlPullParser, source);
    error = BuildTree(document, *parser);
  } catch (const std::bad_alloc&) {
    // The tree built so far stays; the document is simply cut short.
    Console::WriteError(L"Xml::XmlDocument::Load() Out of memory.\n");
  }
  VISTREL_DELETE(parser);
  return error;
}

}  // namespace

XmlError XmlDocument::Load(const char* path) { return LoadFrom(*this, path); }

XmlError XmlDocument::Load(std::istream& input) { return LoadFrom(*this, input); }

}  // namespace Xml
