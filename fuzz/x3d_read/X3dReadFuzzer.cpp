// Reads arbitrary bytes as a page, straight from memory, into a fresh Scene,
// then deletes it. Any node the reader made and lost (a replaced appearance
// that was not deleted, say) shows up as a live tracker entry and stops the run.
// Every mesh read also has its arrays built, as the first frame would.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "X3D/MeshNodes.h"
#include "X3D/NodeChildren.h"
#include "X3D/X3DNodeSimple.h"
#include "X3D/X3DParser.h"
#include "XML/XmlDocument.h"
#include "XML/XmlFileStream.h"
#include "render/MeshArrays.h"

namespace {

void BuildMeshes(X3DNode& node) {
  if (auto* mesh = dynamic_cast<X3DMeshGeometryNode*>(&node)) {
    OpenGL::MeshArrays arrays;
    OpenGL::BuildMeshArrays(*mesh, arrays);
  }
  SceneGraph::ForEachChild(node, [](X3DNode& child) { BuildMeshes(child); });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const size_t liveBefore = CMemoryTracker_GetLiveCount();
  {
    Xml::MemoryInputStream input(data, size);
    Xml::XmlDocument document;
    document.Load(input);
    Scene* scene = VISTREL_NEW(Scene);
    X3D::Parser::ReadDocument(document, *scene);
    BuildMeshes(*scene);
    VISTREL_DELETE(scene);
  }
  if (CMemoryTracker_GetLiveCount() != liveBefore) {
    std::fprintf(stderr, "x3d_read_fuzzer: %zu tracked objects outlived the scene\n",
                 CMemoryTracker_GetLiveCount() - liveBefore);
    std::abort();
  }
  return 0;
}
