// What Read answers before, during and after a document; Reset; reopening a
// file that was missing; attribute access; the record pools; AppendUtf8.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>
#include <unistd.h>

#include "ParserTestSupport.h"
#include "XML/XmlUtf8.h"

namespace {

using Xml::XmlError;

// Steps single parser objects through their states and checks what the getters report after each
// Read, then checks AppendUtf8 separately. Most tests wrap a local string in a MemoryInputStream
// and give that to the parser; declared in this order, the parser is destroyed first and its
// source last. The getters describe the latest Read, so each group of checks belongs to the call
// just before it. A false Read can mean the end or a failure, and GetError tells them apart.
TEST(Lifecycle, FreshParserHasNoNode) {
  // Naming a file that need not exist is no error yet; the failure to open it shows only at the
  // first Read.
  Xml::XmlPullParser parser("unused.xml");
  EXPECT_EQ(parser.GetNodeKind(), Xml::NodeKindNone);
  EXPECT_EQ(parser.GetError(), XmlError::None);
  EXPECT_EQ(parser.GetErrorMessage(), nullptr);
  EXPECT_EQ(parser.GetAttributesCount(), 0u);
}

TEST(Lifecycle, AfterTheEndReadStaysFalseAtTheSamePlace) {
  std::string input = "<a/>\n";
  Xml::MemoryInputStream stream(input.data(), input.size());
  Xml::XmlPullParser parser(stream);
  while (parser.Read()) {
  }
  // Further calls must neither move the position nor turn the end into an error. Row 2, column 1
  // is the place just after the line feed.
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(parser.Read());
    EXPECT_EQ(parser.GetError(), XmlError::None);
    EXPECT_EQ(parser.GetRow(), 2u);
    EXPECT_EQ(parser.GetColumn(), 1u);
  }
}

TEST(Lifecycle, AfterAnErrorReadStaysFalseWithTheSameError) {
  std::string input = "<a></b><c/>";
  Xml::MemoryInputStream stream(input.data(), input.size());
  Xml::XmlPullParser parser(stream);
  EXPECT_TRUE(parser.Read());
  EXPECT_FALSE(parser.Read());
  // The parser does not resume at <c/> behind the bad end tag. Column 4 is still the start of
  // </b>.
  EXPECT_FALSE(parser.Read());
  EXPECT_EQ(parser.GetError(), XmlError::UnexpectedEndTag);
  EXPECT_STREQ(parser.GetErrorMessage(), "Unexpected end tag.");
  EXPECT_EQ(parser.GetColumn(), 4u);
  EXPECT_EQ(parser.GetNodeKind(), Xml::NodeKindNone);
}

TEST(Lifecycle, AfterResetThereIsNoSource) {
  std::string input = "<a><b/></a>";
  Xml::MemoryInputStream stream(input.data(), input.size());
  Xml::XmlPullParser parser(stream);
  EXPECT_TRUE(parser.Read());
  parser.Reset();
  EXPECT_EQ(parser.GetNodeKind(), Xml::NodeKindNone);
  // The rest of the document, <b/></a>, is not read after Reset, although the stream object still
  // exists.
  EXPECT_FALSE(parser.Read());
  EXPECT_EQ(parser.GetError(), XmlError::StreamError);
  EXPECT_STREQ(parser.GetErrorMessage(), "Stream error has occurred.");
  EXPECT_EQ(parser.GetRow(), 0u);
  EXPECT_EQ(parser.GetColumn(), 0u);
}

TEST(Lifecycle, MissingFileIsTriedAgainOnTheNextRead) {
  // The process number keeps test processes running at the same time from sharing the file.
  std::string path = ::testing::TempDir() + "vistrel_xml_missing_" + std::to_string(::getpid()) + ".xml";
  std::remove(path.c_str());
  Xml::XmlPullParser parser(path.c_str());
  EXPECT_FALSE(parser.Read());
  EXPECT_EQ(parser.GetError(), XmlError::StreamError);
  EXPECT_EQ(parser.GetRow(), 0u);
  EXPECT_FALSE(parser.Read());
  EXPECT_EQ(parser.GetError(), XmlError::StreamError);
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before the parser opens it.
  std::ofstream(path, std::ios::binary) << "<a/>";
  EXPECT_TRUE(parser.Read());
  EXPECT_EQ(parser.GetError(), XmlError::None);
  EXPECT_EQ(parser.GetName(), "a");
  std::remove(path.c_str());
}

TEST(Attributes, IndexPastTheCountThrowsOutOfRange) {
  std::string input = "<a b=\"1\"/>";
  Xml::MemoryInputStream stream(input.data(), input.size());
  Xml::XmlPullParser parser(stream);
  ASSERT_TRUE(parser.Read());
  EXPECT_EQ(parser.GetAttributeAt(0).value, "1");
  EXPECT_EQ(parser.GetAttributeAt(0).delimiter, '"');
  try {
    parser.GetAttributeAt(1);
    FAIL() << "no exception";
  } catch (const std::out_of_range& e) {
    EXPECT_STREQ(e.what(), "Attempt to access out of range element.");
  }
}

TEST(Attributes, RecordsTakenFromThePoolStartEmpty) {
  std::string input = "<a xmlns:p=\"u\" p:x=\"1\" y='2'><b z=\"3\"/><c/></a>";
  Xml::MemoryInputStream stream(input.data(), input.size());
  Xml::XmlPullParser parser(stream);
  ASSERT_TRUE(parser.Read());
  ASSERT_EQ(parser.GetAttributesCount(), 3u);
  EXPECT_EQ(parser.GetAttributeAt(1).namespaceUri, "u");
  EXPECT_EQ(parser.GetAttributeAt(1).row, 1u);
  // <a xmlns:p="u" and the space after it fill columns 1 to 15, so p:x starts at 16.
  EXPECT_EQ(parser.GetAttributeAt(1).column, 16u);
  EXPECT_EQ(parser.GetAttributeAt(2).delimiter, '\'');
  ASSERT_TRUE(parser.Read());
  ASSERT_EQ(parser.GetAttributesCount(), 1u);
  // The tag before had an attribute with a prefix and a namespace. A reused record that was not
  // cleared would show them here, as z sets neither.
  const auto& z = parser.GetAttributeAt(0);
  EXPECT_EQ(z.name, "z");
  EXPECT_EQ(z.localName, "z");
  EXPECT_EQ(z.prefix, "");
  EXPECT_EQ(z.namespaceUri, "");
  EXPECT_EQ(z.value, "3");
  ASSERT_TRUE(parser.Read());
  EXPECT_EQ(parser.GetAttributesCount(), 0u);
}

TEST(Names, QualifiedNameSplitsAtItsColon) {
  std::string input = "<p:a xmlns:p=\"u\"></p:a>";
  Xml::MemoryInputStream stream(input.data(), input.size());
  Xml::XmlPullParser parser(stream);
  ASSERT_TRUE(parser.Read());
  EXPECT_EQ(parser.GetPrefix(), "p");
  EXPECT_EQ(parser.GetLocalName(), "a");
  EXPECT_EQ(parser.GetAttributeAt(0).prefix, "xmlns");
  EXPECT_EQ(parser.GetAttributeAt(0).localName, "p");
  ASSERT_TRUE(parser.Read());
  EXPECT_EQ(parser.GetNodeKind(), Xml::NodeKindEndTag);
  // The end tag has no attributes of its own, so the binding of p made by the start tag must still
  // hold when its end tag is read.
  EXPECT_EQ(parser.GetNamespaceUri(), "u");
  EXPECT_EQ(parser.GetLocalName(), "a");
}

// Every node's name, local name and prefix, as name|local|prefix, in turn:
// a tag without a prefix is its own local name, and no node keeps the local
// name of the one before it.
TEST(Names, EveryNodeHasItsOwnNameParts) {
  const std::string input =
      "<?xml version=\"1.0\"?><!DOCTYPE r:oot><r:oot xmlns:r=\"u\"><plain>text &ent;</plain><?pi data?>"
      "<r:x/><y/></r:oot>";
  Xml::MemoryInputStream stream(input.data(), input.size());
  Xml::XmlPullParser parser(stream);
  std::vector<std::string> parts;
  while (parser.Read()) parts.push_back(parser.GetName() + "|" + parser.GetLocalName() + "|" + parser.GetPrefix());
  EXPECT_EQ(parser.GetError(), XmlError::None);
  // The fifth entry, "||", is the text node: it has no name, so a part left over from the plain
  // tag before it would show there.
  const std::vector<std::string> expected = {
      "xml|xml|",        "r:oot|oot|r", "r:oot|oot|r", "plain|plain|", "||",    "ent|ent|",
      "plain|plain|",    "pi|pi|",      "r:x|x|r",     "y|y|",         "r:oot|oot|r"};
  EXPECT_EQ(parts, expected);
}

struct Utf8Case {
  uint32_t codePoint;
  std::string bytes;
};

TEST(AppendUtf8, WritesTheLongFormsUpToSixBytes) {
  // The rows take the first and last code point of each length from two to six bytes, going past
  // U+10FFFF on purpose. For 0x200000 the five-byte form has lead bits 0, giving F8, then the
  // six-bit groups 8, 0, 0 and 0, giving 88 80 80 80.
  const Utf8Case cases[] = {
      {0x41, "A"},
      {0x7F, "\x7F"},
      {0x80, "\xC2\x80"},
      {0x7FF, "\xDF\xBF"},
      {0x800, "\xE0\xA0\x80"},
      {0xFFFF, "\xEF\xBF\xBF"},
      {0x10000, "\xF0\x90\x80\x80"},
      {0x10FFFF, "\xF4\x8F\xBF\xBF"},
      {0x1FFFFF, "\xF7\xBF\xBF\xBF"},
      {0x200000, "\xF8\x88\x80\x80\x80"},
      {0x3FFFFFF, "\xFB\xBF\xBF\xBF\xBF"},
      {0x4000000, "\xFC\x84\x80\x80\x80\x80"},
      {0x7FFFFFFF, "\xFD\xBF\xBF\xBF\xBF\xBF"},
  };
  for (const Utf8Case& c : cases) {
    // Starting from a non-empty string shows that the bytes are appended and what was there is
    // kept.
    std::string out = "x";
    Xml::AppendUtf8(out, c.codePoint);
    EXPECT_EQ(out, "x" + c.bytes) << std::hex << c.codePoint;
  }
}

}  // namespace
