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

namespace {

// Aborts when tracked objects made while it lived outlive it.
struct NothingOutlives {
  const size_t liveBefore = CMemoryTracker_GetLiveCount();
  ~NothingOutlives() {
    const size_t liveAfter = CMemoryTracker_GetLiveCount();
    if (liveAfter == liveBefore) return;
    std::fprintf(stderr, "html_read_fuzzer: %zu tracked objects outlived the scene\n", liveAfter - liveBefore);
    std::abort();
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  NothingOutlives check;
  Xml::XmlDocument document;
  Xml::ReadAsHtml(std::string(reinterpret_cast<const char*>(data), size), "fuzz.htm", document);
  Scene* scene = VISTREL_NEW(Scene);
  X3D::Parser::ReadDocument(document, *scene);
  VISTREL_DELETE(scene);
  return 0;
}
