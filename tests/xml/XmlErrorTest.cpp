// Each error keeps its number and its exact message; the texts are written
// out here, not read back from the parser's own table.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "ParserTestSupport.h"
#include "XML/XmlError.h"

namespace {

using Xml::XmlError;

// The number is kept beside the enumerator, so renumbering the enum shows up as a failure instead
// of moving both sides together.
struct ErrorText {
  XmlError error;
  int number;
  const char* message;
};

std::ostream& operator<<(std::ostream& out, const ErrorText& row) { return out << row.number; }

// The numbers run from 1 to 26 without a gap. A new error needs a row here, and since it would
// probably take 27, the test for numbers outside the list would have to change with it.
const ErrorText kErrorTexts[] = {
    {XmlError::StreamError, 1, "Stream error has occurred."},
    {XmlError::InvalidByteSequence, 2, "Invalid byte sequence."},
    {XmlError::UnknownEncoding, 3, "Unknown encoding."},
    {XmlError::EncodingConfusion, 4, "Encoding confusion."},
    {XmlError::EncodingDeclarationRequired, 5,
     "Encoding declaration must precede content that is not a legal UTF-8 or UTF-16."},
    {XmlError::InvalidSyntax, 6, "Invalid syntax."},
    {XmlError::MisplacedXmlDeclaration, 7, "Invalid location of XML declaration."},
    {XmlError::CDataOutsideRoot, 8, "CDATA section is outside a root element."},
    {XmlError::ElementOutsideRoot, 9, "Element is outside a root element."},
    {XmlError::MisplacedDocumentType, 10, "Invalid location of document type declaration."},
    {XmlError::SecondDocumentType, 11, "There should be exactly one document type declaration."},
    {XmlError::InvalidTagName, 12, "Invalid tag name."},
    {XmlError::InvalidAttributeName, 13, "Invalid attribute name."},
    {XmlError::UnclosedToken, 14, "Unclosed token."},
    {XmlError::InvalidReference, 15, "Invalid syntax of reference."},
    {XmlError::InvalidCharacterReference, 16,
     "Code point in character reference doesn't match the valid character in ISO/IEC 10646 character set."},
    {XmlError::UnexpectedEndTag, 17, "Unexpected end tag."},
    {XmlError::UnclosedTag, 18, "Unclosed tag."},
    {XmlError::NoElement, 19, "Cannot find an element."},
    {XmlError::DuplicateAttribute, 20,
     "An attribute name must not appear more than once in the same start-tag or empty-element tag."},
    {XmlError::UnboundPrefix, 21, "Name prefix must bound to the namespace URI."},
    {XmlError::EmptyPrefixedNamespace, 22, "Namespace declaration with prefix cannot have an empty value."},
    {XmlError::ReservedXmlnsPrefix, 23, "Reserved xmlns prefix cannot be declared or set to an empty value."},
    {XmlError::PrefixBoundToReservedNamespace, 24, "Prefix is bound to reserved namespace."},
    {XmlError::ReservedDefaultNamespace, 25, "Reserved namespace cannot be declared as a default namespace."},
    {XmlError::ReservedXmlPrefix, 26,
     "Prefix 'xml' is reserved for use by XML and has a fixed namespace URI http://www.w3.org/XML/1998/namespace."},
};

class ErrorTexts : public ::testing::TestWithParam<ErrorText> {};

// Checks both directions: from the error to its number and text, and from the bare number back to
// the same text.
TEST_P(ErrorTexts, KeepTheirNumberAndMessage) {
  const ErrorText& row = GetParam();
  EXPECT_EQ(Xml::ErrorNumber(row.error), row.number);
  EXPECT_STREQ(Xml::ErrorMessage(row.error), row.message);
  // A number that comes back from elsewhere names the same error.
  EXPECT_STREQ(Xml::ErrorMessage(static_cast<XmlError>(row.number)), row.message);
}

INSTANTIATE_TEST_SUITE_P(All, ErrorTexts, ::testing::ValuesIn(kErrorTexts),
                         [](const ::testing::TestParamInfo<ErrorText>& info) {
                           // GoogleTest accepts only letters, digits and underscores in a case
                           // name and needs each to be unique. The number meets both, giving names
                           // such as Code17; the message would not.
                           return "Code" + std::to_string(info.param.number);
                         });

// None answers a null pointer, not an empty string, so a caller must test for it before printing
// the message.
TEST(ErrorMessages, NoErrorHasNoMessage) {
  EXPECT_EQ(Xml::ErrorNumber(XmlError::None), 0);
  EXPECT_EQ(Xml::ErrorMessage(XmlError::None), nullptr);
}

TEST(ErrorMessages, NumbersOutsideTheListGetTheGeneralMessage) {
  // 27 is the first number past the list, -1 lies below it, and the two int limits would expose a
  // lookup that checks just one end or overflows while checking. All of them get a real text,
  // unlike None.
  for (int number : {27, 28, 100, -1, INT_MIN, INT_MAX}) {
    EXPECT_STREQ(Xml::ErrorMessage(static_cast<XmlError>(number)), "XML error has occurred.") << number;
  }
}

// The parser hands an error out as the error, as its number and as its message.
struct StoppedDocument {
  const char* label;
  std::string input;
  XmlError error;
  int number;
  const char* message;  // null when the document is complete
};

std::ostream& operator<<(std::ostream& out, const StoppedDocument& c) { return out << c.label; }

class ParserErrors : public ::testing::TestWithParam<StoppedDocument> {};

// The three getters must agree on one fault, so each row spells out the enumerator, the number and
// the text rather than deriving one from another.
TEST_P(ParserErrors, AreHandedOutAsErrorNumberAndMessage) {
  const StoppedDocument& c = GetParam();
  // The length is passed separately, so the empty document is a stream of zero bytes.
  Xml::MemoryInputStream input(c.input.data(), c.input.size());
  Xml::XmlPullParser parser(input);
  // Read answers false at the end of a complete document as well as at a fault, so the loop ends
  // either way and only the error tells the two apart.
  while (parser.Read()) {
  }
  EXPECT_EQ(parser.GetError(), c.error);
  EXPECT_EQ(parser.GetErrorCode(), c.number);
  if (c.message == nullptr) {
    EXPECT_EQ(parser.GetErrorMessage(), nullptr);
  } else {
    EXPECT_STREQ(parser.GetErrorMessage(), c.message);
  }
}

// One row per kind of outcome: no fault, a fault in the declaration, one inside the tree, and one
// found only when the input ends without an element.
const StoppedDocument kStoppedDocuments[] = {
    {"complete document", "<a/>", XmlError::None, 0, nullptr},
    {"unknown encoding", "<?xml version=\"1.0\" encoding=\"x\"?><a/>", XmlError::UnknownEncoding, 3,
     "Unknown encoding."},
    {"mismatched end tag", "<a>x</b>", XmlError::UnexpectedEndTag, 17, "Unexpected end tag."},
    {"empty input", "", XmlError::NoElement, 19, "Cannot find an element."},
};
INSTANTIATE_TEST_SUITE_P(Documents, ParserErrors, ::testing::ValuesIn(kStoppedDocuments));

}  // namespace
