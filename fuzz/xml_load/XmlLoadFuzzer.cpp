// Loads arbitrary bytes as a document, straight from memory, then walks the
// tree so that every node and attribute the loader made is touched once.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "XML/XmlDocument.h"
#include "XML/XmlFileStream.h"

namespace {

size_t Walk(const Xml::XmlNode& root) {
  size_t visited = 0;
  std::vector<const Xml::XmlNode*> pending{&root};
  while (!pending.empty()) {
    const Xml::XmlNode* node = pending.back();
    pending.pop_back();
    visited += node->GetName().GetLength();
    const Xml::XmlAttributeList& attributes = node->GetAttributes();
    for (uint32_t i = 0; i < attributes.GetCount(); ++i) {
      visited += attributes.GetAt(i)->GetName().GetLength() + attributes.GetAt(i)->GetValue().GetLength();
    }
    const Xml::XmlNodeList& children = node->GetChildren();
    for (uint32_t i = 0; i < children.GetCount(); ++i) pending.push_back(children.GetAt(i));
  }
  return visited;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Xml::MemoryInputStream input(data, size);
  Xml::XmlDocument document;
  document.Load(input);
  volatile size_t visited = Walk(document);
  (void)visited;
  return 0;
}
