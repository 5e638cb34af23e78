// gumbo's tree to the element tree, walked with an explicit work list: a page
// nested a hundred thousand levels deep is built without exhausting the stack.
#include "XML/HtmlDocumentBuilder.h"

#include <gumbo.h>

#include <cstdint>
#include <memory>
#include <new>

#include <string>
#include <vector>

#include "Wexo_Wrapper/Tracking.h"
#include "XML/XmlDocument.h"
#include "wexo/utf8.h"

namespace Xml {

namespace {

String Decoded(const char* bytes, size_t length) {
  const std::wstring text = wexo::utf8::Decode(bytes, length);
  return String(text.c_str());
}

// gumbo names the elements it knows; any other keeps its written name, which
// the tokenizer matched with A-Z folded to a-z, so the same folding here.
String ElementName(const GumboElement& element) {
  if (element.tag != GUMBO_TAG_UNKNOWN) {
    const char* known = gumbo_normalized_tagname(element.tag);
    return Decoded(known, std::char_traits<char>::length(known));
  }
  GumboStringPiece written = element.original_tag;
  gumbo_tag_from_original_text(&written);
  std::string name(written.data != nullptr ? written.data : "", written.length);
  for (char& c : name) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return Decoded(name.data(), name.size());
}

// gumbo keeps where each piece was written, as pointers into the bytes it
// was given; implied elements and attributes it made itself have none.
bool IsWritten(const GumboStringPiece& piece, const char* bytes, size_t length) {
  return piece.data != nullptr && piece.length > 0 && piece.data >= bytes && piece.data + piece.length <= bytes + length;
}

// An attribute's value inside its quotes, or the whole of an unquoted one;
// an attribute written without a value ("<box solid>") has an empty one
// right after its name, marked '=' (a value given it needs its '=' too).
XmlSourceRange ValueSource(const GumboAttribute& attribute, const char* bytes, size_t length) {
  XmlSourceRange source;
  const GumboStringPiece& written = attribute.original_value;
  // gumbo hands a valueless attribute's name again as its written value.
  const bool valueless = !IsWritten(written, bytes, length) || written.data == attribute.original_name.data;
  if (valueless && IsWritten(attribute.original_name, bytes, length)) {
    source.begin = static_cast<uint64_t>(attribute.original_name.data + attribute.original_name.length - bytes);
    source.mark = '=';
    return source;
  }
  if (!IsWritten(written, bytes, length) || written.length > UINT32_MAX) return source;
  const char first = written.data[0];
  const bool quoted = (first == '"' || first == '\'') && written.length >= 2 && written.data[written.length - 1] == first;
  source.begin = static_cast<uint64_t>(written.data - bytes) + (quoted ? 1 : 0);
  source.length = static_cast<uint32_t>(written.length - (quoted ? 2 : 0));
  source.mark = static_cast<unsigned char>(quoted ? first : ' ');
  return source;
}

// The start tag as written; its attributes end before "/>" or ">", and never
// before the last attribute's value (an unquoted value may end in '/').
XmlSourceRange TagSource(const GumboElement& element, const char* bytes, size_t length) {
  XmlSourceRange source;
  const GumboStringPiece& tag = element.original_tag;
  if (!IsWritten(tag, bytes, length) || tag.length < 2 || tag.length > UINT32_MAX || tag.data[0] != '<' ||
      tag.data[tag.length - 1] != '>') {
    return source;
  }
  size_t attributesEnd = tag.length - 1;
  if (attributesEnd > 0 && tag.data[attributesEnd - 1] == '/') --attributesEnd;
  const uint64_t begin = static_cast<uint64_t>(tag.data - bytes);
  for (unsigned int i = 0; i < element.attributes.length; ++i) {
    const XmlSourceRange value =
        ValueSource(*static_cast<const GumboAttribute*>(element.attributes.data[i]), bytes, length);
    if (!value.IsKnown()) continue;
    const uint64_t valueEnd = value.begin + value.length + (value.mark == '"' || value.mark == '\'' ? 1 : 0);
    if (valueEnd > begin + attributesEnd && valueEnd <= begin + tag.length - 1) attributesEnd = valueEnd - begin;
  }
  source.begin = begin;
  source.length = static_cast<uint32_t>(tag.length);
  source.mark = static_cast<uint32_t>(attributesEnd);
  return source;
}

void AddAttributes(const GumboElement& element, XmlNode& node, const char* bytes, size_t length) {
  XmlAttributeList& attributes = node.GetAttributes();
  attributes.Reserve(element.attributes.length);
  for (unsigned int i = 0; i < element.attributes.length; ++i) {
    const auto* attribute = static_cast<const GumboAttribute*>(element.attributes.data[i]);
    const String name = Decoded(attribute->name, std::char_traits<char>::length(attribute->name));
    const String value = Decoded(attribute->value, std::char_traits<char>::length(attribute->value));
    XmlAttribute* added = VISTREL_NEW(XmlAttribute, name, value);
    added->SetSource(ValueSource(*attribute, bytes, length));
    attributes.Add(added);
  }
}

struct PendingElement {
  const GumboNode* source;
  XmlNode* parent;  // not owning: the tree owns it
};

// The element children of source, last first, so that the work list takes
// them in document order.
void PushChildren(const GumboVector& children, XmlNode* parent, std::vector<PendingElement>& pending) {
  for (unsigned int i = children.length; i > 0; --i) {
    const auto* child = static_cast<const GumboNode*>(children.data[i - 1]);
    if (child->type == GUMBO_NODE_ELEMENT) pending.push_back({child, parent});
  }
}

struct GumboOutputDeleter {
  const GumboOptions* options;
  void operator()(GumboOutput* output) const { gumbo_destroy_output(options, output); }
};

}  // namespace

void BuildFromHtml(const char* bytes, size_t length, XmlDocument& document) {
  GumboOptions options = kGumboDefaultOptions;
  options.max_errors = 0;  // the parse errors are not shown; keeping them costs memory
  GumboOutput* output = gumbo_parse_with_options(&options, bytes, length);
  if (output == nullptr) throw std::bad_alloc();
  std::unique_ptr<GumboOutput, GumboOutputDeleter> owned(output, GumboOutputDeleter{&options});

  std::vector<PendingElement> pending;
  PushChildren(output->document->v.document.children, &document, pending);
  while (!pending.empty()) {
    const PendingElement next = pending.back();
    pending.pop_back();
    const GumboElement& element = next.source->v.element;
    XmlNode* node = next.parent->AddChild(VISTREL_NEW(XmlNode, ElementName(element), next.parent));
    node->SetSource(TagSource(element, bytes, length));
    AddAttributes(element, *node, bytes, length);
    PushChildren(element.children, node, pending);
  }
}

}  // namespace Xml
