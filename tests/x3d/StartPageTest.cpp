// The start page: read without a word, showing what the viewer can do, and
// still a page a browser with X3DOM can display.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "ConsoleCapture.h"
#include "GraphDescription.h"
#include "PageFiles.h"
#include "X3D/StartPage.h"
#include "X3D/X3DNodeSimple.h"
#include "X3D/X3DParser.h"
#include "XML/XmlDocument.h"
#include "wexo/bitmap.h"

namespace {

const std::string kSourceDir = VISTREL_SOURCE_DIR;

// Keeps the low eight bits of each wide character, so the result is right for ASCII text and loses
// anything beyond it. The text must be non-null and end in a zero.
std::string Narrow(const wchar_t* text) {
  std::string bytes;
  for (const wchar_t* p = text; *p != L'\0'; ++p) bytes += static_cast<char>(*p);
  return bytes;
}

// Must stay below kSourceDir, because objects at namespace scope in one file are initialised in
// the order they are defined.
const std::string kPagePath = kSourceDir + "/" + Narrow(X3D::StartPage::PageFile);

class StartPage : public ::testing::Test {
protected:
  void SetUp() override {
    // The capture has to exist before ReadWorld runs, and its texts are stored in lines because it
    // ends with this function, before the test body looks at them.
    ConsoleCapture console;
    answer = X3D::Parser::ReadWorld(String(L"" VISTREL_SOURCE_DIR), X3D::StartPage::PageFile, scene);
    lines = console.Texts();
  }
  // googletest makes a new fixture for each test, so every test reads its own scene and frees it
  // here; node pointers gathered by Collect are dead afterwards.
  void TearDown() override { VISTREL_DELETE(scene); }

  // Every node below the scene, depth first.
  void Collect(X3DNode* node, std::vector<X3DNode*>& nodes) {
    // Lets the branches below pass an appearance, geometry, material or texture on without
    // checking whether there is one.
    if (node == nullptr) return;
    nodes.push_back(node);
    // Just these three kinds are descended into; another node is recorded, but nothing below it
    // is. A Transform holding one textured Shape gives Transform, Shape, Appearance, Material,
    // ImageTexture and then the geometry.
    if (auto* group = dynamic_cast<X3DGroupingNode*>(node)) {
      for (X3DBoundedObject* child : group->GetChildren()) Collect(child, nodes);
    } else if (auto* shape = dynamic_cast<X3DShapeNode*>(node)) {
      Collect(shape->GetAppearance(), nodes);
      Collect(shape->GetGeometry(), nodes);
    } else if (auto* appearance = dynamic_cast<Appearance*>(node)) {
      Collect(appearance->GetMaterial(), nodes);
      Collect(appearance->GetTexture(), nodes);
    }
  }

  Scene* scene = VISTREL_NEW(Scene);
  bool answer = false;
  std::vector<std::wstring> lines;
};

TEST_F(StartPage, ReadsWithoutAnyConsoleLine) {
  EXPECT_TRUE(answer);
  EXPECT_TRUE(lines.empty()) << Narrow(lines.empty() ? L"" : lines.front().c_str());
}

TEST_F(StartPage, ShowsEveryPrimitiveTransformAndMaterialValue) {
  std::vector<X3DNode*> nodes;
  Collect(scene, nodes);
  std::set<std::string> types;
  // Each flag stays set once a node has set it, so a single node that departs from the compared
  // values in one component is enough.
  bool scaled = false, translated = false, diffuse = false, specular = false;
  for (X3DNode* node : nodes) {
    types.insert(node->GetTypeName());
    if (auto* transform = dynamic_cast<Transform*>(node)) {
      const SFVec3f s = transform->GetScale();
      const SFVec3f t = transform->GetTranslation();
      scaled = scaled || s.x != 1 || s.y != 1 || s.z != 1;
      translated = translated || t.x != 0 || t.y != 0 || t.z != 0;
    }
    if (auto* material = dynamic_cast<Material*>(node)) {
      const SFColor d = material->GetDiffuseColor();
      const SFColor s = material->GetSpecularColor();
      diffuse = diffuse || d.r != 0.55f || d.g != 0.475f || d.b != 0.475f;
      specular = specular || s.r != 0 || s.g != 0 || s.b != 0;
    }
  }
  for (const char* type : {"Transform", "Shape", "Appearance", "Material", "ImageTexture", "Box", "Cone",
                           "Cylinder", "Sphere"}) {
    // types is a set, so the count is 1 however many nodes share the type: this checks presence,
    // not number.
    EXPECT_EQ(types.count(type), 1u) << type;
  }
  EXPECT_TRUE(scaled && translated && diffuse && specular);
}

// The viewer shows the cube -10 … 10; every solid (radius 1, scaled) stays well inside.
TEST_F(StartPage, EverySolidStaysInTheView) {
  for (X3DBoundedObject* child : scene->GetChildren()) {
    auto* transform = dynamic_cast<Transform*>(child);
    if (transform == nullptr) continue;
    const SFVec3f s = transform->GetScale();
    const SFVec3f t = transform->GetTranslation();
    // Whether the translation is scaled or not, the solid stays inside.
    for (float extent : {s.x * (t.x + 1), s.x * (t.x - 1), s.y * (t.y + 1), s.y * (t.y - 1), s.z * (t.z + 1),
                         s.z * (t.z - 1), t.x + s.x, t.x - s.x, t.y + s.y, t.y - s.y, t.z + s.z, t.z - s.z}) {
      // With scale 2 and translation 2 on an axis the extents are 2*3=6, 2*1=2, 4 and 0, which
      // pass; translation 3 gives 2*4=8, which fails because the bound itself is excluded.
      EXPECT_LT(std::abs(extent), 8.0f);
    }
  }
}

TEST_F(StartPage, TexturesAreSmall24BitBitmapsThatShipWithIt) {
  std::vector<X3DNode*> nodes;
  Collect(scene, nodes);
  int textures = 0;
  for (X3DNode* node : nodes) {
    auto* texture = dynamic_cast<ImageTexture*>(node);
    if (texture == nullptr) continue;
    ++textures;
    const std::string url = Narrow(texture->GetUrl());
    // rfind with position 0 can match at the very start alone, so this is a test for the prefix.
    EXPECT_EQ(url.rfind("Resources/", 0), 0u) << url;
    const std::string path = kSourceDir + "/" + url;
    LONG width = 0, height = 0;
    WORD bits = 0;
    // Stops the test on failure, since the size and bit depth checked below would otherwise still
    // be the zeros set above.
    ASSERT_TRUE(CBitmap_ReadFileInfo(std::wstring(path.begin(), path.end()).c_str(), &width, &height, &bits)) << path;
    EXPECT_EQ(bits, 24);
    EXPECT_GT(width, 0);
    EXPECT_LE(ReadFileBytes(path).size(), 16u * 1024u);
  }
  // Without this the loop would pass on a page that has no texture at all.
  EXPECT_GE(textures, 1);
}

TEST(StartPageFile, IsAnX3domPageForBrowsersToo) {
  const std::string page = ReadFileBytes(kPagePath);
  ASSERT_FALSE(page.empty());
  EXPECT_NE(page.find("<!DOCTYPE html>"), std::string::npos);
  EXPECT_NE(page.find("src=\"https://www.x3dom.org/download/x3dom.js\"></script>"), std::string::npos);
  EXPECT_NE(page.find("href=\"https://www.x3dom.org/download/x3dom.css\""), std::string::npos);
  // A browser resolves texture urls against the page in Resources/, the viewer
  // against its own directory: the base makes them agree.
  EXPECT_NE(page.find("<base href=\"../\"/>"), std::string::npos);

  Xml::XmlDocument document;
  ConsoleCapture console;
  document.Load(kPagePath.c_str());
  // The page must also get through the strict XML loader without a console line, so its markup has
  // to stay well-formed and not merely readable by a browser.
  EXPECT_EQ(console.Count(), 0u);
  const Xml::XmlNode* html = document.GetChildren().FindByName(L"html");
  ASSERT_NE(html, nullptr);
  ASSERT_NE(html->GetChildren().FindByName(L"head"), nullptr);
  const Xml::XmlNode* body = html->GetChildren().FindByName(L"body");
  ASSERT_NE(body, nullptr);
  const Xml::XmlNode* x3d = body->GetChildren().FindByName(L"x3d");
  ASSERT_NE(x3d, nullptr);
  EXPECT_NE(x3d->GetAttributes().FindByName(L"width"), nullptr);
  EXPECT_NE(x3d->GetAttributes().FindByName(L"height"), nullptr);
}

TEST(StartPageFile, IsInstalledBesideTheExecutables) {
  // Compares the bytes, so the copy under VISTREL_BIN_DIR has to be renewed whenever the source
  // page changes.
  EXPECT_EQ(ReadFileBytes(VISTREL_BIN_DIR "/Resources/sample_01.htm"), ReadFileBytes(kPagePath));
}

}  // namespace
