// The writer over every page of the test data: without an edit the page
// comes back byte for byte; one edit changes exactly that attribute's value
// (or adds the attribute at the end of its start tag), and the page written
// reads back with the edited value and otherwise the same tree and lines.
#include <gtest/gtest.h>

#include "EditPages.h"
#include "X3D/NodeSource.h"
#include "edit/EditablePage.h"
#include "edit/FieldText.h"

namespace {

class PageRoundTrip : public ::testing::TestWithParam<PageCase> {};

// What the writer must have written for one edit of node to text: the value
// replaced inside its quotes, or ` name="text"` before the tag's "/>" or ">".
std::string ExpectedAfterEdit(const std::string& original, const NodeSource& source, const char* attribute,
                              const std::wstring& text) {
  const Edit::PageEncoding encoding = Edit::PageEncoding::Detect(original);
  if (const AttributeSource* written = source.FindAttribute(attribute)) {
    const std::string quote = encoding.EncodeMarkup(std::string(1, written->quote));
    EXPECT_EQ(original.substr(written->valueBegin - quote.size(), quote.size()), quote);
    EXPECT_EQ(original.substr(written->valueBegin + written->valueLength, quote.size()), quote);
    return original.substr(0, written->valueBegin) + encoding.EncodeText(text) +
           original.substr(written->valueBegin + written->valueLength);
  }
  const uint64_t at = source.tagBegin + source.attributesEnd;
  const std::string rest = original.substr(at, source.tagBegin + source.tagLength - at);
  EXPECT_TRUE(rest == encoding.EncodeMarkup(">") || rest == encoding.EncodeMarkup("/>")) << "tag ends in '" << rest
                                                                                         << "'";
  return original.substr(0, at) + encoding.EncodeMarkup(std::string(" ") + attribute + "=\"") +
         encoding.EncodeText(text) + encoding.EncodeMarkup("\"") + original.substr(at);
}

struct FieldEditCase {
  const char* nodeType;
  const wchar_t* field;
  const char* attribute;
  float x, y, z;
  const wchar_t* text;
};

// Fields the reader reads, so that the page written reads back with them.
const FieldEditCase kEdits[] = {
    {"Material", L"DiffuseColor", "diffuseColor", 1.0f, 0.5f, 0.0f, L"1 0.5 0"},
    {"Transform", L"Scale", "scale", 2.0f, 0.25f, 3.0f, L"2 0.25 3"},
    {"Transform", L"Translation", "translation", -1.5f, 0.0f, 1e-3f, L"-1.5 0 0.001"},
};

TEST_P(PageRoundTrip, WithoutEditsTheBytesComeBackAsTheyWere) {
  const PageCase& page = GetParam();
  ReadPage scene = ReadFromBytes(page.bytes);
  Edit::EditablePage editable;
  editable.Adopt("page.htm", page.bytes);
  Edit::WritePlan plan;
  EXPECT_EQ(editable.Render(*scene.scene, &plan), page.bytes);
  EXPECT_TRUE(plan.patches.empty());
  EXPECT_TRUE(plan.unsaved.empty());
}

TEST_P(PageRoundTrip, OneEditChangesExactlyItsAttributeAndReadsBack) {
  const PageCase& page = GetParam();
  size_t edited = 0;
  for (const FieldEditCase& edit : kEdits) {
    SCOPED_TRACE(edit.attribute);
    ReadPage before = ReadFromBytes(page.bytes);
    X3DNode* node = FirstNodeOfType(*before.scene, edit.nodeType);
    if (node == nullptr) continue;  // a page without this node
    ++edited;
    ASSERT_NE(node->GetSource(), nullptr);
    if (edit.nodeType == std::string("Material")) {
      node->SetColorProperty(edit.field, edit.x, edit.y, edit.z);
    } else {
      node->SetVectorProperty(edit.field, edit.x, edit.y, edit.z);
    }
    Edit::EditablePage editable;
    editable.Adopt("page.htm", page.bytes);
    const std::string written = editable.Render(*before.scene);
    EXPECT_EQ(written, ExpectedAfterEdit(page.bytes, *node->GetSource(), edit.attribute, edit.text));

    ReadPage after = ReadFromBytes(written);
    EXPECT_EQ(TreeText(*after.scene), TreeText(*before.scene));
    EXPECT_EQ(after.console, before.console);
  }
  // The generated pages hold every node edited here, in every encoding.
  if (page.name.rfind("generated", 0) == 0) {
    EXPECT_EQ(edited, std::size(kEdits));
  }
}

TEST_P(PageRoundTrip, AnEditUndoneWritesNothing) {
  const PageCase& page = GetParam();
  ReadPage scene = ReadFromBytes(page.bytes);
  X3DNode* material = FirstNodeOfType(*scene.scene, "Material");
  if (material == nullptr) return;  // a page without a material
  const PropertyValue kept = *material->FindProperty(L"DiffuseColor");
  material->SetColorProperty(L"DiffuseColor", 0.125f, 0.25f, 0.5f);
  material->SetColorProperty(L"DiffuseColor", kept.w1.f, kept.w2.f, kept.w3.f);
  Edit::EditablePage editable;
  editable.Adopt("page.htm", page.bytes);
  EXPECT_EQ(editable.Render(*scene.scene), page.bytes);
}

INSTANTIATE_TEST_SUITE_P(TestData, PageRoundTrip, ::testing::ValuesIn(AllTestPages()),
                         [](const ::testing::TestParamInfo<PageCase>& info) {
                           std::string name;
                           for (char c : info.param.name) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                           return name + "_" + std::to_string(info.index);
                         });

}  // namespace
