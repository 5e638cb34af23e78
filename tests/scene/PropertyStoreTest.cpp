// The compact store behind every node's properties: values stay where they
// are while others are added, every kind keeps its words, names read back in
// name order, and catalogue names are kept as the catalogue's own texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "X3D/GroupNodes.h"
#include "X3D/PropertyCatalog.h"
#include "X3D/PropertyStore.h"
#include "X3D/X3DNodeSimple.h"
#include "wexo/core.h"

namespace {

std::vector<std::wstring> Names(const PropertyStore& store) {
  std::vector<std::wstring> names;
  for (const PropertyEntry& entry : store) names.push_back(entry.first);
  return names;
}

TEST(PropertyStore, ValuesKeepTheirAddressesWhileTheStoreGrows) {
  PropertyStore store;
  std::vector<PropertyValue*> values;
  std::vector<std::wstring> names;
  for (int i = 0; i < 40; ++i) {
    names.push_back(L"p" + std::to_wstring(39 - i));  // each sorts before the ones before it
    PropertyValue& value = store[names.back().c_str()];
    value.kind = PropertyKind::Int;
    value.w1.i = i;
    values.push_back(&value);
    for (int k = 0; k <= i; ++k) ASSERT_EQ(&store[names[k].c_str()], values[k]) << i << " " << k;
  }
  EXPECT_EQ(store.size(), 40u);
  for (int i = 0; i < 40; ++i) EXPECT_EQ(values[i]->w1.i, i);
}

// Erasing one entry leaves the others where they were, and the store takes
// new entries afterwards; erasing the last one empties it, with no leak.
TEST(PropertyStore, ErasingAnEntryMovesNoOther) {
  const size_t live = CMemoryTracker_GetLiveCount();
  {
    PropertyStore store;
    PropertyValue* a = &store[L"a"];
    PropertyValue* c = &store[L"c"];
    store[L"b"].w1.i = 7;
    store.erase(L"b");
    store.erase(L"absent");
    EXPECT_EQ(store.size(), 2u);
    EXPECT_EQ(store.find(L"b"), store.end());
    EXPECT_EQ(&store[L"a"], a);
    EXPECT_EQ(&store[L"c"], c);
    EXPECT_EQ(store[L"b"].w1.i, 0);  // a new, zeroed entry
    store.erase(L"a");
    store.erase(L"b");
    store.erase(L"c");
    EXPECT_TRUE(store.empty());
    store[L"d"].w1.i = 1;
    EXPECT_EQ(store.size(), 1u);
  }
  EXPECT_EQ(CMemoryTracker_GetLiveCount(), live);
}

TEST(PropertyStore, EveryKindKeepsItsWordsThroughANode) {
  Box box;
  box.SetVectorProperty(L"v", 1, 2, 3);
  box.SetColorProperty(L"c", 0.25f, 0.5f, 0.75f);
  box.SetBoolProperty(L"b", true);
  box.SetFloatProperty(L"f", 1.5f);
  box.SetIntProperty(L"i", -7);
  box.SetTextProperty(L"t", L"text");
  const X3DNode& node = box;
  EXPECT_EQ(node.FindProperty(L"v")->kind, PropertyKind::Vector);
  EXPECT_EQ(node.FindProperty(L"v")->w3.f, 3.0f);
  EXPECT_EQ(node.FindProperty(L"c")->kind, PropertyKind::Color);
  EXPECT_EQ(node.FindProperty(L"c")->w2.f, 0.5f);
  EXPECT_TRUE(node.FindProperty(L"b")->BoolValue());
  EXPECT_EQ(node.FindProperty(L"f")->w1.f, 1.5f);
  EXPECT_EQ(node.FindProperty(L"i")->w1.i, -7);
  ASSERT_TRUE(node.FindProperty(L"t")->IsText());
  EXPECT_STREQ(node.FindProperty(L"t")->w1.text, L"text");
  // A text replaced by a number is released, and the entry stays where it was.
  const PropertyValue* at = node.FindProperty(L"t");
  box.SetIntProperty(L"t", 3);
  EXPECT_EQ(node.FindProperty(L"t"), at);
  EXPECT_EQ(at->kind, PropertyKind::Int);
}

TEST(PropertyStore, NamesReadBackInOrderAndCatalogueNamesAreTheCataloguesTexts) {
  PropertyStore store;
  const std::wstring sameTextElsewhere = PropertyCatalog::Size();
  store[sameTextElsewhere.c_str()].w1.i = 1;
  store[L"zeta"].w1.i = 2;
  store[PropertyCatalog::BBoxCenter()].w1.i = 3;
  store[L"Alpha"].w1.i = 4;
  EXPECT_EQ(Names(store), (std::vector<std::wstring>{L"Alpha", L"BBoxCenter", L"Size", L"zeta"}));
  auto size = store.find(PropertyCatalog::Size());
  ASSERT_NE(size, store.end());
  EXPECT_EQ(size->first.c_str(), PropertyCatalog::Size());  // not the copy it was first named with
  EXPECT_EQ(size->second.w1.i, 1);
  EXPECT_EQ(store.find(L"size"), store.end());
  EXPECT_EQ(store.find(nullptr), store.end());
  EXPECT_EQ(&store[L"zeta"], &store.find(std::wstring(L"zeta").c_str())->second);
  const PropertyStore empty;
  EXPECT_TRUE(empty.empty());
  EXPECT_EQ(empty.begin(), empty.end());
  EXPECT_EQ(empty.find(L"Size"), empty.end());
}

// Nodes of a class share one descriptor list; a node given one more
// descriptor moves on to a list of its own, and the others keep theirs.
TEST(SharedDescriptors, NodesOfAClassShareOneListUntilOneDiffers) {
  Box first, second;
  EXPECT_EQ(&first.GetDescriptors(), &second.GetDescriptors());
  const std::vector<PropertyDescriptor> before = first.GetDescriptors();
  ASSERT_FALSE(before.empty());
  const PropertyDescriptor extra{PropertyCatalog::Url(), PropertyKind::Text, BoundCode::None, BoundCode::None, true};
  second.AddDescriptor(extra);
  EXPECT_NE(&first.GetDescriptors(), &second.GetDescriptors());
  EXPECT_EQ(first.GetDescriptors().size(), before.size());
  ASSERT_EQ(second.GetDescriptors().size(), before.size() + 1);
  EXPECT_EQ(second.GetDescriptors().back().name, PropertyCatalog::Url());
  EXPECT_TRUE(second.GetDescriptors().back().readOnly);
  Box third;
  third.AddDescriptor(extra);
  EXPECT_EQ(&third.GetDescriptors(), &second.GetDescriptors());
  Group group;  // the same descriptors as a level of detail: the same list
  LOD lod;
  EXPECT_EQ(&group.GetDescriptors(), &lod.GetDescriptors());
  Transform transform(1, 1, 1, 0, 0, 0);
  EXPECT_NE(&transform.GetDescriptors(), &first.GetDescriptors());
}

}  // namespace
