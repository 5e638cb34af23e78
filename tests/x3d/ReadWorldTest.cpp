// X3D::Parser::ReadWorld over whole pages: the two-shape example, a page that
// breaks off, a missing file, and reading into a scene that already has content.
#include <gtest/gtest.h>

#include <string>

#include "ConsoleCapture.h"
#include "GraphDescription.h"
#include "InspectText.h"
#include "PageFiles.h"
#include "X3D/X3DNodeSimple.h"
#include "X3D/X3DParser.h"

namespace {

// The empty wide literal in front makes the compiler join the macro's narrow path literal to it as
// one wide literal, the form String is built from here.
const String kDataDir(L"" VISTREL_TEST_DATA_DIR);

// Owns one scene for the length of a test. A failing ASSERT leaves the test body early, and the
// destructor still deletes the scene then.
struct SceneHolder {
  Scene* scene = VISTREL_NEW(Scene);
  ~SceneHolder() { VISTREL_DELETE(scene); }
};

// at() throws for an index past the end and dynamic_cast gives null for a node of another type, so
// a reference that comes back is a child of type T. GoogleTest turns the exception into a failure;
// ASSERT macros are no option here, as they need a function returning void.
template <typename T>
T& ChildAs(X3DGroupingNode& group, size_t index) {
  auto* child = dynamic_cast<T*>(group.GetChildren().at(index));
  if (child == nullptr) throw std::runtime_error("child " + std::to_string(index) + " has another type");
  return *child;
}

// Checks each component on its own, so one mismatch does not hide the others. EXPECT_FLOAT_EQ
// allows a difference of 4 ULPs.
void ExpectVector(const SFVec3f& actual, float x, float y, float z) {
  EXPECT_FLOAT_EQ(actual.x, x);
  EXPECT_FLOAT_EQ(actual.y, y);
  EXPECT_FLOAT_EQ(actual.z, z);
}

void ExpectColor(const SFColor& actual, float r, float g, float b) {
  EXPECT_FLOAT_EQ(actual.r, r);
  EXPECT_FLOAT_EQ(actual.g, g);
  EXPECT_FLOAT_EQ(actual.b, b);
}

TEST(ReadWorld, TwoShapeExampleBuildsTheExpectedNodesSilently) {
  SceneHolder holder;
  // Has to exist before the read, or messages from it would go uncounted.
  ConsoleCapture console;
  ASSERT_TRUE(X3D::Parser::ReadWorld(kDataDir, L"worked_example.htm", holder.scene));
  EXPECT_EQ(console.Count(), 0u);

  Scene& scene = *holder.scene;
  ASSERT_EQ(scene.GetChildren().size(), 2u);

  auto& transform = ChildAs<Transform>(scene, 0);
  ExpectVector(transform.GetScale(), 0.5f, 0.5f, 0.5f);
  ExpectVector(transform.GetTranslation(), 1.0f, 0.0f, 0.0f);
  ASSERT_EQ(transform.GetChildren().size(), 1u);
  auto& innerShape = ChildAs<Shape>(transform, 0);
  ASSERT_NE(innerShape.GetAppearance(), nullptr);
  EXPECT_EQ(innerShape.GetAppearance()->GetTexture(), nullptr);
  auto* material = dynamic_cast<Material*>(innerShape.GetAppearance()->GetMaterial());
  ASSERT_NE(material, nullptr);
  ExpectColor(material->GetDiffuseColor(), 1.0f, 0.0f, 0.0f);
  ExpectColor(material->GetEmissiveColor(), 0.0f, 0.0f, 0.0f);
  ExpectColor(material->GetSpecularColor(), 0.0f, 0.0f, 0.0f);
  EXPECT_FLOAT_EQ(material->GetAmbientIntensity(), 0.2f);
  EXPECT_FLOAT_EQ(material->GetShininess(), 0.2f);
  EXPECT_FLOAT_EQ(material->GetTransparency(), 0.0f);
  auto* sphere = dynamic_cast<Sphere*>(innerShape.GetGeometry());
  ASSERT_NE(sphere, nullptr);
  ExpectVector(sphere->GetSize(), 2.0f, 2.0f, 2.0f);

  auto& shape = ChildAs<Shape>(scene, 1);
  ASSERT_NE(shape.GetAppearance(), nullptr);
  // Material and texture are separate slots: the first shape fills only the material, this one
  // only the texture.
  EXPECT_EQ(shape.GetAppearance()->GetMaterial(), nullptr);
  ImageTexture* texture = shape.GetAppearance()->GetTexture();
  ASSERT_NE(texture, nullptr);
  EXPECT_STREQ(texture->GetUrl(), L"images/wood.bmp");
  EXPECT_TRUE(texture->FindProperty(L"RepeatS")->BoolValue());  // repeatS="false" is not read
  EXPECT_TRUE(texture->FindProperty(L"RepeatT")->BoolValue());
  EXPECT_NE(dynamic_cast<Box*>(shape.GetGeometry()), nullptr);
}

TEST(ReadWorld, PageThatBreaksOffKeepsWhatWasBuiltAndReportsWhere) {
  SceneHolder holder;
  ConsoleCapture console;
  // The document model keeps the elements still open at the fault, so the
  // cone inside the unfinished shape is read as well.
  EXPECT_TRUE(X3D::Parser::ReadWorld(kDataDir, L"broken_after_two_shapes.htm", holder.scene));
  // Comparing the whole list also proves that the fault is reported once and that no other error
  // follows it, although the answer is true.
  EXPECT_EQ(console.Texts(WEXO_CONSOLE_ERROR),
            std::vector<std::wstring>{L"Xml::XmlDocument::Load() Unexpected end tag. at row 7 at column 14.\n"});
  EXPECT_EQ(DescribeGraph(*holder.scene),
            "Scene[Shape{-, Box}, Transform(S 1 1 1, T 1 2 3)[Shape{-, Sphere}, Shape{-, Cone}]]");
}

TEST(ReadWorld, MissingFileAnswersFalseSilentlyAndLeavesTheTargetAlone) {
  SceneHolder holder;
  ConsoleCapture console;
  EXPECT_FALSE(X3D::Parser::ReadWorld(kDataDir, L"no_such_page.htm", holder.scene));
  EXPECT_FALSE(X3D::Parser::ReadWorld(kDataDir, L"", holder.scene));  // the directory itself is no page
  EXPECT_EQ(console.Count(), 0u);
  EXPECT_TRUE(holder.scene->GetChildren().empty());
}

TEST(ReadWorld, NullTargetIsRefused) {
  ConsoleCapture console;
  // Only the answer is checked; whether a message comes with it is left open.
  EXPECT_FALSE(X3D::Parser::ReadWorld(kDataDir, L"worked_example.htm", nullptr));
}

TEST(ReadWorld, ContentIsAppendedAfterWhatTheTargetHolds) {
  SceneHolder holder;
  // An empty shape, described as Shape{-, -}, marks what the scene held before the reads.
  holder.scene->AddChild(VISTREL_NEW(Shape));
  ASSERT_TRUE(X3D::Parser::ReadWorld(kDataDir, L"worked_example.htm", holder.scene));
  ASSERT_TRUE(X3D::Parser::ReadWorld(kDataDir, L"worked_example.htm", holder.scene));
  // The text for one reading. It is expected twice, because the second read must add its own nodes
  // and replace nothing from the first.
  const std::string page =
      "Transform(S 0.5 0.5 0.5, T 1 0 0)[Shape{Appearance{Material(D 1 0 0, S 0 0 0), -}, Sphere}], "
      "Shape{Appearance{-, ImageTexture('images/wood.bmp', repeat 1 1)}, Box}";
  EXPECT_EQ(DescribeGraph(*holder.scene), "Scene[Shape{-, -}, " + page + ", " + page + "]");
}

TEST(ReadWorld, EveryNodeGoesWithTheScene) {
  // Taken before the holder exists, so the scene itself is part of the balance.
  const size_t before = CMemoryTracker_GetLiveCount();
  {
    SceneHolder holder;
    ASSERT_TRUE(X3D::Parser::ReadWorld(kDataDir, L"worked_example.htm", holder.scene));
    // Shows that the tracker counts these objects; without it the equality after the block could
    // hold and prove nothing.
    EXPECT_GT(CMemoryTracker_GetLiveCount(), before);
  }
  EXPECT_EQ(CMemoryTracker_GetLiveCount(), before);
}

TEST(ReadWorld, DirectoryNamesBeyondAsciiAreFound) {
  // The name is given as UTF-8 bytes: c3 a9 is U+00E9 and e6 97 a5 is U+65E5, the characters
  // looked for in the wide path below.
  TemporaryDirectory directory("vistrel-x3d-\xc3\xa9t\xc3\xa9-\xe6\x97\xa5");
  directory.Write("page.htm", PageWithScene("<shape><cone></cone></shape>"));
  // The directory as wexo reports paths: decoded from UTF-8.
  const String modulePath(Inspect::DecodeUtf8(directory.Path()).c_str());
  // Makes sure the path holds decoded characters, not one per byte, before the reader is tried
  // with it.
  ASSERT_NE(std::wstring(modulePath.GetBuffer()).find(L"\u00e9t\u00e9-\u65e5"), std::wstring::npos);

  SceneHolder holder;
  ConsoleCapture console;
  ASSERT_TRUE(X3D::Parser::ReadWorld(modulePath, L"page.htm", holder.scene));
  EXPECT_EQ(console.Count(), 0u);
  EXPECT_EQ(DescribeGraph(*holder.scene), "Scene[Shape{-, Cone}]");
}

}  // namespace
