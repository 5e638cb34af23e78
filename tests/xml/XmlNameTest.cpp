// Element and attribute names are shared: one text per distinct name for the
// whole process, whichever document, thread or constructor made it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>

#include "Wexo_Wrapper/Tracking.h"
#include "XML/XmlDocument.h"
#include "XML/XmlFileStream.h"

namespace {

std::wstring Wide(const String& text) { return text.GetBuffer() != nullptr ? text.GetBuffer() : L""; }

void LoadBytes(Xml::XmlDocument& document, const std::string& bytes) {
  Xml::MemoryInputStream input(bytes.data(), bytes.size());
  ASSERT_EQ(document.Load(input), Xml::XmlError::None);
}

const Xml::XmlNode& Child(const Xml::XmlNode& node, uint32_t index) { return *node.GetChildren().GetAt(index); }

TEST(SharedNames, RepeatedNamesShareOneTextAcrossDocumentsAndConstructors) {
  Xml::XmlDocument first, second;
  LoadBytes(first, "<shape size=\"1\"><shape size=\"2\"></shape></shape>");
  LoadBytes(second, "<shape size=\"3\"></shape>");
  const Xml::XmlNode& outer = Child(first, 0);
  const Xml::XmlNode& inner = Child(outer, 0);
  EXPECT_EQ(&outer.GetName(), &inner.GetName());
  EXPECT_EQ(&outer.GetName(), &Child(second, 0).GetName());
  EXPECT_EQ(&outer.GetAttributes().GetAt(0)->GetName(), &inner.GetAttributes().GetAt(0)->GetName());
  EXPECT_EQ(Wide(inner.GetAttributes().GetAt(0)->GetValue()), L"2");  // values stay each their own

  // The tests' and the HTML route's constructors find the same texts.
  Xml::XmlNode bytes("shape", nullptr);
  Xml::XmlNode wide(String(L"shape"), nullptr);
  Xml::XmlAttribute attribute(String(L"size"), String(L"4"));
  EXPECT_EQ(&bytes.GetName(), &outer.GetName());
  EXPECT_EQ(&wide.GetName(), &outer.GetName());
  EXPECT_EQ(&attribute.GetName(), &outer.GetAttributes().GetAt(0)->GetName());
}

TEST(SharedNames, NamesAreDecodedOnceAndComparedByTheirCodePoints) {
  Xml::XmlDocument document;
  LoadBytes(document, "<gr\xC3\xBC\xC3\x9F" "e a\xE2\x82\xAC=\"\xE2\x82\xAC\"/>");
  const Xml::XmlNode& node = Child(document, 0);
  EXPECT_EQ(Wide(node.GetName()), L"gr\u00FC\u00DFe");
  EXPECT_EQ(Wide(node.GetAttributes().GetAt(0)->GetName()), L"a\u20AC");
  EXPECT_EQ(Wide(node.GetAttributes().GetAt(0)->GetValue()), L"\u20AC");
  // Bytes taken one per character are another name than their UTF-8 reading.
  Xml::XmlNode latin1("gr\xC3\xBC\xC3\x9F" "e", nullptr);
  EXPECT_NE(&latin1.GetName(), &node.GetName());
  EXPECT_EQ(Wide(latin1.GetName()), L"gr\u00C3\u00BC\u00C3\u009Fe");
  EXPECT_EQ(Wide(Xml::XmlNode().GetName()), L"");
}

// Finding by name folds ASCII letters and the wider letters alike, and a
// longer or shorter name is another name.
TEST(SharedNames, FindByNameFoldsCaseBeyondAscii) {
  Xml::XmlDocument document;
  LoadBytes(document, "<a Gr\xC3\xB6\xC3\x9F" "e=\"1\" k=\"2\" kk=\"3\" \xC3\x89t\xC3\xA9=\"4\"/>");
  const Xml::XmlAttributeList& attributes = Child(document, 0).GetAttributes();
  const struct {
    const wchar_t* name;
    const wchar_t* value;  // null: none found
  } cases[] = {{L"GR\u00D6\u00DFE", L"1"}, {L"gr\u00F6\u00DFe", L"1"}, {L"K", L"2"},      {L"KK", L"3"},
               {L"kkk", nullptr},          {L"\u00E9T\u00C9", L"4"},  {L"\u00E9t", nullptr}, {L"", nullptr}};
  for (const auto& c : cases) {
    const Xml::XmlAttribute* found = attributes.FindByName(c.name);
    if (c.value == nullptr) {
      EXPECT_EQ(found, nullptr) << Wide(String(c.name));
    } else {
      ASSERT_NE(found, nullptr) << Wide(String(c.name));
      EXPECT_EQ(Wide(found->GetValue()), c.value);
    }
  }
}

// A name too long to share is the node's own copy, freed with it and no
// object of its own for the tracker.
TEST(SharedNames, LongNamesAreCopiesOfTheirOwn) {
  const std::string longName(300, 'n');
  const size_t before = CMemoryTracker_GetLiveCount();
  {
    Xml::XmlDocument document;
    LoadBytes(document, "<" + longName + " " + longName + "=\"v\"/>");
    const Xml::XmlNode& node = Child(document, 0);
    EXPECT_EQ(Wide(node.GetName()), std::wstring(300, L'n'));
    EXPECT_EQ(Wide(node.GetAttributes().GetAt(0)->GetName()), std::wstring(300, L'n'));
    EXPECT_NE(&node.GetName(), &node.GetAttributes().GetAt(0)->GetName());
    EXPECT_EQ(CMemoryTracker_GetLiveCount(), before + 2);  // the node and its attribute
  }
  EXPECT_EQ(CMemoryTracker_GetLiveCount(), before);
}

// Names outlive the document that first read them, and are found alike from
// another thread.
TEST(SharedNames, OutliveTheirDocumentAndServeEveryThread) {
  std::vector<Xml::XmlNode*> released;
  {
    auto document = std::make_unique<Xml::XmlDocument>();
    LoadBytes(*document, "<uniqueToThisTest x=\"1\"/>");
    released = document->GetChildren().Release();
  }
  ASSERT_EQ(released.size(), 1u);
  EXPECT_EQ(Wide(released[0]->GetName()), L"uniqueToThisTest");
  const String* fromThread = nullptr;
  std::thread reader([&fromThread] {
    Xml::XmlDocument document;
    LoadBytes(document, "<uniqueToThisTest/>");
    fromThread = &Child(document, 0).GetName();
  });
  reader.join();
  EXPECT_EQ(fromThread, &released[0]->GetName());
  VISTREL_DELETE(released[0]);
}

}  // namespace
