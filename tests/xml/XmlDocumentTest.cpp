// The element tree Load builds, its lists, and the console line for a fault.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "ConsoleCapture.h"
#include "XML/XmlDocument.h"
#include "XML/XmlFileStream.h"

namespace {

std::wstring Wide(const String& text) { return text.GetBuffer() != nullptr ? text.GetBuffer() : L""; }

struct Loaded {
  Xml::XmlDocument document;
  std::vector<std::wstring> errors;
};

void LoadBytes(Loaded& loaded, const std::string& bytes) {
  ConsoleCapture console;
  Xml::MemoryInputStream input(bytes.data(), bytes.size());
  loaded.document.Load(input);
  loaded.errors = console.Texts(WEXO_CONSOLE_ERROR);
}

// The tree written as name(child child …) with attributes as [name=value].
std::wstring Shape(const Xml::XmlNode& node) {
  std::wstring out = Wide(node.GetName());
  for (uint32_t i = 0; i < node.GetAttributes().GetCount(); ++i) {
    const Xml::XmlAttribute* attribute = node.GetAttributes().GetAt(i);
    out += L"[" + Wide(attribute->GetName()) + L"=" + Wide(attribute->GetValue()) + L"]";
  }
  if (node.GetChildren().GetCount() == 0) return out;
  out += L"(";
  for (uint32_t i = 0; i < node.GetChildren().GetCount(); ++i) {
    if (i > 0) out += L" ";
    out += Shape(*node.GetChildren().GetAt(i));
  }
  return out + L")";
}

struct TreeCase {
  const char* label;
  std::string input;
  std::wstring shape;  // of the document node, whose name is empty
  std::wstring error;  // the console line, or empty
};

std::ostream& operator<<(std::ostream& out, const TreeCase& c) { return out << c.label; }

class LoadedTree : public ::testing::TestWithParam<TreeCase> {};

TEST_P(LoadedTree, HoldsTheElementsReadBeforeAnyFault) {
  const TreeCase& c = GetParam();
  Loaded loaded;
  LoadBytes(loaded, c.input);
  EXPECT_EQ(Shape(loaded.document), c.shape);
  if (c.error.empty()) {
    EXPECT_TRUE(loaded.errors.empty());
  } else {
    EXPECT_EQ(loaded.errors, std::vector<std::wstring>{c.error});
  }
}

const TreeCase kTreeCases[] = {
    {"page with an empty-element scene",
     "<!DOCTYPE html><html><body><x3d><scene/></x3d></body></html>", L"(html(body(x3d)))", L""},
    {"text, comments, CDATA and instructions leave nothing",
     "<?xml version=\"1.0\"?><!--c--><a>t&amp;<![CDATA[x]]><?p q?>&e;<b></b></a>", L"(a(b))", L""},
    {"attributes in the order written", "<a z=\"1\" y=\"2\" x=\"3\"></a>", L"(a[z=1][y=2][x=3])", L""},
    {"attribute names differing in case are both kept", "<a b=\"1\" B=\"2\"></a>", L"(a[b=1][B=2])", L""},
    {"prefix and declaration kept as written", "<p:a xmlns:p=\"u\"></p:a>", L"(p:a[xmlns:p=u])", L""},
    {"root never closed keeps its complete child", "<root>\n  <child></child>\n", L"(root(child))",
     L"Xml::XmlDocument::Load() Unclosed tag. at row 1 at column 1.\n"},
    {"elements open at a fault stay with their attributes",
     "<a x=\"1\"><b y=\"2\">\n<c z=\"3\" z=\"4\"></c></b></a>", L"(a[x=1](b[y=2]))",
     L"Xml::XmlDocument::Load() An attribute name must not appear more than once in the same start-tag or "
     L"empty-element tag. at row 2 at column 10.\n"},
    {"mismatched end tag", "<a><b></c></a>", L"(a(b))", L"Xml::XmlDocument::Load() Unexpected end tag. at row 1 at column 7.\n"},
    {"empty input", "", L"", L"Xml::XmlDocument::Load() Cannot find an element. at row 1 at column 1.\n"},
    {"namespace fault names the XML namespace", "<a><b xmlns:xml=\"u\"></b></a>", L"(a)",
     L"Xml::XmlDocument::Load() Prefix 'xml' is reserved for use by XML and has a fixed namespace URI "
     L"http://www.w3.org/XML/1998/namespace. at row 1 at column 7.\n"},
};
INSTANTIATE_TEST_SUITE_P(Documents, LoadedTree, ::testing::ValuesIn(kTreeCases));

TEST(DocumentModel, ParentsLinkEachElementToItsContainer) {
  Loaded loaded;
  LoadBytes(loaded, "<a><b></b></a>");
  const Xml::XmlNode* a = loaded.document.GetChildren().GetAt(0);
  ASSERT_NE(a, nullptr);
  const Xml::XmlNode* b = a->GetChildren().GetAt(0);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(loaded.document.GetParent(), nullptr);
  EXPECT_EQ(a->GetParent(), &loaded.document);
  EXPECT_EQ(b->GetParent(), a);
  EXPECT_TRUE(String::IsNullOrEmpty(loaded.document.GetName()));
}

TEST(DocumentModel, ListsAnswerNullPastTheEnd) {
  Loaded loaded;
  LoadBytes(loaded, "<a x=\"1\" y=\"2\"><b></b><c></c></a>");
  const Xml::XmlNode* a = loaded.document.GetChildren().GetAt(0);
  ASSERT_NE(a, nullptr);
  const Xml::XmlNodeList& children = a->GetChildren();
  ASSERT_EQ(children.GetCount(), 2u);
  EXPECT_EQ(children.GetAt(2), nullptr);
  EXPECT_EQ(Wide(children.GetAt(1)->GetName()), L"c");
  const Xml::XmlAttributeList& attributes = a->GetAttributes();
  ASSERT_EQ(attributes.GetCount(), 2u);
  EXPECT_EQ(attributes.GetAt(2), nullptr);
  EXPECT_EQ(Wide(attributes.GetAt(1)->GetName()), L"y");
  EXPECT_EQ(attributes.GetAt(0xFFFFFFFFu), nullptr);
}

TEST(DocumentModel, FindByNameIgnoresCaseAndTakesTheFirstMatch) {
  Loaded loaded;
  LoadBytes(loaded, "<HTML url=\"1\" URL=\"2\"><Body></Body><body></body></HTML>");
  const Xml::XmlNode* html = loaded.document.GetChildren().FindByName(L"html");
  ASSERT_NE(html, nullptr);
  EXPECT_EQ(html->GetChildren().FindByName(L"BODY"), html->GetChildren().GetAt(0));
  EXPECT_EQ(Wide(html->GetAttributes().FindByName(L"url")->GetValue()), L"1");
  EXPECT_EQ(Wide(html->GetAttributes().FindByName(L"URL")->GetValue()), L"1");
  EXPECT_EQ(html->GetChildren().FindByName(L"head"), nullptr);
  EXPECT_EQ(html->GetAttributes().FindByName(L"ur"), nullptr);
}

TEST(DocumentModel, NonAsciiArrivesOneWideCharacterPerUtf8Byte) {
  Loaded loaded;
  LoadBytes(loaded, "<a b=\"&#xE9;\" c=\"\xC3\xA9t\xC3\xA9\"></a>");
  const Xml::XmlNode* a = loaded.document.GetChildren().GetAt(0);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->GetAttributes().GetAt(0)->GetValue().GetLength(), 2u);
  EXPECT_EQ(a->GetAttributes().GetAt(1)->GetValue().GetLength(), 5u);
}

TEST(DocumentModel, SecondLoadAppendsBesideTheFirst) {
  Loaded loaded;
  LoadBytes(loaded, "<a></a>");
  LoadBytes(loaded, "<b></b>");
  EXPECT_EQ(Shape(loaded.document), L"(a b)");
}

TEST(DocumentModel, ClearDestroysTheSubtrees) {
  size_t before = CMemoryTracker_GetLiveCount();
  {
    Loaded loaded;
    LoadBytes(loaded, "<a x=\"1\"><b><c y=\"2\"></c></b></a>");
    EXPECT_GT(CMemoryTracker_GetLiveCount(), before);
    loaded.document.GetChildren().Clear();
    EXPECT_EQ(loaded.document.GetChildren().GetCount(), 0u);
    EXPECT_EQ(CMemoryTracker_GetLiveCount(), before);
  }
  EXPECT_EQ(CMemoryTracker_GetLiveCount(), before);
}

TEST(DocumentModel, EveryObjectLoadMadeIsReleasedWithTheDocument) {
  size_t before = CMemoryTracker_GetLiveCount();
  {
    Loaded loaded;
    LoadBytes(loaded, "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a x=\"1\"><b y=\"2\"><c></c></b><d>");
    EXPECT_EQ(loaded.errors.size(), 1u);
  }
  EXPECT_EQ(CMemoryTracker_GetLiveCount(), before);
}

// Nested a million levels deep: building and tearing down must not recurse.
TEST(DocumentModel, MillionLevelsDeepLoadsAndIsDestroyed) {
  const size_t depth = 1000000;
  std::string bytes;
  bytes.reserve(depth * 7);
  for (size_t i = 0; i < depth; ++i) bytes += "<a>";
  for (size_t i = 0; i < depth; ++i) bytes += "</a>";
  size_t before = CMemoryTracker_GetLiveCount();
  {
    Loaded loaded;
    LoadBytes(loaded, bytes);
    EXPECT_TRUE(loaded.errors.empty());
    size_t levels = 0;
    for (const Xml::XmlNode* node = &loaded.document; node->GetChildren().GetCount() > 0;
         node = node->GetChildren().GetAt(0)) {
      ++levels;
    }
    EXPECT_EQ(levels, depth);
  }
  EXPECT_EQ(CMemoryTracker_GetLiveCount(), before);
}

TEST(LoadFromFile, MissingFileIsAStreamErrorAtRowZero) {
  Loaded loaded;
  ConsoleCapture console;
  loaded.document.Load("/nonexistent/vistrel/page.htm");
  EXPECT_EQ(console.Texts(WEXO_CONSOLE_ERROR),
            std::vector<std::wstring>{L"Xml::XmlDocument::Load() Stream error has occurred. at row 0 at column 0.\n"});
  EXPECT_EQ(loaded.document.GetChildren().GetCount(), 0u);
}

TEST(LoadFromFile, DirectoryIsAStreamError) {
  Loaded loaded;
  ConsoleCapture console;
  loaded.document.Load(VISTREL_TEST_DATA_DIR);
  EXPECT_EQ(console.Texts(WEXO_CONSOLE_ERROR),
            std::vector<std::wstring>{L"Xml::XmlDocument::Load() Stream error has occurred. at row 0 at column 0.\n"});
}

TEST(LoadFromFile, ReadsAnEncodedFixture) {
  Loaded loaded;
  ConsoleCapture console;
  loaded.document.Load(VISTREL_TEST_DATA_DIR "/utf16be_bom_no_declaration.xml");
  EXPECT_TRUE(console.Texts(WEXO_CONSOLE_ERROR).empty());
  EXPECT_EQ(Shape(loaded.document), L"(a)");
}

}  // namespace
