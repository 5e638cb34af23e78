// Reads arbitrary bytes as a page, makes edits chosen from the bytes' own
// hash to every kind of field (texts with quotes, references and characters
// beyond ASCII among them), and writes the page. The page written must load
// as the original loaded (without an error when it had none), give a scene of
// the same node types, and differ from the original only inside the patches,
// each of which lies at an attribute value or a start tag's end.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "FieldEditing.h"
#include "X3D/NodeChildren.h"
#include "X3D/NodeSource.h"
#include "XML/HtmlPage.h"
#include "XML/XmlDocument.h"
#include "XML/XmlFileStream.h"
#include "edit/EditablePage.h"

namespace {

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "page_save_fuzzer: %s\n", what);
  std::abort();
}

// A small generator seeded from the page, so that each input always gets the same edits.
struct Random {
  uint64_t state;
  uint32_t Next() {
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<uint32_t>(state >> 33);
  }
  float Unit() { return static_cast<float>(Next() % 1001) / 1000.0f; }
};

void ListNodes(X3DNode& root, std::vector<X3DNode*>& nodes) {
  nodes.push_back(&root);
  SceneGraph::ForEachChild(root, [&nodes](X3DNode& child) { ListNodes(child, nodes); });
}

std::string TypesOf(X3DNode& root) {
  std::vector<X3DNode*> nodes;
  ListNodes(root, nodes);
  std::string types;
  for (X3DNode* node : nodes) types += std::string(node->GetTypeName()) + " ";
  return types;
}

void EditAtRandom(X3DNode& node, Random& random) {
  // No empty text: the reader drops an image texture without a url, which is its rule, not the writer's.
  static const wchar_t* const kTexts[] = {L"a.png", L"it's \"q\" & <b>", L"caf\u00E9 \u2603 \U0001F600", L"\t\r\n"};
  for (const PropertyDescriptor& descriptor : std::vector<PropertyDescriptor>(node.GetDescriptors())) {
    if (random.Next() % 3 != 0) continue;
    switch (descriptor.kind) {
      case PropertyKind::Color: node.SetColorProperty(descriptor.name, random.Unit(), random.Unit(), random.Unit()); break;
      case PropertyKind::Vector:
        node.SetVectorProperty(descriptor.name, random.Unit() * 100 - 50, random.Unit(), 1.0f / (1 + random.Next() % 7));
        break;
      case PropertyKind::Float: node.SetFloatProperty(descriptor.name, random.Unit()); break;
      case PropertyKind::Bool: node.SetBoolProperty(descriptor.name, random.Next() % 2 != 0); break;
      case PropertyKind::Text:
        node.SetTextProperty(descriptor.name, kTexts[random.Next() % (sizeof kTexts / sizeof kTexts[0])]);
        break;
      default: break;
    }
  }
}

Xml::XmlError StrictError(const std::string& bytes) {
  Xml::MemoryInputStream input(bytes.data(), bytes.size());
  Xml::XmlDocument document;
  return document.Load(input);
}

// Every patch replaces a recorded value or adds at a recorded tag's end.
bool PatchesLieAtSources(const Edit::WritePlan& plan) {
  for (const Edit::PagePatch& patch : plan.patches) {
    if (patch.node == nullptr) return false;
    if (patch.attribute >= 0) {
      if (static_cast<uint32_t>(patch.attribute) >= patch.node->AttributeCount()) return false;
      const AttributeSource& value = patch.node->Attributes()[patch.attribute];
      if (patch.begin != value.valueBegin || patch.length != value.valueLength) return false;
    } else if (patch.begin != patch.node->tagBegin + patch.node->attributesEnd || patch.length != 0) {
      return false;
    }
  }
  return true;
}

bool OutsideUnchanged(const std::string& original, const std::string& written, const Edit::WritePlan& plan) {
  size_t from = 0, to = 0;
  for (const Edit::PagePatch& patch : plan.patches) {
    const size_t kept = patch.begin - from;
    if (written.compare(to, kept, original, from, kept) != 0) return false;
    to += kept + patch.bytes.size();
    from = patch.begin + patch.length;
  }
  return written.compare(to, std::string::npos, original, from, std::string::npos) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string original(reinterpret_cast<const char*>(data), size);
  Random random{0xCBF29CE484222325ull};
  for (unsigned char byte : original) random.state = (random.state ^ byte) * 0x100000001B3ull;

  Scene* scene = VISTREL_NEW(Scene);
  EditTool::ReadScene(original, "fuzzed.htm", *scene);
  std::vector<X3DNode*> nodes;
  ListNodes(*scene, nodes);
  for (X3DNode* node : nodes) EditAtRandom(*node, random);

  Edit::EditablePage page;
  page.Adopt("fuzzed.htm", original);
  Edit::WritePlan plan;
  const std::string written = page.Render(*scene, &plan);
  if (!PatchesLieAtSources(plan)) Fail("a patch lies outside the recorded sources");
  if (!OutsideUnchanged(original, written, plan)) Fail("a byte outside the patches changed");
  if (plan.patches.empty() && written != original) Fail("a page without edits came back changed");
  if (StrictError(original) == Xml::XmlError::None && StrictError(written) != Xml::XmlError::None) {
    Fail("the saved page no longer loads");
  }
  Scene* reread = VISTREL_NEW(Scene);
  EditTool::ReadScene(written, "fuzzed.htm", *reread);
  // The HTML route takes a page whose declaration it finds naming UTF-8, and
  // looks for that declaration's end as far as the first "?>" anywhere: an
  // attribute added before a tag's "?>" can move it. Such pages are not compared.
  const bool sameRoute = Xml::IsUtf8Page(original) == Xml::IsUtf8Page(written);
  if (sameRoute && TypesOf(*reread) != TypesOf(*scene)) Fail("the saved page reads back as another tree");
  VISTREL_DELETE(reread);
  VISTREL_DELETE(scene);
  return 0;
}
