// Where the loader says each start tag and attribute value was written: the
// bytes at the recorded ranges are the tag and the value, whatever the
// encoding, the line ends, the quotes, the stream the bytes came through and
// the route (strict XML or HTML) that read them.
#include <gtest/gtest.h>

#include <cstdio>
#include <cwchar>
#include <fstream>
#include <string>

#include "XML/HtmlDocumentBuilder.h"
#include "XML/XmlDocument.h"
#include "XML/XmlFileStream.h"
#include "XML/XmlLoadControl.h"

namespace {

// The UTF-16 LE form of an ASCII text, with its byte-order mark.
std::string Utf16Le(const std::string& ascii) {
  std::string bytes = "\xFF\xFE";
  // The braces make a string of two characters, the ASCII byte and a zero high byte. Parentheses
  // would select the constructor that takes a count and a character.
  for (char c : ascii) bytes += std::string{c, '\0'};
  return bytes;
}

// begin and length count bytes of the input, not characters. A step of 2 picks the low byte of
// each UTF-16 LE unit: begin 2 and length 4 read the bytes at 2 and 4. A range that runs past the
// end is cut short, so it shows up as a text mismatch.
std::string AsciiOf(const std::string& bytes, uint64_t begin, uint64_t length, size_t unit) {
  std::string text;
  for (uint64_t i = begin; i < begin + length && i < bytes.size(); i += unit) text += bytes[i];
  return text;
}

// The first element named name in document order.
const Xml::XmlNode* Find(const Xml::XmlNode& node, const wchar_t* name) {
  // Each child is compared before its own subtree, and that subtree before the next sibling, which
  // gives document order. The starting node itself is not compared.
  for (uint32_t i = 0; i < node.GetChildren().GetCount(); ++i) {
    const Xml::XmlNode* child = node.GetChildren().GetAt(i);
    const wchar_t* written = child->GetName().GetBuffer();
    // A node's name buffer can be null, and wcscmp must not be given a null pointer.
    if (written != nullptr && std::wcscmp(written, name) == 0) return child;
    if (const Xml::XmlNode* found = Find(*child, name)) return found;
  }
  return nullptr;
}

struct RangeCase {
  // Becomes part of both the test's name and a temporary file's name, so it must be unique and
  // hold only letters, digits and underscores.
  const char* name;
  std::string bytes;
  size_t unit;          // bytes of an ASCII character
  std::string tag;      // the material's start tag as recorded, in ASCII
  std::string beforeAttributesEnd;  // what the tag holds before its attributes end
  std::string value;    // the diffuseColor value inside its quotes
  char quote;
};

// The comment holds a decoy "<material>" ahead of the real one, so a range found by searching the
// text for the tag would be wrong. lineEnd goes in at each line break, which shifts the offsets
// between cases.
std::string Page(const std::string& material, const std::string& lineEnd = "\n") {
  return "<?xml version=\"1.0\"?>" + lineEnd + "<!-- <material> in a comment -->" + lineEnd + "<html>" + lineEnd +
         "<body><x3d><scene>" + lineEnd + material + lineEnd + "</scene></x3d></body></html>" + lineEnd;
}

// Expected texts are the bytes as written: "&amp;" stays unresolved and "\r\n" stays two bytes,
// although a parser hands on one line feed. In the pair case the tag is 31 bytes long and its
// attributes end at 30. In the UTF-16 case the tag has 32 characters, so its length is 64 bytes
// and its attributes end at 60. The last case puts 307200 spaces before the tag.
const RangeCase kCases[] = {
    {"pair", Page("<material diffuseColor=\"1 0 0\"></material>"), 1, "<material diffuseColor=\"1 0 0\">",
     "<material diffuseColor=\"1 0 0\"", "1 0 0", '"'},
    {"empty_element_single_quotes", Page("<material  diffuseColor = '1 &amp; 0' />"), 1,
     "<material  diffuseColor = '1 &amp; 0' />", "<material  diffuseColor = '1 &amp; 0' ", "1 &amp; 0", '\''},
    {"crlf", Page("<material\r\n diffuseColor='0 1 0'\r\n/>", "\r\n"), 1, "<material\r\n diffuseColor='0 1 0'\r\n/>",
     "<material\r\n diffuseColor='0 1 0'\r\n", "0 1 0", '\''},
    {"lone_cr_before_the_tag", Page("\r<material diffuseColor=\"\"/>", "\r"), 1, "<material diffuseColor=\"\"/>",
     "<material diffuseColor=\"\"", "", '"'},
    {"utf16le", Utf16Le(Page("<material diffuseColor=\"1 0 0\"/>")), 2, "<material diffuseColor=\"1 0 0\"/>",
     "<material diffuseColor=\"1 0 0\"", "1 0 0", '"'},
    {"past_the_first_buffer", Page(std::string(300 * 1024, ' ') + "<material diffuseColor=\"1 0 0\"/>"), 1,
     "<material diffuseColor=\"1 0 0\"/>", "<material diffuseColor=\"1 0 0\"", "1 0 0", '"'},
};

void ExpectRanges(const RangeCase& c, const Xml::XmlNode& document) {
  const Xml::XmlNode* material = Find(document, L"material");
  // A failed ASSERT in this helper leaves only the helper, so the calling test goes on to its next
  // route.
  ASSERT_NE(material, nullptr);
  const Xml::XmlSourceRange& tag = material->GetSource();
  ASSERT_TRUE(tag.IsKnown());
  EXPECT_EQ(AsciiOf(c.bytes, tag.begin, tag.length, c.unit), c.tag);
  // For a tag, mark is an offset from begin to where the attributes end, before ">" or "/>". White
  // space ahead of the "/>" is counted in.
  EXPECT_EQ(AsciiOf(c.bytes, tag.begin, tag.mark, c.unit), c.beforeAttributesEnd);
  const Xml::XmlSourceRange& value = material->GetAttributes().GetAt(0)->GetSource();
  ASSERT_TRUE(value.IsKnown());
  EXPECT_EQ(AsciiOf(c.bytes, value.begin, value.length, c.unit), c.value);
  // For an attribute value, mark holds the quote character instead of an offset.
  EXPECT_EQ(value.mark, static_cast<uint32_t>(c.quote));
}

// The instantiation below runs under the name Pages/SourceRanges, so the plain tests that use this
// suite name stay separate from the parameterized ones.
class SourceRanges : public ::testing::TestWithParam<RangeCase> {};

TEST_P(SourceRanges, FromMemoryFromAFileAndThroughAControlledLoad) {
  const RangeCase& c = GetParam();
  {
    Xml::XmlDocument document;
    Xml::MemoryInputStream input(c.bytes.data(), c.bytes.size());
    ASSERT_EQ(document.Load(input), Xml::XmlError::None);
    ExpectRanges(c, document);
  }
  const std::string path = ::testing::TempDir() + "source_range_" + c.name + ".xml";
  // Binary mode keeps "\r\n" and the UTF-16 bytes unchanged. The temporary stream is destroyed at
  // the end of this statement, so the file is complete and closed before the first load opens it.
  std::ofstream(path, std::ios::binary) << c.bytes;
  {
    Xml::XmlDocument document;
    ASSERT_EQ(document.Load(path.c_str()), Xml::XmlError::None);
    ExpectRanges(c, document);
  }
  {
    Xml::XmlDocument document;
    Xml::LoadControl control;
    ASSERT_EQ(document.Load(path.c_str(), control), Xml::LoadResult::Loaded);
    ExpectRanges(c, document);
  }
  std::remove(path.c_str());
}

INSTANTIATE_TEST_SUITE_P(Pages, SourceRanges, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<RangeCase>& info) { return std::string(info.param.name); });

TEST(SourceRanges, TheHtmlRouteRecordsQuotedUnquotedAndValuelessAttributes) {
  // The page has no head element and leaves p, body and html open, so the builder has to supply
  // what is missing.
  const std::string page = "<html><body><p><material diffuseColor=red specularColor='0 0 1' solid></material>";
  Xml::XmlDocument document;
  Xml::BuildFromHtml(page.data(), page.size(), document);
  const Xml::XmlNode* material = Find(document, L"material");
  ASSERT_NE(material, nullptr);
  const Xml::XmlSourceRange& tag = material->GetSource();
  // The tag starts at offset 15, after "<html><body><p>". It is 55 bytes long and its mark is 54,
  // just before the ">".
  EXPECT_EQ(page.substr(tag.begin, tag.length), "<material diffuseColor=red specularColor='0 0 1' solid>");
  EXPECT_EQ(page.substr(tag.begin, tag.mark), "<material diffuseColor=red specularColor='0 0 1' solid");
  const Xml::XmlAttributeList& attributes = material->GetAttributes();
  ASSERT_EQ(attributes.GetCount(), 3u);
  const Xml::XmlSourceRange unquoted = attributes.GetAt(0)->GetSource();
  EXPECT_EQ(page.substr(unquoted.begin, unquoted.length), "red");
  // An unquoted value has a space as its mark, where a quoted one has its quote.
  EXPECT_EQ(unquoted.mark, static_cast<uint32_t>(' '));
  const Xml::XmlSourceRange quoted = attributes.GetAt(1)->GetSource();
  EXPECT_EQ(page.substr(quoted.begin, quoted.length), "0 0 1");
  EXPECT_EQ(quoted.mark, static_cast<uint32_t>('\''));
  const Xml::XmlSourceRange valueless = attributes.GetAt(2)->GetSource();
  EXPECT_EQ(valueless.length, 0u);
  // An attribute without a value gets an empty range just after its name, here at 15 + 54 = 69.
  // The mark '=' tells it from an empty value between quotes.
  EXPECT_EQ(page.substr(0, valueless.begin), "<html><body><p><material diffuseColor=red specularColor='0 0 1' solid");
  EXPECT_EQ(valueless.mark, static_cast<uint32_t>('='));
  // The elements the parser implied were written nowhere.
  EXPECT_FALSE(Find(document, L"head")->GetSource().IsKnown());
}

TEST(SourceRanges, AStreamThatCannotTellItsPositionLeavesThemUnknown) {
  // A stream buffer without seeking, as a caller's own might be.
  struct NoSeekBuffer : std::streambuf {
    // Only the read area is set. The seek functions inherited from std::streambuf report failure,
    // so tellg returns -1, while reading works until the area is used up. The buffer points into
    // the caller's string, which must outlive it.
    explicit NoSeekBuffer(std::string& bytes) { setg(bytes.data(), bytes.data(), bytes.data() + bytes.size()); }
  };
  std::string bytes = Page("<material diffuseColor=\"1 0 0\"/>");
  NoSeekBuffer buffer(bytes);
  std::istream input(&buffer);
  Xml::XmlDocument document;
  // The load itself must still succeed: an unknown position costs the ranges, not the document.
  ASSERT_EQ(document.Load(input), Xml::XmlError::None);
  const Xml::XmlNode* material = Find(document, L"material");
  ASSERT_NE(material, nullptr);
  EXPECT_FALSE(material->GetSource().IsKnown());
  EXPECT_FALSE(material->GetAttributes().GetAt(0)->GetSource().IsKnown());
}

}  // namespace
