// Rows and columns count decoded characters; each kind of line end ends one row.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "ParserTestSupport.h"

namespace {

using Xml::XmlError;

struct PositionCase {
  const char* label;
  std::string input;
  std::vector<std::string> positions;  // of each node, "row:column"
  XmlError error;                      // how the parser stops
  std::string end;                     // and where, "row:column"
};

std::ostream& operator<<(std::ostream& out, const PositionCase& c) { return out << c.label; }

class NodePositions : public ::testing::TestWithParam<PositionCase> {};

TEST_P(NodePositions, AreTheFirstCharacterOfEachNode) {
  const PositionCase& c = GetParam();
  XmlTest::Outcome outcome = XmlTest::Parse(c.input);
  EXPECT_EQ(outcome.positions, c.positions) << outcome;
  EXPECT_EQ(outcome.errorCode, c.error) << outcome;
  EXPECT_EQ(std::to_string(outcome.row) + ":" + std::to_string(outcome.column), c.end) << outcome;
}

const PositionCase kPositionCases[] = {
    {"line feeds", "<a>\n<b/>\n</a>", {"1:1", "1:4", "2:1", "2:5", "3:1"}, XmlError::None, "3:5"},
    {"carriage return line feed", "<a>\r\n<b/>\r\n</a>", {"1:1", "1:4", "2:1", "2:5", "3:1"}, XmlError::None, "3:5"},
    {"lone carriage returns", "<a>\r<b/>\r</a>", {"1:1", "1:4", "2:1", "2:5", "3:1"}, XmlError::None, "3:5"},
    {"tab counts as one column", "<a>\t<b/></a>", {"1:1", "1:4", "1:5", "1:9"}, XmlError::None, "1:13"},
    {"multi-byte characters count once", "<a>\xC3\xA9\xF0\x9F\x98\x80<b/></a>", {"1:1", "1:4", "1:6", "1:10"},
     XmlError::None, "1:14"},
    {"byte-order mark is not counted", "\xEF\xBB\xBF<a/>", {"1:1"}, XmlError::None, "1:5"},
    {"entity reference after text", "<a>x&foo;</a>", {"1:1", "1:4", "1:5", "1:10"}, XmlError::None, "1:14"},
    {"error after line ends", "<a>\n\n  <b>\n", {"1:1", "1:4", "3:3"}, XmlError::UnclosedTag, "3:3"},
    {"whitespace node at the start", "\n <a/>", {"1:1", "2:2"}, XmlError::None, "2:6"},
    // Line ends met in the middle of a run of plain text, whitespace or a value.
    {"line feeds inside a text", "<a>ab\ncd\n\nef<b/></a>", {"1:1", "1:4", "4:3", "4:7"}, XmlError::None, "4:11"},
    {"carriage returns inside a text", "<a>ab\r\ncd\ref<b/></a>", {"1:1", "1:4", "3:3", "3:7"}, XmlError::None, "3:11"},
    {"line ends in a value and between attributes", "<a x='1\n2'\n y='3'><b/></a>", {"1:1", "3:8", "3:12"},
     XmlError::None, "3:16"},
    {"an error after a text of several lines", "<a>one\ntwo\n  </b>", {"1:1", "1:4"},
     XmlError::UnexpectedEndTag, "3:3"},
};
INSTANTIATE_TEST_SUITE_P(Rows, NodePositions, ::testing::ValuesIn(kPositionCases));

TEST(LineEnds, TwoCarriageReturnsEndTwoRows) {
  // A carriage return right after another one is a line end of its own,
  // so old Mac line ends mixed with Windows ones still read as whitespace.
  std::ifstream file(std::string(VISTREL_TEST_DATA_DIR) + "/crlf_rows.xml", std::ios::binary);
  std::stringstream bytes;
  bytes << file.rdbuf();
  XmlTest::Outcome outcome = XmlTest::Parse(bytes.str());
  EXPECT_EQ(outcome.nodes, (std::vector<std::string>{"Start(a)", "WS(\\n)", "Empty(b)", "WS(\\n)", "Empty(c)",
                                                     "WS(\\n\\n\\n)", "Empty(d)", "End(a)"}))
      << outcome;
  EXPECT_EQ(outcome.positions, (std::vector<std::string>{"1:1", "1:4", "2:1", "2:5", "3:1", "3:5", "6:1", "6:5"}));
  EXPECT_EQ(outcome.errorCode, XmlError::None);
  EXPECT_EQ(outcome.row, 6u);
  EXPECT_EQ(outcome.column, 9u);
}

TEST(LineEnds, TwoCarriageReturnsOutsideTheRootAreWhitespace) {
  XmlTest::Outcome outcome = XmlTest::Parse("<a/>\r\r\n");
  EXPECT_EQ(outcome.nodes, (std::vector<std::string>{"Empty(a)", "WS(\\n\\n)"})) << outcome;
  EXPECT_EQ(outcome.errorCode, XmlError::None);
  EXPECT_EQ(outcome.row, 3u);
  EXPECT_EQ(outcome.column, 1u);
}

}  // namespace
