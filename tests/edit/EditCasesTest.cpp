// The edit plan's cases one by one: quotes and references in texts, a
// character the page's encoding cannot hold, several edits in one tag, the
// HTML route's unquoted values, fields no attribute carries, and a second
// save after the first.
#include <gtest/gtest.h>

#include "EditPages.h"
#include "PageFiles.h"
#include "X3D/NodeSource.h"
#include "edit/EditablePage.h"

namespace {

// Reads the page into a scene, lets the caller edit it, then renders that scene over the same
// bytes. Adopt has to get exactly the bytes the scene was read from, because each node's source
// records byte offsets into them; over other bytes the patches would land in the wrong places.
std::string Written(const std::string& page, const std::function<void(Scene&)>& edit) {
  ReadPage scene = ReadFromBytes(page);
  edit(*scene.scene);
  Edit::EditablePage editable;
  editable.Adopt("page.htm", page);
  return editable.Render(*scene.scene);
}

struct TextCase {
  const char* name;
  std::string page;
  const wchar_t* url;
  // Looked for as a substring of the page written, so a case may give the whole tag or just the
  // attribute that matters.
  std::string expectedTag;  // the image texture's tag as written
};

class UrlText : public ::testing::TestWithParam<TextCase> {};

// Checks both directions: the bytes written hold the expected references, and reading those bytes
// again gives the very text that was set. A value escaped twice, or not at all, fails at least one
// of the two.
TEST_P(UrlText, IsWrittenWithReferencesWhereNeeded) {
  const TextCase& c = GetParam();
  const std::string written = Written(c.page, [&c](Scene& scene) {
    FirstNodeOfType(scene, "ImageTexture")->SetTextProperty(L"Url", c.url);
  });
  EXPECT_NE(written.find(c.expectedTag), std::string::npos) << written;
  ReadPage back = ReadFromBytes(written);
  // Wrapped in a std::wstring so that the characters are compared, not two pointers.
  EXPECT_EQ(std::wstring(FirstNodeOfType(*back.scene, "ImageTexture")->FindProperty(L"Url")->w1.text), c.url);
}

const std::string kSingleQuoted =
    PageWithScene("<shape><appearance><imageTexture url='a.png'/></appearance></shape>");
const std::string kDoubleQuoted =
    PageWithScene("<shape><appearance><imageTexture url=\"a.png\"></imageTexture></appearance></shape>");

// The quote already around the value decides what is escaped: inside '…' an apostrophe becomes
// &apos; and a double quote stays, inside "…" it is the other way round, while > stays in both. A
// literal tab or line end would be read back as a space, hence &#x9; and &#xA;. ISO-8859-1 ends at
// U+00FF, so U+2603 becomes a reference while U+00E9 stays the single byte E9; UTF-8 stores U+2603
// as E2 98 83.
INSTANTIATE_TEST_SUITE_P(
    Cases, UrlText,
    ::testing::Values(
        TextCase{"single", kSingleQuoted, L"it's <b>&\"c\"", "<imageTexture url='it&apos;s &lt;b>&amp;\"c\"'/>"},
        TextCase{"double", kDoubleQuoted, L"it's <b>&\"c\"", "<imageTexture url=\"it's &lt;b>&amp;&quot;c&quot;\">"},
        TextCase{"tab_and_line_end", kDoubleQuoted, L"a\tb\nc", "url=\"a&#x9;b&#xA;c\""},
        TextCase{"latin1_cannot_hold", GeneratedPage(Xml::Encoding::EncodingIso8859_1, L'\u00E9', false),
                 L"snow\u2603caf\u00E9.png", "url='snow&#x2603;caf\xE9.png'"},
        TextCase{"utf8_holds_it", kSingleQuoted, L"snow\u2603.png", "url='snow\xE2\x98\x83.png'"}),
    [](const ::testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

// One replacement and two insertions in the same tag. Both insertions go to the same offset, just
// before "/>", so their order has to be kept: shininess first, then transparency. The replaced
// value keeps its single quotes; added attributes get double quotes.
TEST(EditCases, SeveralEditsInOneEmptyElementTagLandInOrder) {
  const std::string page = PageWithScene("<shape><appearance><material diffuseColor='1 0 0'/></appearance></shape>");
  const std::string written = Written(page, [](Scene& scene) {
    X3DNode* material = FirstNodeOfType(scene, "Material");
    material->SetColorProperty(L"DiffuseColor", 0, 0, 1);
    material->SetFloatProperty(L"Shininess", 0.75f);
    material->SetFloatProperty(L"Transparency", 0.1f);
  });
  EXPECT_EQ(written, PageWithScene("<shape><appearance><material diffuseColor='0 0 1' shininess=\"0.75\" "
                                   "transparency=\"0.1\"/></appearance></shape>"));
}

// The inner box is edited before the transform around it, though the transform's tag comes first
// in the page, so the output must not depend on the order of the edits. BBoxCenter becomes
// bboxCenter, with both leading capitals lowered.
TEST(EditCases, AddedBooleanAndSpatialFieldsUseTheirAttributeNames) {
  const std::string page = PageWithScene("<transform><shape><box></box></shape></transform>");
  const std::string written = Written(page, [](Scene& scene) {
    FirstNodeOfType(scene, "Box")->SetBoolProperty(L"Solid", false);
    FirstNodeOfType(scene, "Transform")->SetVectorProperty(L"BBoxCenter", 0.5f, 0, 0);
  });
  EXPECT_EQ(written, PageWithScene("<transform bboxCenter=\"0.5 0 0\"><shape><box solid=\"false\"></box></shape>"
                                   "</transform>"));
}

// An unquoted value ends at the first space, so 0 1 0 in place of red needs quotes added around
// it. The value beside it already has quotes, and there just the text between them changes.
TEST(EditCases, TheHtmlRouteQuotesAnUnquotedValue) {
  // Not well-formed XML (an unclosed br, an unquoted value): read as HTML.
  const std::string page =
      "<html><body><br><x3d><scene><shape><appearance><material diffuseColor=red specularColor=\"0 0 1\">"
      "</material></appearance></shape></scene></x3d></body></html>";
  const std::string written = Written(page, [](Scene& scene) {
    X3DNode* material = FirstNodeOfType(scene, "Material");
    material->SetColorProperty(L"DiffuseColor", 0, 1, 0);
    material->SetColorProperty(L"SpecularColor", 1, 1, 1);
  });
  EXPECT_EQ(written,
            "<html><body><br><x3d><scene><shape><appearance><material diffuseColor=\"0 1 0\" specularColor=\"1 1 1\">"
            "</material></appearance></shape></scene></x3d></body></html>");
}

// The bare name solid is completed to solid="false". Adding a second solid attribute would not do,
// as an HTML parser keeps the first of two with the same name.
TEST(EditCases, TheHtmlRouteGivesAnAttributeWithoutValueItsValue) {
  const std::string page = "<html><body><br><x3d><scene><shape><box solid></box></shape></scene></x3d></body></html>";
  const std::string written = Written(page, [](Scene& scene) { FirstNodeOfType(scene, "Box")->SetBoolProperty(L"Solid", false); });
  EXPECT_EQ(written, "<html><body><br><x3d><scene><shape><box solid=\"false\"></box></shape></scene></x3d></body></html>");
}

TEST(EditCases, FieldsNoAttributeCarriesAreListedAndNotWritten) {
  World world;
  // Takes the values as they are now for the ones read. The colour set next then differs from them
  // and counts as an edit.
  SceneSource::RememberReadValues(world);
  world.SetColorProperty(L"AmbientModel", 0.5f, 0.5f, 0.5f);
  const Edit::WritePlan plan = Edit::PlanEdits(world, std::string(), Edit::PageEncoding::Detect(std::string()));
  EXPECT_TRUE(plan.patches.empty());
  // An ASSERT, because the lines below index the first entry and must not run on an empty list.
  ASSERT_EQ(plan.unsaved.size(), 1u);
  EXPECT_EQ(plan.unsaved[0].field, L"AmbientModel");
  EXPECT_EQ(plan.unsaved[0].nodeType, "World");
}

// The first save moves everything behind the material's values. In UTF-16, '1 0 0' growing to
// '0.25 0.25 0.25' adds 9 characters or 18 bytes, and shininess="0.5" with its leading space adds
// 16 characters or 32 bytes, so the box's tag starts 50 bytes later. The second save has to work
// with the moved offsets, not with those of the original page.
TEST(EditCases, ASecondSaveWritesIntoTheBytesTheFirstWrote) {
  TemporaryDirectory folder("vistrel-edit");
  const std::string original = GeneratedPage(Xml::Encoding::EncodingUtf16LE, L'\u2603', true);
  const std::string path = folder.Write("page.htm", original);
  ReadPage scene = ReadFromBytes(original);
  Edit::EditablePage page;
  std::string reason;
  ASSERT_TRUE(page.Open(path, reason)) << reason;

  X3DNode* material = FirstNodeOfType(*scene.scene, "Material");
  material->SetColorProperty(L"DiffuseColor", 0.25f, 0.25f, 0.25f);
  material->SetFloatProperty(L"Shininess", 0.5f);
  ASSERT_TRUE(page.Save(*scene.scene, path, false).saved);
  // Now a value after the first edits, one in the same tag, and one added there again.
  material->SetColorProperty(L"DiffuseColor", 1, 1, 1);
  material->SetFloatProperty(L"Transparency", 0.5f);
  FirstNodeOfType(*scene.scene, "Box")->SetBoolProperty(L"Solid", false);
  const Edit::SaveOutcome second = page.Save(*scene.scene, path, false);
  ASSERT_TRUE(second.saved) << second.reason;
  // DiffuseColor, Transparency and Solid. Shininess is not counted again, since the first save
  // already put it into the page.
  EXPECT_EQ(second.changedValues, 3u);

  // The same edits made at once on the original give the same page.
  ReadPage fresh = ReadFromBytes(original);
  // A scene of its own, because the first scene's nodes have been through two saves, while this
  // render goes over the original bytes.
  X3DNode* freshMaterial = FirstNodeOfType(*fresh.scene, "Material");
  freshMaterial->SetColorProperty(L"DiffuseColor", 1, 1, 1);
  freshMaterial->SetFloatProperty(L"Shininess", 0.5f);
  freshMaterial->SetFloatProperty(L"Transparency", 0.5f);
  FirstNodeOfType(*fresh.scene, "Box")->SetBoolProperty(L"Solid", false);
  Edit::EditablePage atOnce;
  atOnce.Adopt("page.htm", original);
  EXPECT_EQ(ReadFileBytes(path), atOnce.Render(*fresh.scene));
  // And nothing is left to write.
  EXPECT_EQ(page.Render(*scene.scene), ReadFileBytes(path));
}

}  // namespace
