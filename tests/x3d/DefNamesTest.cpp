// DEF names a node: the reader keeps the name as written on every node it
// makes from an element, and no longer reports DEF as an unexpected attribute.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ConsoleCapture.h"
#include "PageFiles.h"
#include "X3D/NodeChildren.h"
#include "X3D/TextureFile.h"
#include "X3D/X3DNodeSimple.h"
#include "X3D/X3DParser.h"

namespace {

// "Type:name" for every node below the scene, parents first.
void CollectNames(X3DNode& node, std::vector<std::string>& names) {
  SceneGraph::ForEachChild(node, [&names](X3DNode& child) {
    const std::wstring& def = child.GetDefName();
    names.push_back(std::string(child.GetTypeName()) + ":" + std::string(def.begin(), def.end()));
    CollectNames(child, names);
  });
}

TEST(DefNames, EveryNodeKindKeepsItsNameAndNothingIsReported) {
  TemporaryDirectory directory;
  directory.Write("page.htm",
                  PageWithScene("<transform DEF='table' translation='1 0 0'><shape DEF='Top'><appearance DEF='look'>"
                                "<material DEF='Red' diffuseColor='1 0 0'></material>"
                                "<imageTexture DEF='wood' url='wood.bmp'></imageTexture></appearance>"
                                "<box DEF='slab'></box></shape></transform>"
                                "<shape def='lower case'><cone DEF='c'></cone></shape>"
                                "<shape><cylinder DEF=''></cylinder></shape><shape><sphere DEF='s'></sphere></shape>"));
  const String modulePath{std::wstring(directory.Path().begin(), directory.Path().end()).c_str()};
  ConsoleCapture console;
  Scene* scene = VISTREL_NEW(Scene);
  ASSERT_TRUE(X3D::Parser::ReadWorld(modulePath, L"page.htm", scene));
  std::vector<std::string> names;
  CollectNames(*scene, names);
  VISTREL_DELETE(scene);

  const std::vector<std::string> expected = {
      "Transform:table", "Shape:Top", "Appearance:look", "Material:Red", "ImageTexture:wood", "Box:slab",
      "Shape:lower case", "Cone:c", "Shape:", "Cylinder:", "Shape:", "Sphere:s"};
  EXPECT_EQ(names, expected);
  EXPECT_TRUE(console.Texts().empty());
}

// A UTF-8 page's names and urls arrive as characters, not one per byte: the
// DEF name reads as written and the texture file named in it is found.
TEST(DefNames, NonAsciiNamesAndUrlsArriveAsWritten) {
  TemporaryDirectory directory;
  directory.Write("caf\xC3\xA9.png", "not read here");
  directory.Write("page.htm", PageWithScene("<shape DEF='caf\xC3\xA9'><appearance><imageTexture url='caf\xC3\xA9.png'>"
                                            "</imageTexture></appearance><box></box></shape>"));
  const std::wstring folder(directory.Path().begin(), directory.Path().end());
  Scene* scene = VISTREL_NEW(Scene);
  ASSERT_TRUE(X3D::Parser::ReadWorld(String(folder.c_str()), L"page.htm", scene));
  auto* shape = dynamic_cast<Shape*>(scene->GetChildren().at(0));
  ASSERT_NE(shape, nullptr);
  EXPECT_EQ(shape->GetDefName(), L"caf\u00E9");
  const std::wstring url = shape->GetAppearance()->GetTexture()->GetUrl();
  EXPECT_EQ(url, L"caf\u00E9.png");
  EXPECT_EQ(X3D::ResolveTextureFile(url, folder, L"/nonexistent"), folder + L"/caf\u00E9.png");
  VISTREL_DELETE(scene);
}

}  // namespace
