/*
 * Copies the positions of an element's start tag and attribute values into a NodeSource and hands
 * that to the node, counting the attributes first because the record is created for a given number
 * of entries.
 */
#include "X3D/X3DParserSource.h"

#include <memory>

#include "X3D/X3DNodeAbstracts.h"
#include "XML/XmlDocument.h"
#include "wexo/utf8.h"

namespace X3D {

void RecordSource(X3DNode& node, const Xml::XmlNode& element) {
  const Xml::XmlSourceRange& tag = element.GetSource();
  if (!tag.IsKnown()) return;
  const Xml::XmlAttributeList& attributes = element.GetAttributes();
  // Must apply the same test as the filling loop: of 3 attributes with 1 unknown, 2 entries are
  // asked for and written moves on twice.
  uint32_t known = 0;
  for (uint32_t i = 0; i < attributes.GetCount(); ++i) known += attributes.GetAt(i)->GetSource().IsKnown() ? 1 : 0;
  std::unique_ptr<NodeSource> source = NodeSource::Create(known, 0);
  source->tagBegin = tag.begin;
  source->tagLength = tag.length;
  source->attributesEnd = tag.mark;
  AttributeSource* written = source->Attributes();
  for (uint32_t i = 0; i < attributes.GetCount(); ++i) {
    const Xml::XmlAttribute& attribute = *attributes.GetAt(i);
    const Xml::XmlSourceRange& value = attribute.GetSource();
    if (!value.IsKnown()) continue;
    const wchar_t* name = attribute.GetName().GetBuffer();
    // A null name is recorded as an empty one.
    written->SetName(name != nullptr ? wexo::utf8::Encode(name, attribute.GetName().GetLength()) : std::string());
    written->valueBegin = value.begin;
    written->valueLength = value.length;
    written->quote = static_cast<char>(value.mark);
    ++written;
  }
  node.SetSource(std::move(source));
}

}  // namespace X3D
