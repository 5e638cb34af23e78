// Text and names longer than the parser's internal chunks, characters of
// several bytes across a chunk's end, and attribute names that look alike
// to the duplicate screen without being equal.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ParserTestSupport.h"

namespace {

using Xml::XmlError;

using XmlTest::Parse;
using XmlTest::ParseCase;

const std::string kEuro = "\xE2\x82\xAC";  // three bytes in UTF-8

std::string Repeat(size_t count, char c = 'x') { return std::string(count, c); }

std::vector<ParseCase> LongTokenCases() {
  std::vector<ParseCase> cases;
  for (size_t length : {63u, 64u, 65u, 130u}) {
    std::string text = Repeat(length - 2) + kEuro + "y";  // the euro sign reaches over byte 64 for the shorter runs
    cases.push_back({"text with a three-byte character near the chunk end", "<a>" + text + "</a>",
                     {"Start(a)", "Text(" + text + ")", "End(a)"}, XmlError::None, 1, 8 + length});
  }
  const std::string whitespace = Repeat(70, ' ');
  cases.push_back({"long whitespace", "<a>" + whitespace + "</a>", {"Start(a)", "WS(" + whitespace + ")", "End(a)"},
                   XmlError::None, 1, 78});
  const std::string before = Repeat(64);
  cases.push_back({"a full chunk of text before an unknown entity", "<a>" + before + "&e;</a>",
                   {"Start(a)", "Text(" + before + ")", "Entity(e)", "End(a)"}, XmlError::None, 1, 75});
  cases.push_back({"long text ending the input", "<a>" + Repeat(100), {"Start(a)"}, XmlError::UnclosedTag, 1, 1});
  cases.push_back({"a fault after a long text", "<a>" + Repeat(100) + "]]></a>", {"Start(a)"},
                   XmlError::InvalidSyntax, 1, 104});
  const std::string name = Repeat(80, 'n');
  cases.push_back({"long names", "<" + name + " " + name + "=\"" + Repeat(90, 'v') + "\"></" + name + ">",
                   {"Start(" + name + " " + name + "=" + Repeat(90, 'v') + ")", "End(" + name + ")"},
                   XmlError::None, 1, 340});
  // Same length, first, middle and last character: alike to the screen, still two names.
  cases.push_back({"alike attribute names", "<a axbyc=\"1\" azbwc=\"2\"/>", {"Empty(a axbyc=1 azbwc=2)"},
                   XmlError::None, 1, 25});
  cases.push_back({"duplicate among alike names", "<a axbyc=\"1\" azbwc=\"2\" axbyc=\"3\"/>", {},
                   XmlError::DuplicateAttribute, 1, 24});
  return cases;
}

class PullParserLongTokens : public ::testing::TestWithParam<ParseCase> {};

TEST_P(PullParserLongTokens, KeepEveryByteAndTheErrorPosition) {
  const ParseCase& c = GetParam();
  XmlTest::Outcome outcome = Parse(c.input);
  EXPECT_EQ(outcome.nodes, c.nodes) << outcome;
  EXPECT_EQ(outcome.errorCode, c.errorCode) << outcome;
  EXPECT_EQ(outcome.row, c.row) << outcome;
  EXPECT_EQ(outcome.column, c.column) << outcome;
}

INSTANTIATE_TEST_SUITE_P(Chunks, PullParserLongTokens, ::testing::ValuesIn(LongTokenCases()));

// A failure in the middle of a long text leaves no half-built value behind.
TEST(PullParserLongTokensAfterError, ValueIsEmpty) {
  const std::string bytes = "<a>" + Repeat(100) + "\x01</a>";
  Xml::MemoryInputStream input(bytes.data(), bytes.size());
  Xml::XmlPullParser parser(input);
  ASSERT_TRUE(parser.Read());
  EXPECT_FALSE(parser.Read());
  EXPECT_EQ(parser.GetError(), XmlError::InvalidByteSequence);
  EXPECT_EQ(parser.GetColumn(), 104u);
  EXPECT_TRUE(parser.GetValue().empty());
}

// The same documents read from a buffer that holds only a few bytes at a
// time give the same nodes, positions and errors: runs of characters that
// stop at a refill go on where they stopped.
TEST(PullParserSlicedInput, GivesWhatTheWholeBufferGives) {
  const std::string documents[] = {
      "<?xml version=\"1.0\"?>\n<!DOCTYPE a>\n<a b=\"1 2\" c='x\ty\nz'>text \xC3\xA9 more\r\nline &amp; &#x41;"
      "<d:e xmlns:d=\"u\" d:f=\"3\"/>\r<!-- note --><![CDATA[raw]]><?pi data?>&ent;   </a>\n",
      "<transform DEF=\"t1\" translation=\"1.5 -2 3.25\">\n  <shape><box size=\"2 2 2\"></box></shape>\n</transform>",
      "<a>" + Repeat(200) + "\n" + Repeat(50, ' ') + "\n" + Repeat(70) + "</a>",
      "<" + Repeat(90, 'n') + " " + Repeat(70, 'm') + "=\"" + Repeat(80, 'v') + "\"></" + Repeat(90, 'n') + ">",
      "<a>ab\r\ncd\ref</b>",
      "<a x=\"1\" x=\"2\"/>",
      "<a>" + Repeat(100) + "]]></a>",
      "<a>" + Repeat(100),
      "<a b=\"" + Repeat(100) + "<\"/>",
  };
  for (const std::string& document : documents) {
    const XmlTest::Outcome whole = Parse(document);
    for (size_t slice : {1u, 2u, 3u, 5u, 64u}) {
      const XmlTest::Outcome sliced = XmlTest::ParseInSlices(document, slice);
      EXPECT_EQ(sliced.nodes, whole.nodes) << "slice " << slice << ": " << document;
      EXPECT_EQ(sliced.positions, whole.positions) << "slice " << slice << ": " << document;
      EXPECT_EQ(sliced.errorCode, whole.errorCode) << "slice " << slice << ": " << document;
      EXPECT_EQ(sliced.row, whole.row) << "slice " << slice << ": " << document;
      EXPECT_EQ(sliced.column, whole.column) << "slice " << slice << ": " << document;
    }
  }
}

}  // namespace
