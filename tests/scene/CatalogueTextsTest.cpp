// The whole catalogue against the texts written in CatalogueTexts.h: every
// name in its place, every description word for word.
#include <gtest/gtest.h>

#include "CatalogueTexts.h"
#include "X3D/PropertyCatalog.h"

namespace {

// Checks the program's catalogue by two routes: its table, index by index, and
// GetPropertyDescription, name by name. Both tests take the expected side from CatalogueTexts.
TEST(CatalogueTexts, EveryEntryHasItsNameAndDescriptionInOrder) {
  ASSERT_EQ(PropertyCatalog::Count, 38);
  // Fatal, like the next check, because the loop uses one bound for both arrays and would read
  // past the end of a shorter one.
  ASSERT_EQ(CatalogueTexts::kCount, PropertyCatalog::Count);
  for (int i = 0; i < PropertyCatalog::Count; ++i) {
    const CatalogueTexts::Entry& expected = CatalogueTexts::kEntries[i];
    SCOPED_TRACE(testing::Message() << "entry " << i << " " << testing::PrintToString(expected.name));
    EXPECT_STREQ(PropertyCatalog::Entries[i].name, expected.name);
    EXPECT_STREQ(PropertyCatalog::Entries[i].description, expected.description);
  }
}

TEST(CatalogueTexts, TheLookupAnswersEachWrittenDescription) {
  for (const CatalogueTexts::Entry& expected : CatalogueTexts::kEntries) {
    SCOPED_TRACE(testing::PrintToString(expected.name));
    const wchar_t* found = GetPropertyDescription(expected.name);
    // Ends the test at the first name the lookup does not know.
    ASSERT_NE(found, nullptr);
    EXPECT_STREQ(found, expected.description);
  }
}

}  // namespace
