// Hostile input: truncation at every byte, every byte value, huge names and
// values, a million attributes, deep nesting and random garbage. Each ends
// in an error with its position, or in a complete document, never a crash.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <set>
#include <string>

#include "ConsoleCapture.h"
#include "ParserTestSupport.h"
#include "XML/XmlDocument.h"

namespace {

using Xml::XmlError;

// An exact-size heap copy, so a read past the end is caught by AddressSanitizer.
XmlTest::Outcome ParseExactCopy(const std::string& bytes, size_t maxNodes = 100000) {
  std::unique_ptr<char[]> copy(new char[bytes.size() + 1]);
  std::copy(bytes.begin(), bytes.end(), copy.get());
  // The length goes in with the pointer, so zero bytes, as in UTF-16 input, do not end the
  // document. The buffer is declared first and so destroyed last, after the parser and the stream
  // that read from it.
  Xml::MemoryInputStream input(copy.get(), bytes.size());
  Xml::XmlPullParser parser(input);
  XmlTest::Outcome outcome;
  // Counts successful reads. If maxNodes is reached before Read returns false, the outcome below
  // is the parser's state at that point, so None then does not show that the end was reached.
  size_t nodes = 0;
  while (nodes < maxNodes && parser.Read()) ++nodes;
  outcome.errorCode = parser.GetError();
  outcome.row = parser.GetRow();
  outcome.column = parser.GetColumn();
  return outcome;
}

// The last byte is the '>' that closes the root. A line end after it would make the prefix without
// that line end a complete document, and the truncation test, which expects an error from each
// proper prefix, would fail.
const std::string kRichDocument =
    "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\r\n"
    "<!DOCTYPE html [<!ENTITY e \"x\">]>\n"
    "<?pi data?><!-- comment -->\n"
    "<p:html xmlns:p=\"urn:p\" xmlns=\"urn:d\" a='1&amp;2' b=\"&#x41;&#66;&e;\">\n"
    "  <body>caf\xC3\xA9 &lt; &#x1F600; &e; <![CDATA[<&]]]></body>\r"
    "  <x3d/>\n"
    "</p:html>";

TEST(Truncation, EveryProperPrefixEndsInAnError) {
  // The whole document must parse first, or the errors below could come from its content and not
  // from the cut.
  ASSERT_EQ(ParseExactCopy(kRichDocument).errorCode, XmlError::None);
  // A cut can split a UTF-8 sequence, such as C3 A9 in the body text, stop inside a token, leave
  // an element open or come before the root. The set accepts any of the four without tying one to
  // a length.
  const std::set<XmlError> endOfInputErrors = {XmlError::InvalidByteSequence, XmlError::UnclosedToken,
                                                XmlError::UnclosedTag, XmlError::NoElement};
  for (size_t length = 0; length < kRichDocument.size(); ++length) {
    XmlTest::Outcome outcome = ParseExactCopy(kRichDocument.substr(0, length));
    EXPECT_EQ(endOfInputErrors.count(outcome.errorCode), 1u) << "prefix of " << length << " bytes: " << outcome;
  }
}

TEST(Truncation, Utf16DocumentCutAtEveryByte) {
  std::string document = "\xFF\xFE" + XmlTest::Utf16LE("<?xml version=\"1.0\" encoding=\"UTF-16\"?><a b=\"c\">d</a>");
  ASSERT_EQ(ParseExactCopy(document).errorCode, XmlError::None);
  // Odd lengths split a two-byte code unit and length 2 leaves only the byte-order mark. Just some
  // error is required, not a particular one.
  for (size_t length = 0; length < document.size(); ++length) {
    EXPECT_NE(ParseExactCopy(document.substr(0, length)).errorCode, XmlError::None) << length;
  }
}

TEST(ByteValues, EachByteInTextIsAcceptedOrRefusedAtItsColumn) {
  // An int can reach 256 and end the loop, which an eight-bit counter could not.
  for (int byte = 0; byte < 256; ++byte) {
    if (byte == '<' || byte == '&' || byte == ']') continue;  // markup, covered elsewhere
    std::string input = std::string("<a>") + static_cast<char>(byte) + "</a>";
    XmlTest::Outcome outcome = ParseExactCopy(input);
    bool allowed = byte == 0x09 || byte == 0x0A || byte == 0x0D || (byte >= 0x20 && byte < 0x80);
    if (allowed) {
      EXPECT_EQ(outcome.errorCode, XmlError::None) << "byte " << byte << ": " << outcome;
    } else {
      // With no declared encoding the input is UTF-8, where a byte from 0x80 up followed by '<' is
      // not a valid sequence. "<a>" fills columns 1 to 3, so the refused byte stands at column 4.
      EXPECT_EQ(outcome.errorCode, XmlError::InvalidByteSequence) << "byte " << byte;
      EXPECT_EQ(outcome.row, 1u);
      EXPECT_EQ(outcome.column, 4u);
    }
  }
}

TEST(HugeInput, TenMegabyteNameValueAndText) {
  const std::string big(10 * 1024 * 1024, 'n');
  {
    std::string input = "<" + big + "/>";
    Xml::MemoryInputStream stream(input.data(), input.size());
    Xml::XmlPullParser parser(stream);
    ASSERT_TRUE(parser.Read());
    EXPECT_EQ(parser.GetName().size(), big.size());
    // An empty element is one node, so the second Read already finds the end. The check for None
    // tells that end from a failure.
    EXPECT_FALSE(parser.Read());
    EXPECT_EQ(parser.GetError(), XmlError::None);
  }
  {
    std::string input = "<a b=\"" + big + "\">" + big + "</a>";
    Xml::MemoryInputStream stream(input.data(), input.size());
    Xml::XmlPullParser parser(stream);
    ASSERT_TRUE(parser.Read());
    EXPECT_EQ(parser.GetAttributeAt(0).value.size(), big.size());
    ASSERT_TRUE(parser.Read());
    EXPECT_EQ(parser.GetValue().size(), big.size());
  }
  EXPECT_EQ(ParseExactCopy("<" + big).errorCode, XmlError::UnclosedToken);
  // The quote never closes, so the parser runs through all ten megabytes, yet the error must point
  // at column 1, where the tag starts, not at the end of the input.
  XmlTest::Outcome unterminated = ParseExactCopy("<a b=\"" + big);
  EXPECT_EQ(unterminated.errorCode, XmlError::UnclosedToken);
  EXPECT_EQ(unterminated.column, 1u);
}

// Leaves the tag open so that a caller can close it or add more attributes. The index makes each
// name distinct.
std::string ManyAttributes(size_t count) {
  std::string input = "<a";
  // With a million attributes the longest, such as a999999 with its space, equals sign and quotes,
  // takes 11 characters, so 12 apiece avoids regrowing the string.
  input.reserve(count * 12);
  for (size_t i = 0; i < count; ++i) input += " a" + std::to_string(i) + "=\"\"";
  return input;
}

TEST(HugeInput, MillionAttributesOnOneTag) {
  const size_t count = 1000000;
  std::string input = ManyAttributes(count) + "></a>";
  Xml::MemoryInputStream stream(input.data(), input.size());
  Xml::XmlPullParser parser(stream);
  ASSERT_TRUE(parser.Read());
  EXPECT_EQ(parser.GetAttributesCount(), count);
  EXPECT_EQ(parser.GetAttributeAt(count - 1).name, "a999999");
}

TEST(HugeInput, MillionAttributesWithADuplicateAtTheEnd) {
  std::string input = ManyAttributes(1000000);
  // Columns count from 1. After n characters the added space is at column n + 1 and the repeated
  // name at n + 2. The name a123456 is a duplicate because the indexes run to 999999.
  size_t duplicateColumn = input.size() + 2;
  input += " a123456=\"\"/>";
  XmlTest::Outcome outcome = ParseExactCopy(input);
  EXPECT_EQ(outcome.errorCode, XmlError::DuplicateAttribute);
  EXPECT_EQ(outcome.row, 1u);
  EXPECT_EQ(outcome.column, duplicateColumn);
}

TEST(HugeInput, MillionAttributesLoadIntoTheTree) {
  std::string input = ManyAttributes(1000000) + "></a>";
  ConsoleCapture console;
  Xml::XmlDocument document;
  Xml::MemoryInputStream stream(input.data(), input.size());
  document.Load(stream);
  ASSERT_EQ(document.GetChildren().GetCount(), 1u);
  EXPECT_EQ(document.GetChildren().GetAt(0)->GetAttributes().GetCount(), 1000000u);
  EXPECT_EQ(console.Count(WEXO_CONSOLE_ERROR), 0u);
}

TEST(DeepNesting, DeclarationsOnEveryLevelLeaveScopeInStep) {
  const size_t depth = 100000;
  std::string input;
  for (size_t i = 0; i < depth; ++i) input += "<p:a xmlns:p=\"u" + std::to_string(i) + "\">";
  for (size_t i = 0; i < depth; ++i) input += "</p:a>";
  XmlTest::Outcome outcome = ParseExactCopy(input);
  EXPECT_EQ(outcome.errorCode, XmlError::None) << outcome;
}

TEST(DeepNesting, MillionOpenElementsEndInUnclosedTag) {
  std::string input;
  for (size_t i = 0; i < 1000000; ++i) input += "<a>";
  // A million start tags exceed the default limit of 100000 nodes, so it is raised for the parser
  // to reach the end of the input.
  XmlTest::Outcome outcome = ParseExactCopy(input, 2000000);
  EXPECT_EQ(outcome.errorCode, XmlError::UnclosedTag);
  EXPECT_EQ(outcome.row, 1u);
  // The error points at the innermost open tag. The input has 3000000 characters and its last
  // "<a>" starts at column 2999998, which is the size less 2.
  EXPECT_EQ(outcome.column, input.size() - 2);
}

TEST(Garbage, RandomBytesNeverCrashAndAlwaysStop) {
  // The fixed seed gives the same inputs on each run, so the round number in a failure message is
  // enough to find the input again.
  std::mt19937 random(20261221);
  // The entry with zero bytes is built with an explicit length. As a plain literal it would stop
  // at the first zero and equal the entry before it.
  const std::string starts[] = {"", "<a>", "<?xml version=\"1.0\" encoding=\"windows-1250\"?><a>", "\xFF\xFE",
                                std::string("\xFF\xFE\x00\x00", 4), "<!DOCTYPE a [", "<a b=\""};
  const char alphabet[] = "<>/!?&#;:=\"' \t\r\n[]-xmlnsaA0\x80\xC3\xE2\xF0\x00";
  for (int round = 0; round < 3000; ++round) {
    std::string input = starts[round % (sizeof(starts) / sizeof(starts[0]))];
    size_t length = random() % 200;
    for (size_t i = 0; i < length; ++i) {
      // Subtracting 1 drops the literal's own terminator but keeps the zero byte written at its
      // end as a possible choice.
      input += (random() % 2 == 0) ? static_cast<char>(random() % 256)
                                     : alphabet[random() % (sizeof(alphabet) - 1)];
    }
    XmlTest::Outcome outcome = ParseExactCopy(input);
    // Random bytes may happen to form a complete document, so None is allowed. The two checks only
    // require a code within the enumeration's range.
    EXPECT_GE(Xml::ErrorNumber(outcome.errorCode), Xml::ErrorNumber(XmlError::None)) << round;
    EXPECT_LE(Xml::ErrorNumber(outcome.errorCode), Xml::ErrorNumber(XmlError::ReservedXmlPrefix)) << round;
  }
}

}  // namespace
