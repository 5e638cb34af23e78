// Arbitrary bytes through the HTML route (the encoding check, gumbo's reading,
// the tree it builds) and then the reader into a fresh Scene, which is
// deleted. Nodes lost on the way show as live tracker entries and stop the run.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "X3D/X3DNodeSimple.h"
#include "X3D/X3DParser.h"
#include "XML/HtmlPage.h"
#include "XML/XmlDocument.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const size_t liveBefore = CMemoryTracker_GetLiveCount();
  {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    Xml::XmlDocument document;
    Xml::ReadAsHtml(bytes, "fuzz.htm", document);
    Scene* scene = VISTREL_NEW(Scene);
    X3D::Parser::ReadDocument(document, *scene);
    VISTREL_DELETE(scene);
  }
  if (CMemoryTracker_GetLiveCount() != liveBefore) {
    std::fprintf(stderr, "html_read_fuzzer: %zu tracked objects outlived the scene\n",
                 CMemoryTracker_GetLiveCount() - liveBefore);
    std::abort();
  }
  return 0;
}
