// The property map behind every node: mutators, look-ups, text ownership and
// the typed accessors' fallbacks.
#include <gtest/gtest.h>

#include "Wexo_Wrapper/Tracking.h"
#include "X3D/PropertyCatalog.h"
#include "X3D/X3DNodeSimple.h"
#include "wexo/core.h"

namespace {

// Abstract levels made concrete without registering anything, so the typed
// accessors meet a node that lacks their property.
struct BareBounded : X3DBoundedObject {};
struct BareGeometry : X3DSpatialGeometryNode {};

// Case and trailing blanks count, so a caller must look a property up with exactly the spelling it
// was stored under.
TEST(PropertyStorage, NamesCompareExactly) {
  Box box;
  box.SetIntProperty(L"TreeItem", 7);
  EXPECT_TRUE(box.HasProperty(L"TreeItem"));
  EXPECT_FALSE(box.HasProperty(L"treeitem"));
  EXPECT_FALSE(box.HasProperty(L"TreeItem "));
  EXPECT_EQ(box.FindProperty(L"TREEITEM"), nullptr);
  EXPECT_EQ(box.FindProperty(L"TreeItem")->w1.i, 7);
}

TEST(PropertyStorage, NullNamesAreIgnored) {
  Box box;
  // The size is compared with this count and not with zero, because a new Box already holds
  // properties of its own, such as its size and solid flag.
  const size_t before = box.GetData()->properties.size();
  box.SetIntProperty(nullptr, 1);
  box.SetTextProperty(nullptr, L"x");
  box.SetVectorProperty(nullptr, 1, 2, 3);
  EXPECT_EQ(box.GetData()->properties.size(), before);
  EXPECT_EQ(box.FindProperty(nullptr), nullptr);
  EXPECT_FALSE(box.HasProperty(nullptr));
}

TEST(PropertyStorage, MutatorsReplaceTheWholeRecord) {
  Box box;
  box.SetVectorProperty(L"P", 1, 2, 3);
  // The vector filled all three words while a float needs only the first. Had the setter written
  // just w1, the bits of 2.0f and 3.0f would still stand in w2 and w3 below.
  box.SetFloatProperty(L"P", 0.5f);
  const PropertyValue* value = box.FindProperty(L"P");
  ASSERT_NE(value, nullptr);
  EXPECT_EQ(value->kind, PropertyKind::Float);
  EXPECT_FLOAT_EQ(value->w1.f, 0.5f);
  EXPECT_EQ(value->w2.u, 0u);
  EXPECT_EQ(value->w3.u, 0u);

  // The pointer from the first look-up is used on purpose for the rest of the test: setting an
  // existing name rewrites its record in place, whatever the kind.
  box.SetBoolProperty(L"P", true);
  EXPECT_EQ(value->kind, PropertyKind::Bool);
  EXPECT_EQ(value->w1.bits, 1);  // the high half of the pointer-sized word is clear
  box.SetColorProperty(L"P", 0.1f, 0.2f, 0.3f);
  EXPECT_EQ(value->kind, PropertyKind::Color);
  EXPECT_FLOAT_EQ(value->w3.f, 0.3f);
}

TEST(PropertyStorage, FoundValuesKeepTheirAddressAndWritesShowThrough) {
  Transform transform(1, 1, 1, 0, 0, 0);
  PropertyValue* scale = transform.FindProperty(PropertyCatalog::Scale());
  ASSERT_NE(scale, nullptr);
  // The names all differ, so 200 entries are added while the pointer is held. If growth moved the
  // records, code that keeps such a pointer would be left with a dangling one.
  for (int i = 0; i < 200; ++i) transform.SetIntProperty((L"Extra" + std::to_wstring(i)).c_str(), i);
  EXPECT_EQ(transform.FindProperty(PropertyCatalog::Scale()), scale);
  // The property grid writes edited values straight into the record.
  scale->w2.f = 4.0f;
  // The second word is the y part. GetScale reads the record itself and no cached copy, so y goes
  // from 1 to 4 without any setter being called.
  EXPECT_FLOAT_EQ(transform.GetScale().y, 4.0f);
}

TEST(PropertyStorage, BoolsReadOnlyTheLowByte) {
  Shape shape;
  PropertyValue* render = shape.FindProperty(PropertyCatalog::Render());
  // Any non-zero low byte counts as true, not just 1. In 0x100 further down the word is non-zero
  // but its low byte is 0, so that reads as false.
  render->w1.u = 2;
  EXPECT_TRUE(shape.GetRender());
  render->w1.u = 0x100;
  EXPECT_FALSE(shape.GetRender());
}

TEST(PropertyText, ReplacingATextReleasesTheOldCopy) {
  const size_t baseline = CMemoryTracker_GetLiveCount();
  {
    Box box;
    // Counted once the box exists, so that blocks tracked by its construction do not blur the
    // checks on the text.
    const size_t withBox = CMemoryTracker_GetLiveCount();
    box.SetTextProperty(L"Note", L"first");
    // This pointer belongs to the property and is good only until the next write to "Note"; after
    // that it must not be read.
    const wchar_t* first = box.FindProperty(L"Note")->w1.text;
    EXPECT_TRUE(CMemoryTracker_IsLive(first));
    EXPECT_EQ(CMemoryTracker_GetLiveCount(), withBox + 1);

    box.SetTextProperty(L"Note", L"second");
    EXPECT_STREQ(box.FindProperty(L"Note")->w1.text, L"second");
    // Still one more than the bare box: "second" added a block and "first" gave one back.
    EXPECT_EQ(CMemoryTracker_GetLiveCount(), withBox + 1);

    box.SetIntProperty(L"Note", 3);  // a text overwritten by another kind is released too
    EXPECT_EQ(CMemoryTracker_GetLiveCount(), withBox);

    // A null text is stored and not refused. The entry has kind Text with a null pointer, so code
    // reading texts must test the pointer as well as the kind.
    box.SetTextProperty(L"Note", nullptr);
    EXPECT_EQ(box.FindProperty(L"Note")->kind, PropertyKind::Text);
    EXPECT_EQ(box.FindProperty(L"Note")->w1.text, nullptr);
  }
  EXPECT_EQ(CMemoryTracker_GetLiveCount(), baseline);
}

TEST(PropertyText, AssignAndReleaseHelpersOwnTheCopy) {
  const size_t baseline = CMemoryTracker_GetLiveCount();
  // This record belongs to no node, so the test has to release its text itself before the count
  // can return to the baseline.
  PropertyValue value{};
  value.kind = PropertyKind::Int;
  value.w1.i = 12;
  // The kinds share the storage of w1, so without the check on kind the number 12 would be freed
  // as if it were an address.
  ReleasePropertyText(value);  // not a text: left alone
  EXPECT_EQ(value.w1.i, 12);

  AssignPropertyText(value, L"edited");
  EXPECT_EQ(value.kind, PropertyKind::Text);
  EXPECT_STREQ(value.w1.text, L"edited");
  AssignPropertyText(value, L"again");
  EXPECT_EQ(CMemoryTracker_GetLiveCount(), baseline + 1);
  ReleasePropertyText(value);
  // Release also clears the pointer, and that is what lets the second call find nothing to free.
  EXPECT_EQ(value.w1.text, nullptr);
  ReleasePropertyText(value);  // twice is harmless
  EXPECT_EQ(CMemoryTracker_GetLiveCount(), baseline);
}

TEST(PropertyText, ReleaseContentKeepsTheEntryWithANullText) {
  const size_t baseline = CMemoryTracker_GetLiveCount();
  // Made with the tracked allocator, so the node and its text both count and the baseline is
  // reached only once both are gone.
  auto* texture = VISTREL_NEW(ImageTexture, L"wood.bmp");
  EXPECT_STREQ(texture->GetUrl(), L"wood.bmp");
  texture->ReleaseContent();
  const PropertyValue* url = texture->FindProperty(PropertyCatalog::Url());
  ASSERT_NE(url, nullptr);
  EXPECT_EQ(url->kind, PropertyKind::Text);
  EXPECT_EQ(url->w1.text, nullptr);
  EXPECT_EQ(texture->GetUrl(), nullptr);
  // The second release, and then the deletion, meet the null text left by the first; the url must
  // not be freed again by either.
  texture->ReleaseContent();
  VISTREL_DELETE(texture);
  EXPECT_EQ(CMemoryTracker_GetLiveCount(), baseline);
}

TEST(PropertyText, UrlOfAnotherKindIsNoText) {
  ImageTexture texture(L"a.bmp");
  // A getter that ignored the kind would hand out 0x1234 as a text address. GetUrl answers null
  // instead, the same as for a released text.
  texture.SetIntProperty(PropertyCatalog::Url(), 0x1234);
  EXPECT_EQ(texture.GetUrl(), nullptr);
}

TEST(TypedAccessors, FallBackWhenThePropertyIsAbsent) {
  BareBounded bounded;
  EXPECT_FALSE(bounded.HasProperty(PropertyCatalog::Render()));
  // A node without the property counts as drawn. Once a value is stored it wins, as the false
  // below shows.
  EXPECT_TRUE(bounded.GetRender());
  bounded.SetBoolProperty(PropertyCatalog::Render(), false);
  EXPECT_FALSE(bounded.GetRender());

  BareGeometry geometry;
  const SFVec3f size = geometry.GetSize();
  EXPECT_FLOAT_EQ(size.x, 2.0f);
  EXPECT_FLOAT_EQ(size.y, 2.0f);
  EXPECT_FLOAT_EQ(size.z, 2.0f);
  EXPECT_TRUE(geometry.GetDescriptors().empty());
}

TEST(TypedAccessors, SphereAndBoxStartWithSizeTwoAndSolid) {
  Sphere sphere;
  Box box;
  // The casts give both list elements one pointer type; the compiler cannot deduce a list from a
  // Sphere pointer and a Box pointer.
  for (X3DSpatialGeometryNode* node : {static_cast<X3DSpatialGeometryNode*>(&sphere),
                                       static_cast<X3DSpatialGeometryNode*>(&box)}) {
    SCOPED_TRACE(node->typeName);
    EXPECT_FLOAT_EQ(node->GetSize().x, 2.0f);
    EXPECT_FLOAT_EQ(node->GetSize().y, 2.0f);
    EXPECT_FLOAT_EQ(node->GetSize().z, 2.0f);
    EXPECT_TRUE(node->FindProperty(PropertyCatalog::Solid())->BoolValue());
  }
}

TEST(MaterialValues, ReadTheStoredValuesAndSwapColours) {
  // The three arguments are the diffuse colour; the other values checked here are the defaults a
  // new material stores.
  Material material(0.55f, 0.475f, 0.475f);
  EXPECT_FLOAT_EQ(material.GetAmbientIntensity(), 0.2f);
  EXPECT_FLOAT_EQ(material.GetShininess(), 0.2f);
  EXPECT_FLOAT_EQ(material.GetTransparency(), 0.0f);
  const SFColor emissive = material.GetEmissiveColor();  // the stored black, not the fallback
  EXPECT_EQ(emissive.r, 0.0f);
  EXPECT_EQ(emissive.g, 0.0f);
  EXPECT_EQ(emissive.b, 0.0f);

  // The setter answers the colour it replaced, so a caller can put it back later.
  const SFColor previous = material.SetDiffuseColor(1, 0, 0);
  EXPECT_FLOAT_EQ(previous.r, 0.55f);
  EXPECT_FLOAT_EQ(previous.g, 0.475f);
  EXPECT_FLOAT_EQ(previous.b, 0.475f);
  EXPECT_FLOAT_EQ(material.GetDiffuseColor().r, 1.0f);
  EXPECT_FLOAT_EQ(material.GetDiffuseColor().g, 0.0f);

  const SFColor oldSpecular = material.SetSpecularColor(0.5f, 0.5f, 0.5f);
  EXPECT_EQ(oldSpecular.r, 0.0f);
  EXPECT_FLOAT_EQ(material.GetSpecularColor().b, 0.5f);
  EXPECT_EQ(material.GetDescriptors().size(), 6u);  // overwriting adds no descriptor
}

TEST(MaterialValues, SettingAColourOverATextReleasesItAndAnswersTheFallback) {
  const size_t baseline = CMemoryTracker_GetLiveCount();
  auto* material = VISTREL_NEW(Material, 0.1f, 0.2f, 0.3f);
  // This replaces the colour record made by the constructor. The next setter finds a text where it
  // expects a colour, so it answers the fallback 0.3, 0.6, 0.3 and not the earlier 0.1, 0.2, 0.3.
  material->SetTextProperty(PropertyCatalog::DiffuseColor(), L"not a colour");
  const SFColor previous = material->SetDiffuseColor(1, 1, 1);
  EXPECT_FLOAT_EQ(previous.r, 0.3f);
  EXPECT_FLOAT_EQ(previous.g, 0.6f);
  EXPECT_FLOAT_EQ(previous.b, 0.3f);
  EXPECT_EQ(material->FindProperty(PropertyCatalog::DiffuseColor())->kind, PropertyKind::Color);
  VISTREL_DELETE(material);
  EXPECT_EQ(CMemoryTracker_GetLiveCount(), baseline);
}

TEST(TransformValues, SettersOverwriteScaleAndTranslation) {
  Transform transform(1, 1, 1, 0, 0, 0);
  // Each axis gets a different number, so a setter or getter that mixed up the axes would fail.
  transform.SetScale(2, 3, 4);
  transform.SetTranslation(-1, 0.5f, 8);
  EXPECT_FLOAT_EQ(transform.GetScale().x, 2.0f);
  EXPECT_FLOAT_EQ(transform.GetScale().z, 4.0f);
  EXPECT_FLOAT_EQ(transform.GetTranslation().x, -1.0f);
  EXPECT_FLOAT_EQ(transform.GetTranslation().y, 0.5f);
  EXPECT_EQ(transform.FindProperty(PropertyCatalog::Scale())->kind, PropertyKind::Vector);
  EXPECT_EQ(transform.GetDescriptors().size(), 8u);  // with rotation, center and scale orientation
}

}  // namespace
