/*
 * Wraps three XML parsers, the project's own document tree, expat and pugixml, as functions that
 * read one file and answer whether it parsed. Each creates and frees its parser or tree within the
 * call, so a caller's timing includes the teardown.
 */
#include "PeerParsers.h"

#include <expat.h>
#include <fcntl.h>
#include <unistd.h>

#include <pugixml.hpp>

#include "XML/XmlDocument.h"

namespace XmlBench {

bool LoadOnce(const char* path) {
  Xml::XmlDocument tree;
  tree.Load(path);
  return tree.GetChildren().GetCount() == 1;
}

bool ExpatParseFile(const char* path, std::vector<char>& buffer, ExpatCounts& counts) {
  XML_Parser parser = XML_ParserCreate(nullptr);
  XML_SetUserData(parser, &counts);
  XML_SetElementHandler(
      parser,
      [](void* data, const XML_Char*, const XML_Char** attributes) {
        auto* c = static_cast<ExpatCounts*>(data);
        ++c->elements;
        // Expat passes names and values alternately up to a null pointer, hence the step of two.
        for (const XML_Char** a = attributes; *a != nullptr; a += 2) ++c->attributes;
      },
      [](void* data, const XML_Char*) { ++static_cast<ExpatCounts*>(data)->elements; });
  XML_SetCharacterDataHandler(parser, [](void* data, const XML_Char*, int length) {
    static_cast<ExpatCounts*>(data)->textBytes += static_cast<uint64_t>(length);
  });
  int descriptor = ::open(path, O_RDONLY);
  bool ok = descriptor >= 0;
  for (;;) {
    ssize_t count = ok ? ::read(descriptor, buffer.data(), buffer.size()) : 0;
    if (count < 0) ok = false;
    // End of file leads to one more, empty call marked final, which is where expat reports a
    // document cut short.
    bool last = count <= 0;
    if (XML_Parse(parser, buffer.data(), static_cast<int>(count > 0 ? count : 0), last) != XML_STATUS_OK) ok = false;
    if (last || !ok) break;
  }
  if (descriptor >= 0) ::close(descriptor);
  XML_ParserFree(parser);
  return ok;
}

bool PugixmlLoadFile(const char* path) {
  pugi::xml_document document;
  return static_cast<bool>(document.load_file(path));
}

}  // namespace XmlBench
