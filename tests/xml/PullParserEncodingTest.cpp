// Byte-order marks, encoding declarations and the decoder switch, read from
// fixture files through the parser's own file stream.
#include <gtest/gtest.h>

#include <string>

#include "ParserTestSupport.h"

namespace {

using Xml::XmlError;

// Parses inputs with differing byte-order marks, declared encodings and damaged bytes, and
// compares the nodes, the error and the stopping position with a table row. Two parameterised
// suites share this shape: one opens a fixture through the parser's path constructor, the other
// passes bytes built in memory to XmlTest::Parse. Expected text is written in UTF-8 whatever the
// input encoding, because that is the form in which the parser returns it.
struct FileCase {
  const char* file;
  std::vector<std::string> nodes;
  Xml::XmlError errorCode;
  uint64_t row;
  uint64_t column;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// FileCase. Without it a failing parameter would print as raw bytes.
std::ostream& operator<<(std::ostream& out, const FileCase& c) { return out << c.file; }

// Repeats the loop of XmlTest::ReadAll with a lower bound of 1000 nodes and leaves
// Outcome::positions empty, since the fixture rows hold no node positions.
XmlTest::Outcome ParseFile(const std::string& path) {
  Xml::XmlPullParser parser(path.c_str());
  XmlTest::Outcome outcome;
  while (outcome.nodes.size() < 1000 && parser.Read()) outcome.nodes.push_back(XmlTest::Describe(parser));
  outcome.errorCode = parser.GetError();
  outcome.row = parser.GetRow();
  outcome.column = parser.GetColumn();
  return outcome;
}

class EncodedFile : public ::testing::TestWithParam<FileCase> {};

TEST_P(EncodedFile, IsDecodedAsItsMarkAndDeclarationSay) {
  const FileCase& c = GetParam();
  // A fixture that can't be opened ends in StreamError, which no row expects, so a wrong data
  // directory fails the cases instead of passing them.
  XmlTest::Outcome outcome = ParseFile(std::string(VISTREL_TEST_DATA_DIR) + "/" + c.file);
  EXPECT_EQ(outcome.nodes, c.nodes) << outcome;
  EXPECT_EQ(outcome.errorCode, c.errorCode) << outcome;
  EXPECT_EQ(outcome.row, c.row) << outcome;
  EXPECT_EQ(outcome.column, c.column) << outcome;
}

// Position 0,0 means that decoding failed before the first character. A declared encoding that
// contradicts the mark is reported at 1,21, where "encoding" starts after the 20 characters of
// <?xml version="1.0" and its space, and the declaration is not handed out. A UTF-32 mark needs an
// encoding declaration, while a UTF-16 mark does not. Columns count characters: the U+1F600 text
// is two UTF-16 units but one column, so 41 characters of declaration plus 8 of element end at
// column 50.
const FileCase kFileCases[] = {
    {"utf16le_bom_declares_utf16.xml",
     {"Decl(xml version=1.0 encoding=UTF-16)", "Start(a)", "Text(\xC3\xA9)", "End(a)"}, XmlError::None, 1, 48},
    {"utf16le_bom_declares_utf16le.xml",
     {"Decl(xml version=1.0 encoding=UTF-16LE)", "Start(a)", "Text(\xC3\xA9)", "End(a)"}, XmlError::None, 1, 50},
    {"utf16le_bom_declares_utf8.xml", {}, XmlError::EncodingConfusion, 1, 21},
    {"utf16le_bom_declares_utf16be.xml", {}, XmlError::EncodingConfusion, 1, 21},
    {"utf16be_bom_declares_utf16be.xml",
     {"Decl(xml version=1.0 encoding=UTF-16BE)", "Start(a)", "Text(\xF0\x9F\x98\x80)", "End(a)"},
      XmlError::None, 1, 50},
    {"utf16be_bom_no_declaration.xml", {"Start(a)", "Text(x)", "End(a)"}, XmlError::None, 1, 9},
    // Without a mark, little-endian UTF-16 reads as UTF-8 up to its first zero byte.
    {"utf16le_without_bom.xml", {}, XmlError::InvalidByteSequence, 1, 2},
    {"utf16be_without_bom.xml", {}, XmlError::InvalidByteSequence, 0, 0},
    {"latin1_declared.xml",
     {"Decl(xml version=1.0 encoding=ISO-8859-1)", "Start(a)", "Text(caf\xC3\xA9)", "End(a)"}, XmlError::None, 1, 55},
    {"windows1252_declared.xml",
     {"Decl(xml version=1.0 encoding=windows-1252)", "Start(a)", "Text(\xE2\x82\xAC)", "End(a)"},
      XmlError::None, 1, 54},
    {"utf8_bom_declares_latin1.xml", {}, XmlError::EncodingConfusion, 1, 21},
    {"utf32le_bom_no_encoding.xml", {}, XmlError::EncodingDeclarationRequired, 1, 1},
    {"utf32le_bom_no_declaration.xml", {}, XmlError::EncodingDeclarationRequired, 1, 1},
    {"utf32be_bom_declares_utf32.xml",
     {"Decl(xml version=1.0 encoding=UTF-32)", "Start(a)", "Text(\xC3\xA9)", "End(a)"}, XmlError::None, 1, 48},
    {"utf32le_bom_declares_utf32be.xml", {}, XmlError::EncodingConfusion, 1, 21},
    {"broken_bom.xml", {}, XmlError::InvalidByteSequence, 0, 0},
};
INSTANTIATE_TEST_SUITE_P(Fixtures, EncodedFile, ::testing::ValuesIn(kFileCases));

// Marks and declarations built in memory, where a file per case would add nothing.
class EncodedBytes : public ::testing::TestWithParam<XmlTest::ParseCase> {};

TEST_P(EncodedBytes, IsDecodedAsItsMarkAndDeclarationSay) {
  const XmlTest::ParseCase& c = GetParam();
  XmlTest::Outcome outcome = XmlTest::Parse(c.input);
  EXPECT_EQ(outcome.nodes, c.nodes) << outcome;
  EXPECT_EQ(outcome.errorCode, c.errorCode) << outcome;
  EXPECT_EQ(outcome.row, c.row) << outcome;
  EXPECT_EQ(outcome.column, c.column) << outcome;
}

// The explicit length keeps the zero bytes. Built as a C string this would stop after FF FE, which
// is the UTF-16LE mark, and the big-endian one below would be empty. Both must stand above
// kByteCases, whose rows use them during initialization.
const std::string kUtf32LEMark("\xFF\xFE\x00\x00", 4);
const std::string kUtf32BEMark("\x00\x00\xFE\xFF", 4);

// FF FE starts two marks, so a zero byte after it must be followed by a second one: FF FE 00 3C is
// refused at 0,0. A complete mark with nothing after it is NoElement at 1,1 instead. Bad bytes are
// reported where their character starts, and text before them in the same node is not handed out.
// A carriage return has already ended its row when the next byte is refused, hence 2,1 in the last
// row.
const XmlTest::ParseCase kByteCases[] = {
    {"UTF-16LE mark then end of input", "\xFF\xFE", {}, XmlError::NoElement, 1, 1},
    {"UTF-16BE mark then end of input", "\xFE\xFF", {}, XmlError::NoElement, 1, 1},
    {"UTF-32LE mark then end of input", kUtf32LEMark, {}, XmlError::NoElement, 1, 1},
    {"truncated UTF-8 mark", "\xEF\xBB", {}, XmlError::InvalidByteSequence, 0, 0},
    {"broken UTF-16BE mark", "\xFE\x3C", {}, XmlError::InvalidByteSequence, 0, 0},
    {"broken UTF-16LE mark", "\xFF\x3C", {}, XmlError::InvalidByteSequence, 0, 0},
    {"broken UTF-32LE mark", std::string("\xFF\xFE\x00\x3C", 4), {}, XmlError::InvalidByteSequence, 0, 0},
    {"broken UTF-32BE mark", std::string("\x00\x00\xFE\x3C", 4), {}, XmlError::InvalidByteSequence, 0, 0},
    {"UTF-32 declaration in the wrong order", kUtf32LEMark + XmlTest::Utf32("<a/>", false), {},
     XmlError::EncodingDeclarationRequired, 1, 1},
    {"UTF-32 with standalone and no encoding",
     kUtf32BEMark + XmlTest::Utf32("<?xml version=\"1.0\" standalone=\"no\"?><a/>", true), {},
     XmlError::EncodingDeclarationRequired, 1, 1},
    {"UTF-32LE declaring UTF-32LE",
     kUtf32LEMark + XmlTest::Utf32("<?xml version=\"1.0\" encoding=\"utf-32le\"?><a/>", false),
     {"Decl(xml version=1.0 encoding=utf-32le)", "Empty(a)"}, XmlError::None, 1, 46},
    {"UTF-32 starting with space", kUtf32LEMark + XmlTest::Utf32(" <a/>", false), {},
     XmlError::EncodingDeclarationRequired, 1, 1},
    {"UTF-8 declared with a UTF-8 mark", "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"csUTF8\"?><a/>",
     {"Decl(xml version=1.0 encoding=csUTF8)", "Empty(a)"}, XmlError::None, 1, 44},
    {"UTF-16 declared without a mark", "<?xml version=\"1.0\" encoding=\"UTF-16\"?><a/>", {},
     XmlError::EncodingConfusion, 1, 21},
    {"single-byte alias in capitals", "<?xml version=\"1.0\" encoding=\"CSISOLATIN1\"?><a>\xE9</a>",
     {"Decl(xml version=1.0 encoding=CSISOLATIN1)", "Start(a)", "Text(\xC3\xA9)", "End(a)"}, XmlError::None, 1, 53},
    {"latin1 with a hyphen before the digit", "<?xml version=\"1.0\" encoding=\"latin-1\"?><a/>", {},
     XmlError::UnknownEncoding, 1, 21},
    {"byte refused by the declared code page", "<?xml version=\"1.0\" encoding=\"windows-1252\"?><a>\x81</a>",
     {"Decl(xml version=1.0 encoding=windows-1252)", "Start(a)"}, XmlError::InvalidByteSequence, 1, 49},
    {"invalid UTF-8 in text", "<a>\xC0\x80</a>", {"Start(a)"}, XmlError::InvalidByteSequence, 1, 4},
    {"invalid UTF-8 in a name", "<a\xFF/>", {}, XmlError::InvalidByteSequence, 1, 3},
    {"invalid UTF-8 in an attribute value", "<a b=\"\xED\xA0\x80\"/>", {}, XmlError::InvalidByteSequence, 1, 7},
    {"truncated UTF-8 at the end", "<a>\xE2\x82", {"Start(a)"}, XmlError::InvalidByteSequence, 1, 4},
    {"control character", "<a>\x01</a>", {"Start(a)"}, XmlError::InvalidByteSequence, 1, 4},
    {"zero byte", std::string("<a>\0</a>", 8), {"Start(a)"}, XmlError::InvalidByteSequence, 1, 4},
    {"invalid byte after a carriage return", "<a>\r\xFF</a>", {"Start(a)"}, XmlError::InvalidByteSequence, 2, 1},
};
INSTANTIATE_TEST_SUITE_P(Bytes, EncodedBytes, ::testing::ValuesIn(kByteCases));

}  // namespace
